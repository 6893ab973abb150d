# SPDX-License-Identifier: MIT
# GoogleTest for the suites: the system's (Debian: libgtest-dev), or, in a
# cross build, which finds none for its target, GoogleTest built from source
# (Debian: googletest) as part of this build. Sets tessalvorin_testing ON when
# there is one, and says what is left out when there is none. Included by the
# top-level CMakeLists.txt where tests are asked for, before tests/ is added.

# A cross build with no emulator to run the target's programs here: the suites
# are built, and ctest lists their tests when it runs, where the target's
# programs can run; the build itself runs none of them.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR AND NOT DEFINED CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  message(STATUS "tessalvorin: cross-compiling with no CMAKE_CROSSCOMPILING_EMULATOR: the tests are built, and "
                 "listed when ctest runs them, which needs the target (or an emulator there); the build runs none")
endif()

set(TESSALVORIN_GOOGLETEST_SOURCE_DIR "/usr/src/googletest"
    CACHE PATH "GoogleTest's source, built here when cross-compiling and no GoogleTest for the target is found")
find_package(GTest 1.10)
if(NOT GTest_FOUND AND CMAKE_CROSSCOMPILING AND EXISTS "${TESSALVORIN_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
  message(STATUS "GoogleTest: built from ${TESSALVORIN_GOOGLETEST_SOURCE_DIR} for the target")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${TESSALVORIN_GOOGLETEST_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own code needs no optimisation: at -O1 it builds in a
  # fraction of the time that -O3 takes.
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(gtest PRIVATE -O1)
    target_compile_options(gtest_main PRIVATE -O1)
  endif()
  set(GTest_FOUND TRUE)
endif()
if(GTest_FOUND)
  set(tessalvorin_testing ON)
else()
  tessalvorin_left_out(WARNING "GoogleTest not found (Debian: libgtest-dev): no tests are built or run: neither the "
                  "suites nor the fuzz corpus replay, the header checks and the tests that build other "
                  "projects. The library, the program and the benchmarks build as usual.")
endif()
