# SPDX-License-Identifier: MIT
# Builds a test's caller (tests/fast_math_caller.cpp and the like) as a caller
# with aggressive floating-point flags would (-O3 -ffast-math, and
# -march=native unless cross-compiling; or CALLER_FLAGS where given),
# against the library as built here, and runs it: it exits 0 when the
# distributions' values are still the golden tables'.
# Called by ctest with SOURCE, WORK_DIR, INCLUDE_DIRS, LIBRARY, RPATH_DIR, the
# toolchain, CROSSCOMPILING, EMULATOR and EXECUTABLE_SUFFIX (".exe" on Windows),
# and CALLER_FLAGS if any.

cmake_minimum_required(VERSION 3.25)

# A folder of this run's own below WORK_DIR, so that runs at once share none;
# removed when the run passes.
string(RANDOM LENGTH 12 run)
set(WORK_DIR "${WORK_DIR}/run-${run}")
file(MAKE_DIRECTORY "${WORK_DIR}")
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")
if(DEFINED CALLER_FLAGS)
  separate_arguments(caller_flags UNIX_COMMAND "${CALLER_FLAGS}")
else()
  set(caller_flags -O3 -ffast-math)
  if(NOT CROSSCOMPILING)
    list(APPEND caller_flags -march=native)
  endif()
endif()
set(includes "")
foreach(dir IN LISTS INCLUDE_DIRS)
  list(APPEND includes "-I${dir}")
endforeach()

execute_process(
  COMMAND "${CXX_COMPILER}" -std=c++20 ${flags} ${caller_flags} ${includes} "${SOURCE}" "${LIBRARY}"
          "-Wl,-rpath,${RPATH_DIR}" -pthread -o "${WORK_DIR}/fast_math_caller${EXECUTABLE_SUFFIX}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fast-math caller does not compile:\n${errors}")
endif()
execute_process(COMMAND ${EMULATOR} "${WORK_DIR}/fast_math_caller${EXECUTABLE_SUFFIX}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fast-math caller's values differ (exit ${status}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
