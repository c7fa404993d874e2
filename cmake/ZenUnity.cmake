# Unity (jumbo) builds (ZEN_UNITY): the sources of a library or test program
# are compiled a batch at a time, each batch as one file, so the headers they
# share are read and instantiated once per batch instead of once per file.
# A name that two files of one batch both define at file scope (an anonymous
# namespace, a static function, a macro) then collides: give such helpers
# distinct names, or share them in one header. A file that cannot join a
# batch is marked with SKIP_UNITY_BUILD_INCLUSION beside its target, with
# the reason.
# For a loop of rebuilding one file, configure with -DZEN_UNITY=OFF: a change
# then recompiles that file alone, not its whole batch.
option(ZEN_UNITY "Compile the sources in batches (unity build)" ON)
set(ZEN_UNITY_BATCH_SIZE 12 CACHE STRING "Source files per unity batch")

# zen_unity(TARGET)
function(zen_unity target)
  if(ZEN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZEN_UNITY_BATCH_SIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC warns of a type with linkage that uses one of an anonymous
      # namespace when it is defined outside the main file, which in a batch
      # every source file is (a test fixture in an anonymous namespace and
      # the tests derived from it).
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
