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
