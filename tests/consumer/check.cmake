# Installs the build tree into a staging prefix, builds the consumer project
# against it with find_package, runs it and checks what it prints.
# Called by ctest with BUILD_DIR, SOURCE_DIR, WORK_DIR and the toolchain settings.

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

set(stage "${WORK_DIR}/stage")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")

run_step("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}")
foreach(installed IN ITEMS include/tessalvorin/generator.hpp include/tessalvorin/failure.hpp include/tessalvorin/version.hpp)
  if(NOT EXISTS "${stage}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

run_step(
  "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" "-DCMAKE_PREFIX_PATH=${stage}"
  "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
run_step("${CMAKE_COMMAND}" --build "${build}")

execute_process(COMMAND "${build}/consumer" RESULT_VARIABLE status OUTPUT_VARIABLE printed)
set(expected "1067595299 955945823 0.1111276 shuffled\n")
if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
  message(FATAL_ERROR "consumer exited ${status} and printed:\n${printed}\nexpected:\n${expected}")
endif()
message(STATUS "the consumer built against the install printed: ${printed}")
