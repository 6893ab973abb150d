// SPDX-License-Identifier: MIT
// log1p's parts: its table derived again and held to what the error analysis
// assumes of it (docs/elementary.md, "ln(1 + x)"), and the accurate path alone
// against python3-mpmath's correctly rounded values. tessalvorin::log1p itself
// is held to the same values in correct_rounding_test.

#include "elementary/log1p_paths.hpp"
#include "elementary/log1p_reduction.hpp"
#include "elementary/log1p_table.hpp"
#include "log1p_derivation.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace reduction = tessalvorin::detail::log1p_reduction;
namespace table = tessalvorin::detail::log1p_table;
using tessalvorin::detail::log1p_wide::u128;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(log1p_test, table_is_derived_again) {
  const tessalvorin::tools::log1p_table derived = tessalvorin::tools::derive_log1p_table();
  for (std::size_t i = 0; i < reduction::intervals; ++i) {
    EXPECT_EQ(bits(derived.entries[i].reciprocal), bits(table::entries[i].reciprocal)) << i;
    EXPECT_EQ(bits(derived.entries[i].log_high), bits(table::entries[i].log_high)) << i;
    EXPECT_EQ(bits(derived.entries[i].log_low), bits(table::entries[i].log_low)) << i;
  }
  EXPECT_EQ(derived.ln2, table::ln2);
  EXPECT_EQ(bits(derived.ln2_high), bits(table::ln2_high));
  EXPECT_EQ(bits(derived.ln2_low), bits(table::ln2_low));
}

// ln 2 = 0.b17217f7d1cf79abc9e3b39803f2f6af40f3... in hexadecimal; the analysis takes
// the derived one within 2^-125.
TEST(log1p_test, ln2_is_within_its_bound) {
  constexpr u128 nearest{0xb17217f7d1cf79abU, 0xc9e3b39803f2f6afU};
  const std::uint64_t apart =
      nearest.low > table::ln2.low ? nearest.low - table::ln2.low : table::ln2.low - nearest.low;
  EXPECT_EQ(table::ln2.high, nearest.high);
  EXPECT_LE(apart, 8U);
  EXPECT_EQ(bits(table::ln2_high) & 0x7FFU, 0U) << "ln2_high has more than 42 bits";
}

// Each interval, ends included: m r - 1 within 2^-8 (1 + 2^-40), r of at most 25 bits (so that
// m_high r and m_low r are exact), and |ln r| above 2^-8 + 2^-20 but in the interval of one, so
// that e ln2_high + ln r outweighs v (the fast path's Fast2Sum).
TEST(log1p_test, every_interval_meets_the_bounds_of_the_analysis) {
  constexpr double most_v = 0x1p-8 * (1.0 + 0x1p-40);
  for (std::size_t i = 0; i < reduction::intervals; ++i) {
    const double r = table::entries[i].reciprocal;
    const auto first =
        std::bit_cast<double>(reduction::offset + (std::uint64_t{i} << reduction::interval_shift));
    const auto last =
        std::bit_cast<double>(reduction::offset + (std::uint64_t{i + 1} << reduction::interval_shift) - 1);
    for (const double m : {first, last}) {
      EXPECT_EQ(reduction::reduce(m).interval, i);
      EXPECT_EQ(reduction::reduce(m).exponent, 0);
      const double z = m * r - 1.0;
      EXPECT_LE(z < 0.0 ? -z : z, most_v) << i;
    }
    const double scaled = r * 0x1p24;
    EXPECT_EQ(bits((scaled + 0x1p52) - 0x1p52), bits(scaled)) << i;
    EXPECT_LT(scaled, 0x1p25) << i;
    const double log = table::entries[i].log_high;
    if (i == reduction::interval_of_one) {
      EXPECT_EQ(bits(r), bits(1.0));
      EXPECT_EQ(bits(log), bits(0.0));
    } else {
      EXPECT_GT(log < 0.0 ? -log : log, 0x1p-8 + 0x1p-20) << i;
    }
  }
}

// The accurate path alone gives every case of the reference in its domain: it is
// taken rarely by log1p, so correct_rounding_test reaches it on few of them.
TEST(log1p_test, accurate_path_is_correctly_rounded) {
  std::ifstream in(TESSALVORIN_TEST_DATA "/correct_rounding.txt");
  std::string line;
  std::size_t checked = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string argument;
    std::string result;
    if (!(fields >> name >> argument >> result) || name != "log1p") {
      continue;
    }
    const auto x = std::bit_cast<double>(std::stoull(argument, nullptr, 16));
    const double magnitude = x < 0.0 ? -x : x;
    if (!(x > -1.0 && magnitude >= 0x1p-53 && magnitude <= 0x1.fffffffffffffp+1023)) {
      continue;
    }
    EXPECT_EQ(bits(tessalvorin::detail::log1p_paths::accurate(x)), std::stoull(result, nullptr, 16)) << line;
    ++checked;
  }
  EXPECT_GE(checked, 2000U);
}

}  // namespace
