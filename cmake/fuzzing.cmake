# Fuzz targets: libFuzzer programs that feed a parser arbitrary bytes, built only in the "fuzz"
# preset (clang, NS_BUILD_FUZZ=ON) and run by tools/fuzz, never by CI.
#
#   ns_add_fuzzer(NAME SOURCE LIBS...)
#
# NAME is the program's name (fuzz_<what it reads> by convention), SOURCE defines
# LLVMFuzzerTestOneInput, LIBS are the libraries it links. In any other build the call does
# nothing, so a library's CMakeLists may name its fuzzer next to itself. Every fuzzer joins the
# target ns_fuzzers, which tools/fuzz builds. A folder named like the program under fuzz/corpus/
# seeds it, when there is one.
option(NS_BUILD_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(NS_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NS_BUILD_FUZZ needs clang (libFuzzer); configure with the fuzz preset")
  endif()
  # Every library a fuzzer links is built with coverage feedback, so the fuzzer sees inside it.
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(NOT TARGET ns_fuzzers)
    add_custom_target(ns_fuzzers)
  endif()
endif()

function(ns_add_fuzzer name source)
  if(NOT NS_BUILD_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  ns_project_target(${name})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # One file of its own: libFuzzer's entry point must not share a unity batch.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(ns_fuzzers ${name})
endfunction()
