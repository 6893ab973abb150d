# SPDX-License-Identifier: MIT
# A program of this project (a benchmark, a tool, an example): the target
# tessalvorin_NAME, built as the program NAME from SOURCES (NAME.cpp unless
# given) as C++20, with INCLUDES on its include path, linked with LINK, with
# the project's warning set (cmake/warnings.cmake).
#   tessalvorin_program(NAME [SOURCES file...] [INCLUDES folder...] [LINK library...])
function(tessalvorin_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;INCLUDES;LINK")
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${name}.cpp)
  endif()
  set(target tessalvorin_${name})
  add_executable(${target} ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_include_directories(${target} PRIVATE ${arg_INCLUDES})
  target_link_libraries(${target} PRIVATE ${arg_LINK})
  tessalvorin_warnings(${target})
endfunction()
