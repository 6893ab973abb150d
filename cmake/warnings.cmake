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
