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
