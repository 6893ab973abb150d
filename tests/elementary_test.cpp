// SPDX-License-Identifier: MIT
// The library's own elementary functions next to the C library's, at their
// special values and edges. The ziggurat tables derived again are in ziggurat_test.

#include <tessalvorin/portable.hpp>

#include "numerics/elementary.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// |ours - reference| in units of the reference's last place.
double ulps_apart(double ours, double reference) {
  const double magnitude = std::fabs(reference);
  const double ulp = std::nextafter(magnitude, inf) - magnitude;
  return std::fabs(ours - reference) / ulp;
}

// Doubles spread over [low, high) by a fixed sequence, the ends included.
std::vector<double> spread(double low, double high, int count) {
  std::vector<double> xs{low};
  tessalvorin::generator g(13);
  for (int i = 0; i < count; ++i) {
    xs.push_back(low + (high - low) * tessalvorin::next_double(g));
  }
  return xs;
}

TEST(elementary_test, exp_and_log_are_within_two_units_in_the_last_place_of_the_c_librarys) {
  using tessalvorin::detail::natural_exp;
  using tessalvorin::detail::natural_log;
  using tessalvorin::detail::natural_log1p;
  constexpr double most_ulps = 2.0;
  for (const double x : spread(-708.0, 709.7, 20000)) {
    ASSERT_LE(ulps_apart(natural_exp(x), std::exp(x)), most_ulps) << x;
  }
  for (const double x : spread(-1.0, 1.0, 20000)) {
    ASSERT_LE(ulps_apart(natural_exp(x), std::exp(x)), most_ulps) << x;
  }
  for (const double x : spread(0.25, 4.0, 20000)) {
    ASSERT_LE(ulps_apart(natural_log(x), std::log(x)), most_ulps) << x;
  }
  for (const double e : spread(-1074.0, 1023.0, 20000)) {
    const double x = std::ldexp(1.0 + (e - std::floor(e)), static_cast<int>(std::floor(e)));
    ASSERT_LE(ulps_apart(natural_log(x), std::log(x)), most_ulps) << x;
  }
  for (const double t : spread(-0.999, 10.0, 20000)) {
    ASSERT_LE(ulps_apart(natural_log1p(t), std::log1p(t)), most_ulps) << t;
  }
  for (const double t : {1e-300, -1e-20, 3e-10, 0x1p-60}) {
    ASSERT_LE(ulps_apart(natural_log1p(t), std::log1p(t)), most_ulps) << t;
  }
  for (double n = 0.0; n < 200.0; n += 1.0) {
    ASSERT_LE(ulps_apart(tessalvorin::detail::log_factorial(n), std::lgamma(n + 1.0)), 4.0) << n;
  }
}

// Below 20, ln n! is read from a table: each entry is natural_log(n!), to the bit.
TEST(elementary_test, log_factorial_table_is_the_log_of_each_factorial) {
  double factorial = 1.0;
  for (std::size_t n = 0; n < tessalvorin::detail::stirling_from; ++n) {
    factorial *= n == 0 ? 1.0 : static_cast<double>(n);
    EXPECT_EQ(bits(tessalvorin::detail::log_factorial(static_cast<double>(n))),
              bits(tessalvorin::detail::natural_log(factorial)))
        << n;
  }
}

TEST(elementary_test, exp_and_log_at_their_special_values) {
  using tessalvorin::detail::natural_exp;
  using tessalvorin::detail::natural_log;
  EXPECT_TRUE(std::isnan(natural_exp(nan)));
  EXPECT_EQ(bits(natural_exp(710.0)), bits(inf));
  EXPECT_EQ(bits(natural_exp(-inf)), bits(0.0));
  EXPECT_EQ(bits(natural_exp(-746.0)), bits(std::exp(-746.0)));
  EXPECT_EQ(bits(natural_exp(-745.0)), bits(std::exp(-745.0)));  // the least subnormal
  EXPECT_EQ(bits(natural_exp(0.0)), bits(1.0));
  EXPECT_EQ(bits(natural_log(1.0)), bits(0.0));
  EXPECT_EQ(bits(natural_log(0.0)), bits(-inf));
  EXPECT_EQ(bits(natural_log(inf)), bits(inf));
  EXPECT_TRUE(std::isnan(natural_log(-1.0)));
  EXPECT_TRUE(std::isnan(natural_log(nan)));
  EXPECT_EQ(bits(tessalvorin::detail::natural_log1p(-1.0)), bits(-inf));
}

TEST(elementary_test, e_to_the_x_just_above_its_underflow_is_the_least_subnormal_not_zero) {
  using tessalvorin::detail::natural_exp;
  constexpr double least = std::numeric_limits<double>::denorm_min();
  for (const double x : {-745.0, -745.05, -745.1, -745.13}) {
    EXPECT_EQ(bits(natural_exp(x)), bits(least)) << x;
  }
  EXPECT_EQ(bits(natural_exp(-745.2)), bits(0.0));
  EXPECT_EQ(bits(natural_exp(-746.5)), bits(0.0));
}

}  // namespace
