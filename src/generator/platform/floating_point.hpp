// SPDX-License-Identifier: MIT
#pragma once

// The floating-point unit's control register, read and written on each
// processor, and a guard that holds the environment the library's arithmetic
// assumes: round to nearest, subnormals kept (no flush to zero, no
// denormals-are-zero, no non-IEEE mode), every exception masked. Reading the
// register costs about 10 ns on x86 (it serialises), so callers take the guard
// only where the environment can change a value.
//
// Each processor's register, and what the assumed environment clears in it:
//   x86 (SSE2)  MXCSR: flush to zero, denormals are zero, rounding; the
//               exceptions masked. On 32-bit x86 also the x87 control word's
//               rounding, which conversions from 64-bit integers take.
//   aarch64     FPCR: flush to zero (also FZ16), rounding, the trap enables.
//   armhf       FPSCR: as aarch64's FPCR, the same bits.
//   POWER       FPSCR: rounding (RN), non-IEEE mode (NI), the trap enables.
//   s390x       FPC: the binary rounding mode, the trap masks (no flush).
//   RISC-V      fcsr: the rounding mode, frm (no flush, no traps).
// Elsewhere only the rounding mode is reached, through <cfenv>; the draws are
// written so that a flush there changes no value and ends every loop
// (assumed_environment.hpp).

#include <bit>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <xmmintrin.h>
#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_MXCSR_X87 1
#else
#define TESSALVORIN_MXCSR 1
#endif
#elif defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_FPCR 1
#elif defined(__arm__) && defined(__ARM_FP) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_ARM_FPSCR 1
#elif (defined(__powerpc__) || defined(__powerpc64__)) && !defined(_SOFT_FLOAT) && !defined(__NO_FPRS__) && \
    (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_POWER_FPSCR 1
#elif defined(__s390x__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_FPC 1
#elif defined(__riscv) && defined(__riscv_flen) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_FCSR 1
#else
#include <cfenv>
#endif

namespace tessalvorin::detail {

// The control register of the floating-point unit, read and written, and the
// value it takes under the assumed environment.
#if defined(TESSALVORIN_MXCSR) || defined(TESSALVORIN_MXCSR_X87)
/// Flush to zero (bit 15), rounding control (bits 13-14), denormals are zero
/// (bit 6) cleared; every exception masked (bits 7-12).
constexpr unsigned assumed_mxcsr(unsigned mxcsr) noexcept { return (mxcsr & ~0xE040U) | 0x1F80U; }
#endif

#if defined(TESSALVORIN_MXCSR)
using control_word = unsigned;
inline control_word read_control() noexcept { return _mm_getcsr(); }
inline void write_control(control_word word) noexcept { _mm_setcsr(word); }
constexpr control_word assumed(control_word word) noexcept { return assumed_mxcsr(word); }
#elif defined(TESSALVORIN_MXCSR_X87)
/// MXCSR and the x87 control word.
struct control_word {
  unsigned mxcsr;
  std::uint16_t x87;
  friend constexpr bool operator==(const control_word&, const control_word&) = default;
};
inline control_word read_control() noexcept {
  std::uint16_t x87 = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(x87));
  return {_mm_getcsr(), x87};
}
inline void write_control(control_word word) noexcept {
  _mm_setcsr(word.mxcsr);
  __asm__ __volatile__("fldcw %0" : : "m"(word.x87));
}
/// The x87's rounding control (bits 10-11) cleared, its exceptions masked (bits 0-5).
constexpr control_word assumed(control_word word) noexcept {
  return {assumed_mxcsr(word.mxcsr), static_cast<std::uint16_t>((word.x87 & ~0xC00U) | 0x3FU)};
}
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
#elif defined(TESSALVORIN_ARM_FPSCR)
using control_word = std::uint32_t;
inline control_word read_control() noexcept {
  control_word fpscr = 0;
  __asm__ __volatile__("vmrs %0, fpscr" : "=r"(fpscr));
  return fpscr;
}
inline void write_control(control_word fpscr) noexcept {
  __asm__ __volatile__("vmsr fpscr, %0" : : "r"(fpscr));
}
/// FZ16 (bit 19), rounding mode (bits 22-23), flush to zero (bit 24) and the
/// exceptions' trap enables (bits 8-12 and 15) cleared: aarch64's FPCR bits.
constexpr control_word assumed(control_word word) noexcept { return word & ~control_word{0x1C89F00U}; }
#elif defined(TESSALVORIN_POWER_FPSCR)
/// The FPSCR, the low word of what mffs gives.
using control_word = std::uint64_t;
inline control_word read_control() noexcept {
  double fpscr = 0.0;
  __asm__ __volatile__("mffs %0" : "=f"(fpscr));
  return std::bit_cast<control_word>(fpscr);
}
inline void write_control(control_word word) noexcept {
  __asm__ __volatile__("mtfsf 0xff, %0" : : "f"(std::bit_cast<double>(word)));
}
/// Rounding (RN, bits 0-1), non-IEEE mode (NI, bit 2) and the trap enables
/// (XE, ZE, UE, OE, VE: bits 3-7) cleared.
constexpr control_word assumed(control_word word) noexcept { return word & ~control_word{0xFFU}; }
#elif defined(TESSALVORIN_FPC)
using control_word = std::uint32_t;
inline control_word read_control() noexcept {
  control_word fpc = 0;
  __asm__ __volatile__("efpc %0" : "=d"(fpc));
  return fpc;
}
inline void write_control(control_word fpc) noexcept { __asm__ __volatile__("sfpc %0" : : "d"(fpc)); }
/// The masks of the invalid, divide-by-zero, overflow, underflow and inexact
/// traps (bits 27-31) and the binary rounding mode (bits 0-2) cleared.
constexpr control_word assumed(control_word word) noexcept { return word & ~control_word{0xF8000007U}; }
#elif defined(TESSALVORIN_FCSR)
using control_word = unsigned long;
inline control_word read_control() noexcept {
  control_word fcsr = 0;
  __asm__ __volatile__("frcsr %0" : "=r"(fcsr));
  return fcsr;
}
inline void write_control(control_word fcsr) noexcept { __asm__ __volatile__("fscsr %0" : : "r"(fcsr)); }
/// The rounding mode (frm, bits 5-7) cleared.
constexpr control_word assumed(control_word word) noexcept { return word & ~control_word{0xE0U}; }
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
