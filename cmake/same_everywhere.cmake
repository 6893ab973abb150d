# SPDX-License-Identifier: MIT
# The compiler options under which floating-point code rounds as IEEE double
# on every target whatever the caller's flags: no contraction into fused
# multiply-add, no fast-math, and SSE2 arithmetic on 32-bit x86 (x87 registers
# hold excess precision). Sets `variable` in the caller's scope.
function(tessalvorin_ieee_double_options variable)
  set(options "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    list(APPEND options -ffp-contract=off -fno-fast-math)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^([iI][3-6]86|x86|X86|x86_64|AMD64|amd64)$")
      list(APPEND options -msse2 -mfpmath=sse)
    endif()
  endif()
  set(${variable} "${options}" PARENT_SCOPE)
endfunction()

# The link options under which a shared library leaves its host's
# floating-point environment as it is, whatever the caller's flags: g++ 12 and
# clang 14 link crtfastmath.o, which sets flush-to-zero and
# denormals-are-zero when the library is loaded, into a shared object linked
# with -ffast-math or -funsafe-math-optimizations among its flags, unless a
# later -fno-fast-math (clang) or -fno-unsafe-math-optimizations (g++) takes
# them back. (-Ofast is taken back only by a later -O level, as a Release
# build's own -O3 is.) Sets `variable` in the caller's scope.
function(tessalvorin_host_environment_link_options variable)
  set(options "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    list(APPEND options -fno-fast-math -fno-unsafe-math-optimizations)
  endif()
  set(${variable} "${options}" PARENT_SCOPE)
endfunction()
