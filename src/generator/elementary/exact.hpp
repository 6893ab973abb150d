// SPDX-License-Identifier: MIT
#pragma once

// Error-free transformations of IEEE double arithmetic, round to nearest:
// a sum or product as the rounded result and its exact error. They hold in
// any program because the library's objects are compiled without contraction
// and with double evaluation (numerics/same_everywhere.hpp).

namespace tessalvorin::detail::exact {

/// A value as an unevaluated sum high + low, |low| <= ulp(high) / 2.
struct double_double {
  double high;
  double low;
};

/// a + b exactly as a double_double, for any a, b (Knuth's TwoSum, 6 operations).
[[nodiscard]] constexpr double_double two_sum(double a, double b) noexcept {
  const double sum = a + b;
  const double b_virtual = sum - a;
  const double a_virtual = sum - b_virtual;
  return {sum, (a - a_virtual) + (b - b_virtual)};
}

/// a + b exactly, where a == 0 or |a| >= |b| (Dekker's Fast2Sum, 3 operations).
[[nodiscard]] constexpr double_double fast_two_sum(double a, double b) noexcept {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

/// a as high + low with 26 significant bits in each (Veltkamp's splitting),
/// for |a| below 2^996.
[[nodiscard]] constexpr double_double split(double a) noexcept {
  constexpr double splitter = 0x1p27 + 1.0;
  const double scaled = splitter * a;
  const double high = scaled - (scaled - a);
  return {high, a - high};
}

/// a * b exactly as a double_double (Dekker's product), where neither the
/// product nor its error underflows and |a|, |b| are below 2^996.
[[nodiscard]] constexpr double_double two_product(double a, double b) noexcept {
  const double product = a * b;
  const double_double x = split(a);
  const double_double y = split(b);
  const double error = ((x.high * y.high - product) + x.high * y.low + x.low * y.high) + x.low * y.low;
  return {product, error};
}

}  // namespace tessalvorin::detail::exact
