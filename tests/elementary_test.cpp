// SPDX-License-Identifier: MIT
// ln n! as the distributions compute it; tessalvorin::exp and log correctly rounded, against
// python3-mpmath's values (support/elementary_golden.hpp, printed by
// tools/elementary_golden.py), in every environment a caller may set, and their
// tables derived again (tools/elementary_derivation). The ziggurat tables
// derived again are in ziggurat_test.

#include <tessalvorin/elementary.hpp>

#include "elementary/accurate.hpp"
#include "elementary/tables.hpp"
#include "elementary_derivation.hpp"
#include "elementary_golden.hpp"
#include "floating_environment.hpp"
#include "numerics/elementary.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

// Compares library results with stored bit patterns, so one wrong last bit fails. The golden cases
// sit in one list of tables, each pairing a set of inputs with the function to call; a single
// checker walks that list and returns a line of text for each mismatch. The tests call this
// checker as it is, on the accurate paths alone, and again with the thread's floating-point
// environment changed. The ln n! test, the special values and the comparison of derived with
// checked-in tables stand apart from it.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// |ours - reference| in units of the reference's last place.
double ulps_apart(double ours, double reference) {
  // The unit is the gap from the reference up to the next double, 2^-52 for 1.0. For a reference
  // of 0, as ln 0! and ln 1! are, it is the least subnormal, so in effect only an exact 0 passes.
  const double magnitude = std::fabs(reference);
  const double ulp = std::nextafter(magnitude, inf) - magnitude;
  return std::fabs(ours - reference) / ulp;
}

// ln n!: below 20 read from a table whose entries are tessalvorin::log(n!), to
// the bit; from 20 on Stirling's series, within 4 units in the last place.
TEST(elementary_test, log_factorial_is_the_log_of_each_factorial) {
  double factorial = 1.0;
  for (std::size_t n = 0; n < tessalvorin::detail::stirling_from; ++n) {
    // Every product here is exact, so log gets the true factorial: 19! is about 1.2e17, above
    // 2^53, but it has 2^16 as a factor and what remains fits in 53 bits.
    factorial *= n == 0 ? 1.0 : static_cast<double>(n);
    EXPECT_EQ(bits(tessalvorin::detail::log_factorial(static_cast<double>(n))),
              bits(tessalvorin::log(factorial)))
        << n;
  }
  // Starts again from 0, so the table's entries are also held against lgamma, which is independent
  // of tessalvorin::log; lgamma(n + 1) is ln n!.
  for (double n = 0.0; n < 200.0; n += 1.0) {
    ASSERT_LE(ulps_apart(tessalvorin::detail::log_factorial(n), std::lgamma(n + 1.0)), 4.0) << n;
  }
}

// --- tessalvorin::exp and log.

using elementary_golden::elementary_case;

// These wrappers give each function one plain address to store in a table; misrounded compares
// that address to tell exp from log.
double library_exp(double x) { return tessalvorin::exp(x); }
double library_log(double x) { return tessalvorin::log(x); }

struct golden_table {
  const char* name;
  double (*function)(double);
  // A view only: the golden arrays must outlive the tables.
  std::span<const elementary_case> cases;
};

const std::vector<golden_table>& golden_tables() {
  static const std::vector<golden_table> tables{
      {"exp_edges", library_exp, elementary_golden::exp_edges},
      {"exp_hard", library_exp, elementary_golden::exp_hard},
      {"exp_sample", library_exp, elementary_golden::exp_sample},
      {"log_edges", library_log, elementary_golden::log_edges},
      {"log_hard", library_log, elementary_golden::log_hard},
      {"log_sample", library_log, elementary_golden::log_sample},
  };
  return tables;
}

// "table x: got, not expected" for every case whose result is not the expected
// bits: of the functions, or of their accurate paths alone.
std::vector<std::string> misrounded(bool accurate_paths = false) {
  std::vector<std::string> wrong;
  for (const golden_table& table : golden_tables()) {
    for (const elementary_case& c : table.cases) {
      const auto x = std::bit_cast<double>(c.x);
      const bool is_exp = table.function == library_exp;
      // The accurate paths are tried only on a limited range: for exp, 2^-54 <= |x| < 746, which
      // leaves out 0 and the infinities; for log, positive finite x, subnormals included. The
      // conditions are negated so that a NaN, which fails every comparison, is skipped too.
      if (accurate_paths &&
          (is_exp ? !(std::fabs(x) >= 0x1p-54 && std::fabs(x) < 746.0) : !(x > 0.0 && x < inf))) {
        continue;
      }
      const double got = !accurate_paths ? table.function(x)
                         : is_exp        ? tessalvorin::detail::elementary::accurate_exp(x)
                                         : tessalvorin::detail::elementary::accurate_log(x);
      // Compared as integers: this tells -0 from 0, and does not depend on how the current
      // environment treats subnormal operands.
      if (bits(got) != c.expected) {
        std::array<char, 160> line{};
        // %a prints the doubles exactly in hexadecimal, so two results one bit apart never look
        // the same.
        std::snprintf(line.data(), line.size(), "%s %a: %a, not %a", table.name, x, got,
                      std::bit_cast<double>(c.expected));
        wrong.emplace_back(line.data());
      }
    }
  }
  return wrong;
}

TEST(elementary_test, exp_and_log_are_correctly_rounded_at_the_edges_the_hard_cases_and_over_the_range) {
  // Comparing with an empty list, rather than testing a flag, makes a failure print each wrong
  // case.
  EXPECT_EQ(misrounded(), std::vector<std::string>{});
}

TEST(elementary_test, the_accurate_paths_alone_are_correctly_rounded_on_the_same_cases) {
  EXPECT_EQ(misrounded(true), std::vector<std::string>{});
}

TEST(elementary_test, exp_and_log_round_alike_under_every_rounding_mode_flush_and_trap) {
  // Round-to-nearest is left out because the tests above already run in the default mode.
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    const tessalvorin::testing::rounding_mode held(mode);
    ASSERT_TRUE(held.held());
    EXPECT_EQ(misrounded(), std::vector<std::string>{}) << mode;
    // The functions must also leave the caller's mode as they found it.
    EXPECT_EQ(std::fegetround(), mode);
  }
  // The block ends the life of `flushing` before the trapping part begins.
  if (tessalvorin::testing::flushing_subnormals::available) {
    [[maybe_unused]] const tessalvorin::testing::flushing_subnormals flushing;
    EXPECT_EQ(misrounded(), std::vector<std::string>{}) << "flushing subnormals";
    EXPECT_TRUE(tessalvorin::testing::flushing_subnormals::set());
  }
  const tessalvorin::testing::trapping_exceptions trapping;
  // A trapped exception would normally end the process with SIGFPE rather than fail an
  // expectation, so reaching the end is part of the check.
  if (trapping.held()) {
    EXPECT_EQ(misrounded(), std::vector<std::string>{}) << "trapping";
  }
}

TEST(elementary_test, exp_and_log_of_the_special_values) {
  constexpr double least = std::numeric_limits<double>::denorm_min();
  const struct {
    double (*function)(double);
    double x;
    double expected;
  } cases[] = {
      {library_exp, 0.0, 1.0},
      {library_exp, -0.0, 1.0},
      {library_exp, inf, inf},
      {library_exp, -inf, 0.0},
      {library_exp, 1e300, inf},
      {library_exp, -1e300, 0.0},
      {library_exp, least, 1.0},
      {library_exp, -least, 1.0},
      {library_log, 1.0, 0.0},
      {library_log, 0.0, -inf},
      {library_log, -0.0, -inf},
      {library_log, inf, inf},
      {library_log, least, -0x1.74385446d71c3p9},
  };
  for (const auto& c : cases) {
    // Bits also fix the sign of zero: log(1) must be +0, not -0.
    EXPECT_EQ(bits(c.function(c.x)), bits(c.expected)) << c.x;
  }
  // Only NaN-ness is checked, as the sign and payload of the result are not part of what is
  // expected.
  for (const double x : {nan, -nan}) {
    EXPECT_TRUE(std::isnan(tessalvorin::exp(x)));
    EXPECT_TRUE(std::isnan(tessalvorin::log(x)));
  }
  // Even the negative number nearest zero gives NaN, while -0.0 above gives -inf.
  for (const double x : {-least, -1.0, -inf}) {
    EXPECT_TRUE(std::isnan(tessalvorin::log(x))) << x;
  }
}

TEST(elementary_test, exp_and_log_tables_derived_again_are_the_checked_in_ones) {
  const tessalvorin::detail::elementary::elementary_tables derived =
      tessalvorin::tools::derive_elementary_tables();
  const tessalvorin::detail::elementary::elementary_tables& checked_in =
      tessalvorin::detail::elementary::tables;
  // The first element names std::pair to fix the list's type; the braced ones after it convert to
  // that.
  for (const auto& [d, c] : {std::pair{derived.power_scale, checked_in.power_scale},
                             {derived.step_high, checked_in.step_high},
                             {derived.step_low, checked_in.step_low},
                             {derived.ln2_high, checked_in.ln2_high},
                             {derived.ln2_low, checked_in.ln2_low}}) {
    EXPECT_EQ(bits(d), bits(c));
  }
  // EXPECT rather than ASSERT, so one run reports every entry that differs, with its index.
  for (std::size_t j = 0; j < derived.powers.size(); ++j) {
    EXPECT_EQ(bits(derived.powers[j].high), bits(checked_in.powers[j].high)) << j;
    EXPECT_EQ(bits(derived.powers[j].low), bits(checked_in.powers[j].low)) << j;
  }
  for (std::size_t i = 0; i < derived.logs.size(); ++i) {
    EXPECT_EQ(bits(derived.logs[i].reciprocal), bits(checked_in.logs[i].reciprocal)) << i;
    EXPECT_EQ(bits(derived.logs[i].log_high), bits(checked_in.logs[i].log_high)) << i;
    EXPECT_EQ(bits(derived.logs[i].log_low), bits(checked_in.logs[i].log_low)) << i;
  }
  EXPECT_EQ(derived.ln2, checked_in.ln2);
  EXPECT_EQ(derived.wide_logs, checked_in.wide_logs);
  EXPECT_EQ(derived.inverse_factorials, checked_in.inverse_factorials);
  EXPECT_EQ(derived.inverses, checked_in.inverses);
}

}  // namespace
