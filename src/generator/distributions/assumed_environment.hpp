// SPDX-License-Identifier: MIT
#pragma once

// The floating-point environment the distributions' arithmetic assumes, told
// by arithmetic and entered where it is not the caller's: round to nearest,
// subnormals kept (no flush to zero, no denormals-are-zero), and,
// inside `ieee_environment`, every exception masked. A caller's process may
// have left it otherwise, as programs linked with -ffast-math do at start-up
// (they flush subnormals), or a caller that sets another rounding mode or
// unmasks exceptions to trap them.
//
// Reading the control register costs as much as a normal draw (about 10 ns),
// so it is read only where the environment can change a value: an argument
// below 2^-1022, a result that came out zero or subnormal, a rejection that
// rounding may have caused (the work is then done again under
// `ieee_environment`, platform/floating_point.hpp), or where
// `environment_is_assumed` says so, which tells by three operations whose
// results differ under every other rounding mode and under either flush.

#include <tessalvorin/distributions.hpp>  // detail::unknown, detail::rounds_to_nearest

#include "numerics/bits.hpp"
#include "platform/floating_point.hpp"

#include <bit>
#include <cstdint>

namespace tessalvorin::detail {

/// x (a number or a comparison's outcome), as a value the compiler cannot see
/// through, so that what made it is done where it is written: neither merged
/// with the same arithmetic done before an environment change nor moved across
/// one (before the environment is given back).
template <class T>
[[nodiscard]] T opaque(T x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  __asm__ __volatile__("" : "+m"(x));
#endif
  return x;
}

/// x / y, divided again with subnormals kept where the quotient comes out
/// zero or subnormal (what a caller's flush may have made of it).
[[nodiscard]] inline double quotient_keeping_subnormals(double x, double y) noexcept {
  const double q = x / y;
  if (zero_or_subnormal(q)) [[unlikely]] {
    const ieee_environment environment;
    return opaque(opaque(x) / opaque(y));
  }
  return q;
}

/// op(a, b) for operands that `may_overflow` says can overflow, done under
/// the guard, which masks the exception and gives the caller's flags back:
/// ±inf as IEEE rounds it, and no trap whatever the caller unmasks. Elsewhere
/// op(a, b) as it is, behind the test (its operands pass through `unknown`,
/// so that it is not done before).
template <class Operation>
TESSALVORIN_ALWAYS_INLINE double without_overflow_trap(bool may_overflow, double a, double b,
                                                       Operation op) noexcept {
  if (may_overflow) [[unlikely]] {
    const ieee_environment environment;
    return opaque(op(opaque(a), opaque(b)));
  }
  return op(unknown(a), unknown(b));
}

/// a b, under the guard where the exponents say that it can overflow (|a b|
/// reaches 2^1023 only where they add up to 1022 or more).
[[nodiscard]] inline double product_without_trap(double a, double b) noexcept {
  constexpr int twice_bias = 2 * 1023;
  const bool may = exponent_bits(a) + exponent_bits(b) >= twice_bias + 1022;
  return without_overflow_trap(may, a, b, [](double x, double y) { return x * y; });
}

/// a + b, under the guard where either is 2^1023 or more in magnitude.
[[nodiscard]] inline double sum_without_trap(double a, double b) noexcept {
  constexpr int largest_binade = 1023 + 1023;
  const bool may = exponent_bits(a) >= largest_binade || exponent_bits(b) >= largest_binade;
  return without_overflow_trap(may, a, b, [](double x, double y) { return x + y; });
}

/// a / b, under the guard where b is zero or subnormal or the exponents differ
/// by 1022 or more (|a / b| reaches 2^1023 only there).
[[nodiscard]] inline double quotient_without_trap(double a, double b) noexcept {
  const int divisor = exponent_bits(b);
  const bool may = divisor == 0 || exponent_bits(a) - divisor >= 1022;
  return without_overflow_trap(may, a, b, [](double x, double y) { return x / y; });
}

/// Whether the environment rounds to nearest and keeps subnormals: as
/// rounds_to_nearest, and twice the least subnormal is 0 under either flush.
/// (That operation on a subnormal takes the processor a few nanoseconds.)
[[nodiscard]] inline bool environment_is_assumed() noexcept {
  const double twice_least = unknown(0x1p-1074) * 2.0;
  return rounds_to_nearest() && std::bit_cast<std::uint64_t>(twice_least) == 2U;
}

/// Keeps the compiler from moving memory accesses and calls across this
/// point, and has it take `object` (a lambda and what it captures, by value or
/// by reference) as made here: no arithmetic on it can be done before, in
/// another environment, even on values it holds in registers.
template <class T>
void compiler_barrier_over(T& object) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  __asm__ __volatile__("" : : "r"(&object) : "memory");
#else
  (void)object;
#endif
}

/// draw() as it is where `holds()` tells (by arithmetic, no register read)
/// that the environment is as the draw needs it, else inside an ieee_environment.
template <bool (*holds)() noexcept, class Draw>
TESSALVORIN_ALWAYS_INLINE auto where_environment_holds(Draw draw) -> decltype(draw()) {
  if (holds()) [[likely]] {
    return draw();
  }
  const ieee_environment environment;
  compiler_barrier_over(draw);
  return opaque(draw());
}

/// draw() in the environment the arithmetic assumes.
template <class Draw>
TESSALVORIN_ALWAYS_INLINE auto in_assumed_environment(Draw draw) -> decltype(draw()) {
  return where_environment_holds<environment_is_assumed>(draw);
}

/// draw() where the rounding is to nearest, for arithmetic that no flush can
/// change (it meets no subnormal).
template <class Draw>
TESSALVORIN_ALWAYS_INLINE auto in_nearest_rounding(Draw draw) -> decltype(draw()) {
  return where_environment_holds<rounds_to_nearest>(draw);
}

}  // namespace tessalvorin::detail
