# SPDX-License-Identifier: MIT
# Builds tests/no_exceptions_caller.cpp with COMPILER and -fno-exceptions,
# every public header included (HEADERS, the file that includes them all),
# against the library as built here, and runs each refusal: each must end the
# program by std::abort with the library's message on standard error.
# Called by ctest with COMPILER, SOURCE, HEADERS, WORK_DIR, INCLUDE_DIR,
# LIBRARY, RPATH_DIR, EMULATOR, EXE_LINKER_FLAGS and EXECUTABLE_SUFFIX (".exe" on
# Windows, where std::abort ends a program with status 3).

cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 12 run)
set(WORK_DIR "${WORK_DIR}/run-${run}")
file(MAKE_DIRECTORY "${WORK_DIR}")
separate_arguments(linker_flags UNIX_COMMAND "${EXE_LINKER_FLAGS}")
set(caller "${WORK_DIR}/caller${EXECUTABLE_SUFFIX}")
set(aborted "Subprocess aborted|^134$")
if(EXECUTABLE_SUFFIX STREQUAL ".exe")
  set(aborted "^3$")
endif()
execute_process(
  COMMAND "${COMPILER}" -std=c++20 -O2 -fno-exceptions -Wall -Wextra -Werror "-I${INCLUDE_DIR}" -include
          "${HEADERS}" "${SOURCE}" "${LIBRARY}" ${linker_flags} "-Wl,-rpath,${RPATH_DIR}" -pthread -o "${caller}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the caller built with -fno-exceptions does not compile:\n${errors}")
endif()
foreach(refusal IN ITEMS "inline;tessalvorin::uniform_below range check failed"
                         "compiled;tessalvorin::normal: stddev -1 ")
  list(GET refusal 0 how)
  list(GET refusal 1 message)
  execute_process(COMMAND ${EMULATOR} "${caller}" "${how}" RESULT_VARIABLE status ERROR_VARIABLE err)
  string(FIND "${err}" "${message}" at)
  if(NOT status MATCHES "${aborted}" OR at EQUAL -1)
    message(FATAL_ERROR "the ${how} refusal ended with \"${status}\", writing:\n${err}\n"
                        "(expected std::abort and \"${message}\")")
  endif()
  message(STATUS "${how}: ${status}: ${err}")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
