# Code outside src/core/program/ never asks which program runs; it asks the
# edition's description (a feature, a behaviour, the editions of a class or
# a table row: Release::Has, Release::Behaviour, HasClass, EditionSet). The
# compiler keeps most of that rule: the edition is a private part of
# ReleaseInfo. This check looks for the ways round it the compiler cannot
# see:
#   - a fixed edition set asked of the installed description
#     ("HasClass(Editions::Release30Only)"): an edition question in disguise;
#     a set from a registration line or a table row is data and passes;
#   - the tests' friend of the description (ReleaseTestAccess) named in the
#     program;
#   - a program's own name or title written out ("zentrova30",
#     "Zentrova 3.0") beside a comparison, to be compared with the
#     description's (a text that only shows such a name passes).
# Run by ctest (edition_questions): cmake -DSRC=<repository>/src -P scripts/check_editions.cmake
cmake_policy(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<repository>/src -P check_editions.cmake")
endif()

set(fixed_set "HasClass[ \t]*\\([ \t]*(Editions::|EditionSet[ \t]*[({])")
set(test_friend "ReleaseTestAccess")
set(name_literal "\"[^\"]*[Zz]entrova[^\"]*[34]\\.?0")
set(comparison "[!=]=|compare|With\\(|contains\\(|switch")

set(faults "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file IN LISTS files)
  if(file MATCHES "^core/program/")
    continue()
  endif()
  file(STRINGS ${SRC}/${file} lines REGEX "${fixed_set}|${test_friend}|${name_literal}")
  foreach(l IN LISTS lines)
    # What a comment says is no question.
    string(REGEX REPLACE "^[ \t]*//.*$" "" code "${l}")
    string(REGEX REPLACE "[ \t]//.*$" "" code "${code}")
    if(code MATCHES "${fixed_set}" OR code MATCHES "${test_friend}"
       OR (code MATCHES "${name_literal}" AND code MATCHES "${comparison}"))
      string(STRIP "${l}" l)
      string(REPLACE ";" "\\;" l "${l}")
      list(APPEND faults "${file}: ${l}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "The edition asked outside src/core/program/ (ask the edition's description instead):\n${text}")
endif()
list(LENGTH files n)
message(STATUS "edition questions: ${n} files checked")
