# SPDX-License-Identifier: MIT
# Every ```cpp block of README.md, HACKING.md and docs/*.md is a whole program:
# this compiles each one against the library as built here, runs it, and fails
# on the first that does not build or does not exit 0.
# Called by ctest with SOURCE_DIR, WORK_DIR, INCLUDE_DIR, LIBRARY, RPATH_DIR and the toolchain.

cmake_minimum_required(VERSION 3.25)

file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/docs/*.md")
list(SORT pages)
set(documents README.md)
if(EXISTS "${SOURCE_DIR}/HACKING.md")
  list(APPEND documents HACKING.md)
endif()
list(APPEND documents ${pages})

# A folder of this run's own below WORK_DIR, so that runs at once share none;
# removed when the run passes.
string(RANDOM LENGTH 12 run)
set(WORK_DIR "${WORK_DIR}/run-${run}")
file(MAKE_DIRECTORY "${WORK_DIR}")
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")

# Builds and runs snippet `number` of `document` in a folder of its own, so that
# files a snippet writes never meet another's.
function(check_snippet document number snippet)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "-" name "${document}-${number}")
  set(dir "${WORK_DIR}/${name}")
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/snippet.cpp" "${snippet}")
  execute_process(
    COMMAND "${CXX_COMPILER}" -std=c++20 ${flags} -Wall -Wextra -Werror "-I${INCLUDE_DIR}" "${dir}/snippet.cpp"
            "${LIBRARY}" "-Wl,-rpath,${RPATH_DIR}" -pthread -o "${dir}/snippet"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${document}, snippet ${number}, does not compile:\n${snippet}\n${errors}")
  endif()
  execute_process(COMMAND "${dir}/snippet" WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${document}, snippet ${number}, exited ${status}:\n${snippet}\n${out}\n${err}")
  endif()
endfunction()

set(total 0)
foreach(document IN LISTS documents)
  file(READ "${SOURCE_DIR}/${document}" text)
  set(count 0)
  while(TRUE)
    string(FIND "${text}" "```cpp\n" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR start "${start} + 7")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "```" stop)
    if(stop EQUAL -1)
      message(FATAL_ERROR "${document}: a ```cpp block that is never closed")
    endif()
    string(SUBSTRING "${text}" 0 ${stop} snippet)
    string(SUBSTRING "${text}" ${stop} -1 text)
    math(EXPR count "${count} + 1")
    check_snippet("${document}" ${count} "${snippet}")
  endwhile()
  if(document STREQUAL "README.md" AND count EQUAL 0)
    message(FATAL_ERROR "no ```cpp snippet found in README.md")
  endif()
  message(STATUS "${document}: ${count} snippets compiled and ran")
  math(EXPR total "${total} + ${count}")
endforeach()
message(STATUS "${total} snippets compiled and ran")
file(REMOVE_RECURSE "${WORK_DIR}")
