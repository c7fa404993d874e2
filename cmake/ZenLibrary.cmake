include(${CMAKE_CURRENT_LIST_DIR}/ZenPch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZenUnity.cmake)

# zen_library(NAME DIR [WIDGETS] [EXCLUDE subdir...] [LINK libs...])
# Gathers every .cpp/.h below DIR into one static library. Model libraries
# (no WIDGETS) must not link Qt Widgets nor a widget library: every model
# library made here is checked at once (zen_check_model_library below).
function(zen_library name dir)
  cmake_parse_arguments(ZL "WIDGETS" "" "EXCLUDE;LINK" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(ex IN LISTS ZL_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui ${ZL_LINK})
  zen_unity(${name})
  if(ZL_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    set_property(TARGET ${name} PROPERTY ZEN_WIDGET_LIBRARY TRUE)
    zen_precompile(${name} WIDGETS)
  else()
    zen_precompile(${name} MODEL)
    set_property(TARGET ${name} PROPERTY ZEN_MODEL_LIBRARY TRUE)
    # Checked once the whole configuration is read, so links added later
    # (target_link_libraries after this call) are covered too.
    # (A deferred call reads its arguments when it runs: EVAL fixes the name now.)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL zen_check_model_library [[${name}]])")
  endif()
endfunction()

# zen_subsystem(NAME DIR [LINK libs...] [WIDGETS_LINK libs...] [EXCLUDE subdir...]
#               [WIDGETS_EXCLUDE subdir...])
# One subsystem: the model library NAME over DIR (without its widgets/
# folder and the EXCLUDE folders, subsystems of their own), and, when
# DIR/widgets exists and the programs are built, the widget over DIR/widgets
# (without its WIDGETS_EXCLUDE folders, libraries of their own), linking
# NAME, zprops and WIDGETS_LINK.
function(zen_subsystem name dir)
  cmake_parse_arguments(ZS "" "" "LINK;WIDGETS_LINK;EXCLUDE;WIDGETS_EXCLUDE" ${ARGN})
  zen_library(${name} ${dir} EXCLUDE widgets ${ZS_EXCLUDE} LINK ${ZS_LINK})
  if(ZEN_BUILD_APPS AND IS_DIRECTORY ${dir}/widgets)
    zen_library(${name}_widgets ${dir}/widgets WIDGETS EXCLUDE ${ZS_WIDGETS_EXCLUDE}
                LINK ${name} zprops ${ZS_WIDGETS_LINK})
  endif()
endfunction()

# Fails the configuration when a model library pulls in Qt Widgets or a
# widget library, directly or through the libraries it links.
function(zen_check_model_library name)
  get_target_property(libs ${name} LINK_LIBRARIES)
  set(seen "")
  while(libs)
    list(POP_FRONT libs l)
    if(l IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${l})
    if(l STREQUAL "Qt6::Widgets")
      message(FATAL_ERROR "${name} is a model library and must not link Qt Widgets")
    endif()
    if(TARGET ${l})
      get_target_property(wid ${l} ZEN_WIDGET_LIBRARY)
      if(wid)
        message(FATAL_ERROR "${name} is a model library and must not link widget library ${l}")
      endif()
      get_target_property(more ${l} INTERFACE_LINK_LIBRARIES)
      if(more)
        list(APPEND libs ${more})
      endif()
    endif()
  endwhile()
endfunction()
