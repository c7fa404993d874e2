# Code outside src/core/program/ never asks which program runs; it asks the
# edition's description (a feature, a behaviour, the editions of a class or
# a table row: Release::Has, Release::Behaviour, HasClass, EditionSet).
# Run by ctest (edition_questions): cmake -DSRC=<repository>/src -P scripts/check_editions.cmake
cmake_policy(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<repository>/src -P check_editions.cmake")
endif()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file IN LISTS files)
  if(file MATCHES "^core/program/")
    continue()
  endif()
  # An edition compared: "edition == ...", "... != Edition::Release30".
  file(STRINGS ${SRC}/${file} lines REGEX "[Ee]dition[ \t)]*[!=]=|[!=]=[ \t(]*Edition::")
  foreach(l IN LISTS lines)
    string(STRIP "${l}" l)
    list(APPEND faults "${file}: ${l}")
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Editions compared outside src/core/program/ (ask the edition's description instead):\n${text}")
endif()
list(LENGTH files n)
message(STATUS "edition questions: ${n} files checked")
