# SPDX-License-Identifier: MIT
# Builds the consumer program the way someone else's project would, runs it and
# checks what it prints. HOW is one of
#   package           against a staged install, with find_package
#   pkg-config        against a staged install, with `pkg-config --cflags --libs`
#   add_subdirectory  as a parent project that adds this source tree
#   FetchContent      as a parent project that fetches this source tree
#   FetchContent_git_commit, FetchContent_git_branch
#                     as a parent project that fetches it from a git repository
#                     (one made of this source tree), by commit and by branch
#   plugin            a shared object (a plugin) that links the staged install's
#                     static library, loaded and called by a program at run time
#   add_subdirectory_debug
#                     as a Debug parent, first without, then with
#                     TESSALVORIN_ALWAYS_OPTIMIZE, checking the library's flags
# Called by ctest with HOW, BUILD_DIR, PROJECT_SOURCE, WORK_DIR, VERSION, GIT and
# the toolchain settings.

cmake_minimum_required(VERSION 3.25)

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

set(consumer_dir "${PROJECT_SOURCE}/tests/consumer")
# A folder of this run's own below WORK_DIR, so that runs at once share none;
# removed when the run passes.
string(RANDOM LENGTH 12 run)
set(WORK_DIR "${WORK_DIR}/run-${run}")
set(stage "${WORK_DIR}/stage")
set(build "${WORK_DIR}/build")
set(toolchain "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
              "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")

function(install_stage)
  run_step("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}")
  foreach(header IN ITEMS api generator failure portable version fill bulk jump state_io engine distributions)
    set(installed "include/tessalvorin/${header}.hpp")
    if(NOT EXISTS "${stage}/${installed}")
      message(FATAL_ERROR "not installed: ${installed}")
    endif()
  endforeach()
  if(EXISTS "${stage}/include/generator")
    message(FATAL_ERROR "an install must not add a top-level include/generator folder")
  endif()
endfunction()

# A git repository in WORK_DIR/origin, on branch main, whose one commit holds
# this source tree as it is: the files git knows of when it is a checkout (as
# they are now, and those not yet added), else every file outside .git and the
# build folder. Sets `commit` to the commit's hash.
function(make_repository)
  set(origin "${WORK_DIR}/origin")
  execute_process(COMMAND "${GIT}" -C "${PROJECT_SOURCE}" ls-files --cached --others --exclude-standard
                  RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(status EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
  else()
    file(GLOB_RECURSE files RELATIVE "${PROJECT_SOURCE}" "${PROJECT_SOURCE}/*")
  endif()
  file(RELATIVE_PATH build_folder "${PROJECT_SOURCE}" "${BUILD_DIR}")
  foreach(file IN LISTS files)
    string(FIND "${file}" ".git/" in_git)
    string(FIND "${file}" "${build_folder}/" in_build)
    if(NOT in_git EQUAL 0 AND NOT in_build EQUAL 0 AND EXISTS "${PROJECT_SOURCE}/${file}"
       AND NOT IS_DIRECTORY "${PROJECT_SOURCE}/${file}")
      get_filename_component(folder "${file}" DIRECTORY)
      file(COPY "${PROJECT_SOURCE}/${file}" DESTINATION "${origin}/${folder}")
    endif()
  endforeach()
  set(git "${GIT}" -C "${origin}" -c user.name=consumer-test -c user.email=consumer-test@example.invalid
          -c commit.gpgsign=false)
  run_step(${git} init --quiet --initial-branch=main)
  run_step(${git} add --all)
  run_step(${git} commit --quiet --message "the source tree under test")
  execute_process(COMMAND ${git} rev-parse HEAD OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(commit "${hash}" PARENT_SCOPE)
endfunction()

# The last optimisation option in the compile command of each source file
# under `folder` ("none" when there is none), from compile_commands.json.
function(optimisation_of folder out)
  file(READ "${build}/compile_commands.json" commands)
  string(JSON count LENGTH "${commands}")
  math(EXPR last "${count} - 1")
  set(levels)
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    string(JSON command GET "${commands}" ${i} command)
    string(FIND "${file}" "${folder}" at)
    if(at EQUAL 0)
      string(REGEX MATCHALL " -O[^ ]*" options " ${command}")
      list(POP_BACK options level)
      if(NOT level)
        set(level "none")
      endif()
      string(STRIP "${level}" level)
      list(APPEND levels ${level})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES levels)
  set(${out} "${levels}" PARENT_SCOPE)
endfunction()

if(HOW STREQUAL "package")
  install_stage()
  run_step("${CMAKE_COMMAND}" -S "${consumer_dir}" -B "${build}" -G Ninja "-DCMAKE_PREFIX_PATH=${stage}"
           "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" ${toolchain})
  run_step("${CMAKE_COMMAND}" --build "${build}")
elseif(HOW STREQUAL "plugin")
  install_stage()
  run_step("${CMAKE_COMMAND}" -S "${consumer_dir}/plugin" -B "${build}" -G Ninja "-DCMAKE_PREFIX_PATH=${stage}"
           "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" ${toolchain} "-DCMAKE_MODULE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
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
  # As docs/building.md has it: the run-time path to the library's folder, for a shared install.
  execute_process(COMMAND "${PKG_CONFIG}" --variable=libdir tessalvorin RESULT_VARIABLE status
                  OUTPUT_VARIABLE libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config gives no libdir for tessalvorin")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")
  run_step("${CXX_COMPILER}" -std=c++20 ${cxx_flags} "${consumer_dir}/main.cpp" ${flags} "-Wl,-rpath,${libdir}"
           -o "${build}/consumer")
elseif(HOW STREQUAL "add_subdirectory" OR HOW STREQUAL "FetchContent")
  # No build type: the parent's empty choice must stay empty.
  run_step("${CMAKE_COMMAND}" -S "${consumer_dir}/parent" -B "${build}" -G Ninja "-DHOW=${HOW}"
           "-DTESSALVORIN_SOURCE=${PROJECT_SOURCE}" ${toolchain})
  run_step("${CMAKE_COMMAND}" --build "${build}")
elseif(HOW MATCHES "^FetchContent_git_(commit|branch)$")
  make_repository()
  if(HOW STREQUAL "FetchContent_git_commit")
    set(tag "${commit}")
  else()
    set(tag main)
  endif()
  run_step("${CMAKE_COMMAND}" -S "${consumer_dir}/parent" -B "${build}" -G Ninja -DHOW=FetchContent_git
           "-DTESSALVORIN_GIT_REPOSITORY=${WORK_DIR}/origin" "-DTESSALVORIN_GIT_TAG=${tag}" ${toolchain})
  run_step("${CMAKE_COMMAND}" --build "${build}")
elseif(HOW STREQUAL "add_subdirectory_debug")
  set(configure "${CMAKE_COMMAND}" -S "${consumer_dir}/parent" -B "${build}" -G Ninja -DHOW=add_subdirectory
                "-DTESSALVORIN_SOURCE=${PROJECT_SOURCE}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                ${toolchain})
  set(note "TESSALVORIN_ALWAYS_OPTIMIZE=ON")
  execute_process(COMMAND ${configure} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  optimisation_of("${PROJECT_SOURCE}/src/generator/" library_off)
  optimisation_of("${consumer_dir}/" consumer_off)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "without optimisation.*${note}" OR library_off MATCHES "-O3")
    message(FATAL_ERROR "a Debug parent without the option: no note naming it, or the library at ${library_off}:\n"
                        "${out}\n${err}")
  endif()
  execute_process(COMMAND ${configure} -DTESSALVORIN_ALWAYS_OPTIMIZE=ON RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  optimisation_of("${PROJECT_SOURCE}/src/generator/" library_on)
  optimisation_of("${consumer_dir}/" consumer_on)
  if(NOT status EQUAL 0 OR "${out}${err}" MATCHES "${note}" OR NOT library_on STREQUAL "-O3"
     OR NOT consumer_on STREQUAL consumer_off)
    message(FATAL_ERROR "a Debug parent with the option: the library at ${library_on}, the parent's code at "
                        "${consumer_on} (${consumer_off} before), or a note still:\n${out}\n${err}")
  endif()
  run_step("${CMAKE_COMMAND}" --build "${build}")
else()
  message(FATAL_ERROR "unknown HOW '${HOW}'")
endif()

execute_process(COMMAND "${build}/consumer" RESULT_VARIABLE status OUTPUT_VARIABLE printed)
set(expected "${VERSION} 1067595299 955945823 0.1111276 shuffled 1 477289528 1138697238 3499211612 1710881851 5\n")
if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
  message(FATAL_ERROR "consumer exited ${status} and printed:\n${printed}\nexpected:\n${expected}")
endif()
message(STATUS "the consumer built by ${HOW} printed: ${printed}")
file(REMOVE_RECURSE "${WORK_DIR}")
