# SPDX-License-Identifier: MIT
# The compiler options under which floating-point code rounds as IEEE double
# on every target whatever the caller's flags: no contraction into fused
# multiply-add, no fast-math, and SSE2 arithmetic where the compiler would
# otherwise compute doubles in x87 registers, which hold excess precision
# (32-bit x86 without SSE2 math). Sets `variable` in the caller's scope.
include(CheckCXXSourceCompiles)

function(tessalvorin_ieee_double_options variable)
  set(options "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    list(APPEND options -ffp-contract=off -fno-fast-math)
    # What the compiler targets, not what the processor is called: a 32-bit
    # x86 target computes in x87 registers unless it defines __SSE2_MATH__.
    check_cxx_source_compiles(
      "#if !defined(__i386__) || defined(__SSE2_MATH__)
#error doubles computed as IEEE double already
#endif
int main() { return 0; }"
      tessalvorin_x87_arithmetic)
    if(tessalvorin_x87_arithmetic)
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
