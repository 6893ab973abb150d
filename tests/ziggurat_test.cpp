// SPDX-License-Identifier: MIT
// The ziggurat tables of normal and exponential, derived again from their
// definitions (tools/ziggurat_derivation), are the checked-in ones to the bit.

#include "numerics/ziggurat_tables.hpp"
#include "ziggurat_derivation.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

namespace {

// Compared as integers, 0.0 and -0.0 differ although == calls them equal, and a NaN matches itself
// when its bits do.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// N is deduced from both arrays, so tables of different lengths do not compile, and the loop needs
// no size check.
template <std::size_t N>
void expect_same_bits(const std::array<double, N>& derived, const std::array<double, N>& checked_in,
                      const char* name) {
  for (std::size_t i = 0; i < N; ++i) {
    // EXPECT rather than ASSERT lets the loop go on, so one run lists each differing entry by name
    // and index.
    EXPECT_EQ(bits(derived[i]), bits(checked_in[i])) << name << "[" << i << "]";
  }
}

void expect_same_table(const tessalvorin::detail::ziggurat_table& derived,
                       const tessalvorin::detail::ziggurat_table& checked_in) {
  EXPECT_EQ(bits(derived.r), bits(checked_in.r));
  EXPECT_EQ(bits(derived.v), bits(checked_in.v));
  expect_same_bits(derived.x, checked_in.x, "x");
  expect_same_bits(derived.f, checked_in.f, "f");
  // k is compared as one value with its own ==, outside the entry-by-entry helper.
  EXPECT_EQ(derived.k, checked_in.k);
}

TEST(ziggurat_test, tables_derived_again_are_the_checked_in_ones) {
  expect_same_table(tessalvorin::tools::derive_normal_ziggurat(), tessalvorin::detail::normal_ziggurat);
  expect_same_table(tessalvorin::tools::derive_exponential_ziggurat(),
                    tessalvorin::detail::exponential_ziggurat);
}

}  // namespace
