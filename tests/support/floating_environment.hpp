// SPDX-License-Identifier: MIT
#pragma once

// Floating-point environments a caller may set, for the length of a scope:
// flush-to-zero, with denormals-are-zero where the processor has it (as
// programs linked with -ffast-math set them at start-up), another rounding mode, exceptions that trap. Each
// says where this build cannot set it.

#include <cfenv>
#include <cstdint>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace tessalvorin::testing {

/// Flush-to-zero, and denormals-are-zero on x86; `available` is false where this build cannot.
class flushing_subnormals {
 public:
#if defined(__SSE2__)
  static constexpr bool available = true;
  flushing_subnormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040U); }
  ~flushing_subnormals() { _mm_setcsr(saved_); }
  /// Whether both are set now.
  static bool set() { return (_mm_getcsr() & 0x8040U) == 0x8040U; }

 private:
  unsigned saved_;
#elif defined(__aarch64__) || (defined(__arm__) && defined(__ARM_FP))
  // FPCR's flush-to-zero bit, or FPSCR's on 32-bit ARM: the same bit, 24.
  static constexpr bool available = true;
  flushing_subnormals() : saved_(read()) { write(saved_ | flush_bit); }
  ~flushing_subnormals() { write(saved_); }
  static bool set() { return (read() & flush_bit) != 0U; }

 private:
#if defined(__aarch64__)
  using control = std::uint64_t;
  static control read() {
    control fpcr = 0;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    return fpcr;
  }
  static void write(control fpcr) { __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr)); }
#else
  using control = std::uint32_t;
  static control read() {
    control fpscr = 0;
    __asm__ __volatile__("vmrs %0, fpscr" : "=r"(fpscr));
    return fpscr;
  }
  static void write(control fpscr) { __asm__ __volatile__("vmsr fpscr, %0" : : "r"(fpscr)); }
#endif
  static constexpr control flush_bit = control{1} << 24U;
  control saved_ = 0;
#else
  static constexpr bool available = false;
  flushing_subnormals() = default;
  static bool set() { return false; }
#endif
 public:
  flushing_subnormals(const flushing_subnormals&) = delete;
  flushing_subnormals& operator=(const flushing_subnormals&) = delete;
};

/// The rounding mode `mode` (FE_UPWARD, ...); `held()` is false where it cannot be set.
class rounding_mode {
 public:
  explicit rounding_mode(int mode) : saved_(std::fegetround()), held_(std::fesetround(mode) == 0) {}
  ~rounding_mode() { std::fesetround(saved_); }
  [[nodiscard]] bool held() const { return held_; }
  rounding_mode(const rounding_mode&) = delete;
  rounding_mode& operator=(const rounding_mode&) = delete;

 private:
  int saved_;
  bool held_;
};

/// Divide-by-zero, invalid and overflow trapping (SIGFPE); `held()` is false
/// where the C library or the processor cannot trap them, and `unavailable`
/// says why where this build cannot try.
class trapping_exceptions {
 public:
  static constexpr int trapped = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
#if !defined(__GLIBC__)
  static constexpr const char* unavailable = "no feenableexcept in this C library";
#elif defined(__s390x__)
  static constexpr const char* unavailable = "not tried on s390x";
#elif defined(__powerpc__) && !defined(__powerpc64__)
  // glibc's feenableexcept reads the FPSCR with mffsl, which processors before
  // POWER9 take as mffs and qemu-ppc refuses (SIGILL).
  static constexpr const char* unavailable = "qemu-ppc refuses glibc's feenableexcept (mffsl)";
#else
  static constexpr const char* unavailable = "";
#endif
#if defined(__GLIBC__) && !defined(__s390x__) && !(defined(__powerpc__) && !defined(__powerpc64__))
  trapping_exceptions() {
    std::feclearexcept(FE_ALL_EXCEPT);
    held_ = feenableexcept(trapped) != -1 && fegetexcept() == trapped;
  }
  ~trapping_exceptions() {
    fedisableexcept(trapped);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
#else
  trapping_exceptions() = default;
#endif
  /// Whether the traps are set; where not and `unavailable` is empty, the
  /// processor refused them.
  [[nodiscard]] bool held() const { return held_; }
  trapping_exceptions(const trapping_exceptions&) = delete;
  trapping_exceptions& operator=(const trapping_exceptions&) = delete;

 private:
  bool held_ = false;
};

}  // namespace tessalvorin::testing
