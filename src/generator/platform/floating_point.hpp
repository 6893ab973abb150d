// SPDX-License-Identifier: MIT
#pragma once

// The floating-point unit's control register, read and written on each
// platform, and a guard that holds the environment the library's arithmetic
// assumes: round to nearest, subnormals kept (no flush to zero, no
// denormals-are-zero), every exception masked. Reading the register costs
// about 10 ns (it serialises), so callers take the guard only where the
// environment can change a value.

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <xmmintrin.h>
#define TESSALVORIN_MXCSR 1
#elif defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_FPCR 1
#else
#include <cfenv>
#endif

namespace tessalvorin::detail {

// The control register of the floating-point unit, read and written, and the
// value it takes under the assumed environment.
#if defined(TESSALVORIN_MXCSR)
using control_word = unsigned;
inline control_word read_control() noexcept { return _mm_getcsr(); }
inline void write_control(control_word word) noexcept { _mm_setcsr(word); }
/// Flush to zero (bit 15), rounding control (bits 13-14), denormals are zero
/// (bit 6) cleared; every exception masked (bits 7-12).
constexpr control_word assumed(control_word word) noexcept { return (word & ~0xE040U) | 0x1F80U; }
#elif defined(TESSALVORIN_FPCR)
using control_word = std::uint64_t;
inline control_word read_control() noexcept {
  control_word fpcr = 0;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  return fpcr;
}
inline void write_control(control_word fpcr) noexcept { __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr)); }
/// FZ16 (bit 19), rounding mode (bits 22-23), flush to zero (bit 24) and the
/// exceptions' trap enables (bits 8-12 and 15) cleared.
constexpr control_word assumed(control_word word) noexcept { return word & ~control_word{0x1C89F00U}; }
#else
/// Only the rounding mode can be read here.
using control_word = int;
inline control_word read_control() noexcept { return std::fegetround(); }
inline void write_control(control_word mode) noexcept { std::fesetround(mode); }
constexpr control_word assumed(control_word /*mode*/) noexcept { return FE_TONEAREST; }
#endif

/// Holds the assumed environment from construction to destruction, and then
/// gives the caller's back whole (its flags as they were).
class ieee_environment {
 public:
  ieee_environment() noexcept : saved_(read_control()) {
    if (assumed(saved_) != saved_) [[unlikely]] {
      write_control(assumed(saved_));
    }
  }
  ~ieee_environment() {
    if (assumed(saved_) != saved_) [[unlikely]] {
      write_control(saved_);
    }
  }

  ieee_environment(const ieee_environment&) = delete;
  ieee_environment& operator=(const ieee_environment&) = delete;
  ieee_environment(ieee_environment&&) = delete;
  ieee_environment& operator=(ieee_environment&&) = delete;

 private:
  control_word saved_;
};

}  // namespace tessalvorin::detail
