# Warnings as errors apply to the project's own targets only; outside headers come in as SYSTEM.
function(ns_project_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 at -O2 and above reports -Wrestrict, -Wstringop-overflow and -Warray-bounds inside
  # libstdc++ on ordinary std::string concatenation such as "f" + std::to_string(i) (GCC bugs 105329
  # and 105651, false positives) wherever enough of it is inlined, which the precompiled headers
  # make likely; they would fail every optimised build. Unoptimised builds keep all three.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict
                                             $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow -Wno-array-bounds>)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(NOT target MATCHES "^ns_pch_")
    ns_use_pch(${target})
  endif()
endfunction()

# Sanitizer selection comes from the presets: NS_SANITIZE is "address;undefined", "thread" or empty.
set(NS_SANITIZE "" CACHE STRING "Sanitizers to build with (address, undefined, thread)")
if(NS_SANITIZE)
  list(JOIN NS_SANITIZE "," _ns_san)
  add_compile_options(-fsanitize=${_ns_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_ns_san})
  # Compile cost, not coverage: each checked load or store calls the runtime instead of carrying its
  # own inline copy of the shadow check (the objects are a tenth smaller and GCC's register
  # allocation, the costliest pass at -O0, has less to do), and no fake frames are set up for
  # stack-use-after-return, which this runtime leaves off unless ASAN_OPTIONS turns it on. clang
  # spells the same two choices its own way; its fuzz build (optimised) keeps the faster inline checks.
  if("address" IN_LIST NS_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(--param=asan-instrumentation-with-call-threshold=0 --param=asan-use-after-return=0)
  elseif("address" IN_LIST NS_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options("SHELL:-mllvm -asan-instrumentation-with-call-threshold=0"
                        -fsanitize-address-use-after-return=never)
  endif()
endif()

# GCC collects its own garbage once its heap passes 128 MB and each time it has doubled since; a
# sanitizer unity batch grows it to about a gigabyte, and each collection walks all of it: up to a
# tenth of a batch's time. Collecting first at a gigabyte costs a batch about 400 MB more memory
# and changes no output. Debug only: the optimised builds keep GCC's defaults.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(--param=ggc-min-heapsize=1048576)
endif()

# mold links the large sanitizer test programs in a fraction of a second where ld.bfd takes several.
find_program(NS_MOLD mold)
if(NS_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_program(NS_CCACHE ccache)
if(NS_CCACHE)
  # Precompiled headers carry the time they were made; ccache may reuse them regardless.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${NS_CCACHE})
endif()
