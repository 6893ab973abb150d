# Builds the consumer program the way someone else's project would, runs it and
# checks what it prints. HOW is one of
#   package           against a staged install, with find_package
#   pkg-config        against a staged install, with `pkg-config --cflags --libs`
#   add_subdirectory  as a parent project that adds this source tree
#   FetchContent      as a parent project that fetches this source tree
# Called by ctest with HOW, BUILD_DIR, PROJECT_SOURCE, WORK_DIR, VERSION and the
# toolchain settings.

cmake_minimum_required(VERSION 3.25)

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

set(consumer_dir "${PROJECT_SOURCE}/tests/consumer")
set(stage "${WORK_DIR}/stage")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")
set(toolchain "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
              "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")

function(install_stage)
  run_step("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}")
  foreach(header IN ITEMS api generator failure portable version bulk jump state_io engine)
    set(installed "include/tessalvorin/${header}.hpp")
    if(NOT EXISTS "${stage}/${installed}")
      message(FATAL_ERROR "not installed: ${installed}")
    endif()
  endforeach()
  if(EXISTS "${stage}/include/generator")
    message(FATAL_ERROR "an install must not add a top-level include/generator folder")
  endif()
endfunction()

if(HOW STREQUAL "package")
  install_stage()
  run_step("${CMAKE_COMMAND}" -S "${consumer_dir}" -B "${build}" -G Ninja "-DCMAKE_PREFIX_PATH=${stage}"
           "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" ${toolchain})
  run_step("${CMAKE_COMMAND}" --build "${build}")
elseif(HOW STREQUAL "pkg-config")
  install_stage()
  file(MAKE_DIRECTORY "${build}")
  set(ENV{PKG_CONFIG_PATH} "${stage}/lib/pkgconfig")
  execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs tessalvorin RESULT_VARIABLE status
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know tessalvorin")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")
  run_step("${CXX_COMPILER}" -std=c++20 ${cxx_flags} "${consumer_dir}/main.cpp" ${flags} -o "${build}/consumer")
elseif(HOW STREQUAL "add_subdirectory" OR HOW STREQUAL "FetchContent")
  # No build type: the parent's empty choice must stay empty.
  run_step("${CMAKE_COMMAND}" -S "${consumer_dir}/parent" -B "${build}" -G Ninja "-DHOW=${HOW}"
           "-DTESSALVORIN_SOURCE=${PROJECT_SOURCE}" ${toolchain})
  run_step("${CMAKE_COMMAND}" --build "${build}")
else()
  message(FATAL_ERROR "unknown HOW '${HOW}'")
endif()

execute_process(COMMAND "${build}/consumer" RESULT_VARIABLE status OUTPUT_VARIABLE printed)
set(expected "${VERSION} 1067595299 955945823 0.1111276 shuffled 1 477289528 1138697238\n")
if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
  message(FATAL_ERROR "consumer exited ${status} and printed:\n${printed}\nexpected:\n${expected}")
endif()
message(STATUS "the consumer built by ${HOW} printed: ${printed}")
