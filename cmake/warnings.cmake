# SPDX-License-Identifier: MIT
# The warning set of this project's own targets. PRIVATE, so that neither a
# consumer nor an installed target inherits it.
function(tessalvorin_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(
      ${target}
      PRIVATE -Wall
              -Wextra
              -Wpedantic
              -Wconversion
              -Wsign-conversion
              -Wdouble-promotion
              -Wshadow
              -Werror=float-equal)
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
  endif()
endfunction()

# A program of this project (a benchmark, a tool, an example): the target
# tessalvorin_NAME, built as the program NAME from SOURCES (NAME.cpp unless
# given), linked with LINK, with the warning set above.
#   tessalvorin_program(NAME [SOURCES file...] [LINK library...])
function(tessalvorin_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${name}.cpp)
  endif()
  add_executable(tessalvorin_${name} ${arg_SOURCES})
  set_target_properties(tessalvorin_${name} PROPERTIES OUTPUT_NAME ${name})
  target_link_libraries(tessalvorin_${name} PRIVATE ${arg_LINK})
  tessalvorin_warnings(tessalvorin_${name})
endfunction()
