# The include direction between the source folders; run by ctest
# (include_direction): cmake -DSRC=<repository>/src -P scripts/check_includes.cmake
#
# This list is the one place where the order of the core's folders is
# written. A folder may include its own level and the levels above it in
# the list, never one below. Folders on one line are peers and may include
# each other.
set(core_levels
  "stream text paint files program" # values, texts, painting, files, program state
  "model sheet"                     # components and the sheet they live on
  "simulation"
  "project"
  "library"
  "builder partslist configtree update")
# Beyond the core, the rule is the model/widget split: a model library (any
# folder of src/ except app/, props/ and every widgets/ folder) includes
# nothing from app/, props/ or a widgets/ folder, and the core includes
# nothing from outside src/core.

if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<repository>/src -P check_includes.cmake")
endif()

set(level 0)
foreach(line IN LISTS core_levels)
  string(REPLACE " " ";" folders "${line}")
  foreach(f IN LISTS folders)
    set(level_of_${f} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

function(is_widget_path path out)
  if(path MATCHES "^(app|props)/" OR path MATCHES "(^|/)widgets/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file IN LISTS files)
  is_widget_path(${file} file_is_widget)
  if(file_is_widget)
    continue()
  endif()
  set(file_level "")
  if(file MATCHES "^core/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
    if(NOT DEFINED level_of_${folder})
      list(APPEND faults "${file}: core/${folder} has no level in scripts/check_includes.cmake")
      continue()
    endif()
    set(file_level ${level_of_${folder}})
  elseif(file MATCHES "^core/")
    list(APPEND faults "${file}: a core file belongs in one of the core's folders")
    continue()
  endif()
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${l}")
    if(NOT inc MATCHES "/")
      continue() # beside the file (generated moc files)
    endif()
    is_widget_path(${inc} inc_is_widget)
    if(inc_is_widget)
      list(APPEND faults "${file}: a model file includes the widget file ${inc}")
      continue()
    endif()
    if(NOT file_level STREQUAL "")
      if(inc MATCHES "^core/([^/]+)/")
        set(to ${CMAKE_MATCH_1})
        if(DEFINED level_of_${to} AND level_of_${to} GREATER file_level)
          list(APPEND faults "${file}: includes ${inc} from a higher folder (core/${to})")
        endif()
      else()
        list(APPEND faults "${file}: the core includes ${inc} from outside src/core")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the folder order:\n${text}")
endif()
list(LENGTH files n)
message(STATUS "include direction: ${n} files checked")
