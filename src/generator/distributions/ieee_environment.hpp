#pragma once

// The floating-point environment the distributions' arithmetic assumes: round
// to nearest, subnormals kept (no flush to zero, no denormals-are-zero), and,
// inside `ieee_environment`, every exception masked. A caller's process may
// have left it otherwise, as programs linked with -ffast-math do at start-up
// (they flush subnormals), or a caller that sets another rounding mode or
// unmasks exceptions to trap them.
//
// Reading the control register costs as much as a normal draw (about 10 ns),
// so it is read only where the environment can change a value: an argument
// below 2^-1022, a result that came out zero or subnormal, a rejection that
// rounding may have caused (the work is then done again under
// `ieee_environment`), or where `environment_is_assumed` says so, which tells
// by three operations whose results differ under every other rounding mode
// and under either flush.

#include <bit>
#include <cstdint>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <xmmintrin.h>
#define TESSALVORIN_MXCSR 1
#elif defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_FPCR 1
#else
#include <cfenv>
#endif

namespace tessalvorin::detail {

constexpr std::uint64_t exponent_field = 0x7FF0000000000000U;
constexpr std::uint64_t magnitude_bits = 0x7FFFFFFFFFFFFFFFU;

/// Whether x is subnormal (not zero), by its bits: what denormals-are-zero reads as 0.
[[nodiscard]] inline bool subnormal(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return (bits & exponent_field) == 0U && (bits & magnitude_bits) != 0U;
}

/// Whether x is zero or subnormal, by its bits: what flush-to-zero may have made.
[[nodiscard]] inline bool zero_or_subnormal(double x) noexcept {
  return (std::bit_cast<std::uint64_t>(x) & exponent_field) == 0U;
}

/// x, as a value the compiler cannot see through, so that arithmetic on it is
/// done where it is written: neither merged with the same arithmetic done
/// before an environment change nor moved across one.
[[nodiscard]] inline double opaque(double x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  __asm__ __volatile__("" : "+m"(x));
#endif
  return x;
}

/// The same for a comparison's outcome, so that the comparison is made where
/// it is written (before the environment is restored), not where it is used.
[[nodiscard]] inline bool opaque(bool b) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  __asm__ __volatile__("" : "+m"(b));
#endif
  return b;
}

/// Whether the environment rounds to nearest and keeps subnormals, told by
/// arithmetic the compiler cannot fold: 1 + 3/4 ulp rounds up only to nearest
/// or upward, -1 - 3/4 ulp down only to nearest or downward, and twice the
/// least subnormal is 0 under either flush. Raises only the inexact flag.
[[nodiscard]] inline bool environment_is_assumed() noexcept {
  const double up = opaque(1.0) + opaque(0x1.8p-53);
  const double down = opaque(-1.0) + opaque(-0x1.8p-53);
  const double twice_least = opaque(0x1p-1074) * 2.0;
  return std::bit_cast<std::uint64_t>(up) == 0x3FF0000000000001U &&
         std::bit_cast<std::uint64_t>(down) == 0xBFF0000000000001U &&
         std::bit_cast<std::uint64_t>(twice_least) == 2U;
}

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

/// An ieee_environment when `needed`, else nothing.
class conditional_ieee_environment {
 public:
  explicit conditional_ieee_environment(bool needed) {
    if (needed) [[unlikely]] {
      held_.emplace();
    }
  }

 private:
  std::optional<ieee_environment> held_;
};

}  // namespace tessalvorin::detail
