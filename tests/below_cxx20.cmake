# SPDX-License-Identifier: MIT
# Below C++20, each public header on its own fails with the one #error of
# api.hpp and nothing else: no page of errors from the code it leads to.
# Called by ctest with CXX_COMPILER, INCLUDE_DIR, HEADERS (names under
# <tessalvorin/>) and WORK_DIR.

cmake_minimum_required(VERSION 3.25)

# A folder of this run's own below WORK_DIR, so that runs at once share none;
# removed when the run passes.
string(RANDOM LENGTH 12 run)
set(WORK_DIR "${WORK_DIR}/run-${run}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(header IN LISTS HEADERS)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  set(source "${WORK_DIR}/${stem}.cpp")
  file(WRITE "${source}" "#include <tessalvorin/${header}>\nint main() { return 0; }\n")
  execute_process(COMMAND "${CXX_COMPILER}" -std=c++17 -fsyntax-only "-I${INCLUDE_DIR}" "${source}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Semicolons would split a line in two list elements.
  string(REPLACE ";" "," printed "${out}${err}")
  string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${printed}")
  list(LENGTH errors count)
  if(status EQUAL 0 OR NOT count EQUAL 1 OR NOT errors MATCHES "tessalvorin needs C\\+\\+20")
    message(FATAL_ERROR "<tessalvorin/${header}> under -std=c++17 exited ${status} with ${count} error lines, "
                        "not the one #error:\n${out}${err}")
  endif()
endforeach()
list(LENGTH HEADERS count)
message(STATUS "${count} public headers give the one #error below C++20")
file(REMOVE_RECURSE "${WORK_DIR}")
