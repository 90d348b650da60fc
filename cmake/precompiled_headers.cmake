# Precompiled headers. Two donor targets compile them once each: one for the libraries and the
# executable, one for the test programs (GoogleTest's headers and definitions on top). Every other
# target reuses its donor's, so the standard library and the engine's core are parsed twice per
# build instead of in every file. NS_PCH=OFF builds without them, which shows a header that
# forgets one of its includes.
option(NS_PCH "Build with precompiled headers" ON)

if(NS_PCH)
  # A precompiled header is only used by a file compiled with the same macros and, for clang, the
  # same thread support. SDL's compile flags define _REENTRANT and GTK's (libnotify) pass -pthread,
  # which defines it too, so every file, the donors included, is compiled with -pthread.
  add_compile_options(-pthread)

  set(_ns_pch_empty ${CMAKE_BINARY_DIR}/ns_pch_empty.cpp)
  file(WRITE ${_ns_pch_empty} "// The precompiled headers' own translation unit.\n")

  add_library(ns_pch_lib OBJECT ${_ns_pch_empty})
  ns_project_target(ns_pch_lib)
  target_precompile_headers(ns_pch_lib PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/engine.h)

  if(NS_BUILD_TESTS)
    add_library(ns_pch_tests OBJECT ${_ns_pch_empty})
    ns_project_target(ns_pch_tests)
    target_link_libraries(ns_pch_tests PRIVATE GTest::gtest)
    target_precompile_headers(ns_pch_tests PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/tests.h)
  endif()
endif()

# TARGET compiles with the donor's precompiled headers: the tests' when it is a test program.
function(ns_use_pch target)
  if(NOT NS_PCH)
    return()
  endif()
  if(target MATCHES "_tests$" AND TARGET ns_pch_tests)
    target_precompile_headers(${target} REUSE_FROM ns_pch_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM ns_pch_lib)
  endif()
endfunction()
