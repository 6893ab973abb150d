# Every ```cpp block of the README and of the pages in docs/ is a whole program:
# this compiles each one against the library as built here, runs it, and fails
# on the first that does not build or does not exit 0.
# Called by ctest with DOCUMENTS (the README first), WORK_DIR, INCLUDE_DIR,
# LIBRARY, RPATH_DIR and the toolchain.

cmake_minimum_required(VERSION 3.25)

# A folder of this run's own below WORK_DIR, so that runs at once share none;
# removed when the run passes.
string(RANDOM LENGTH 12 run)
set(WORK_DIR "${WORK_DIR}/run-${run}")
file(MAKE_DIRECTORY "${WORK_DIR}")
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")

set(count 0)
foreach(document IN LISTS DOCUMENTS)
  file(READ "${document}" text)
  get_filename_component(name "${document}" NAME)
  while(TRUE)
    string(FIND "${text}" "```cpp\n" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR start "${start} + 7")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "```" stop)
    string(SUBSTRING "${text}" 0 ${stop} snippet)
    string(SUBSTRING "${text}" ${stop} -1 text)
    math(EXPR count "${count} + 1")

    set(source "${WORK_DIR}/snippet-${count}.cpp")
    file(WRITE "${source}" "${snippet}")
    execute_process(
      COMMAND "${CXX_COMPILER}" -std=c++20 ${flags} -Wall -Wextra -Werror "-I${INCLUDE_DIR}" "${source}" "${LIBRARY}"
              "-Wl,-rpath,${RPATH_DIR}" -pthread -o "${WORK_DIR}/snippet-${count}"
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name} snippet ${count} does not compile:\n${snippet}\n${errors}")
    endif()
    execute_process(COMMAND "${WORK_DIR}/snippet-${count}" WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name} snippet ${count} exited ${status}:\n${snippet}\n${out}\n${err}")
    endif()
  endwhile()
  if(count EQUAL 0)
    message(FATAL_ERROR "no ```cpp snippet found in ${document}")
  endif()
endforeach()
message(STATUS "${count} snippets of ${DOCUMENTS} compiled and ran")
file(REMOVE_RECURSE "${WORK_DIR}")
