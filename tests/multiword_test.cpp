// SPDX-License-Identifier: MIT
// The jumps' multiword integer, against the compiler's 128-bit integer where
// it has one: additions that carry and subtractions that borrow across words.

#include "jump/multiword.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using tessalvorin::detail::multiword;

constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();

TEST(multiword_test, carries_and_borrows_reach_every_word) {
  // Words are stored lowest first. Adding 1 to 2^256 - 1 carries through all four words and out of
  // the top, leaving zero; the decrement then borrows all the way back.
  multiword top{{all_ones, all_ones, all_ones, all_ones}};
  top.add(1);
  EXPECT_TRUE(top.is_zero());
  top.decrement();
  EXPECT_EQ(top, (multiword{{all_ones, all_ones, all_ones, all_ones}}));
  multiword third{{0, 0, 1, 0}};  // 2^128
  third.decrement();
  EXPECT_EQ(third, (multiword{{all_ones, all_ones, 0, 0}}));
  // From 2^128 - 1 this gives 2^128 + 1, whose highest set bit is bit 128, hence a length of 129.
  third.add(2);
  EXPECT_EQ(third, (multiword{{1, 0, 1, 0}}));
  EXPECT_EQ(third.bit_length(), 129U);
  EXPECT_FALSE(third.fits_in_word());
  EXPECT_TRUE((multiword{{all_ones, 0, 0, 0}}).fits_in_word());
  multiword product{{all_ones, all_ones, all_ones, 0}};
  product.multiply(624);  // (2^192 - 1) 624 = 623 2^192 + (2^192 - 624)
  EXPECT_EQ(product, (multiword{{all_ones - 623, all_ones, all_ones, 623}}));
  // Divides in place and returns the remainder, which is 0 because the product is exact.
  EXPECT_EQ(product.divide(624), 0U);
  EXPECT_EQ(product, (multiword{{all_ones, all_ones, all_ones, 0}}));
}

#if defined(__SIZEOF_INT128__)
// The __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ using uint128 = unsigned __int128;

multiword of(uint128 n) {
  return {{static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(n >> 64U), 0, 0}};
}

TEST(multiword_test, agrees_with_the_compilers_128_bit_integer) {
  // Widened first, so that low_ones + 1 is 2^64 and does not wrap to 0.
  const uint128 low_ones = all_ones;
  const uint128 cases[] = {
      0,
      1,
      623,
      624,
      625,
      low_ones - 1,
      low_ones,
      low_ones + 1,
      (low_ones << 64U) | low_ones,
      uint128{0x0123456789ABCDEFULL} << 64U,
      (uint128{1} << 127U) - 1,
      uint128{1} << 64U,
  };
  for (const uint128 n : cases) {
    // The mask keeps 112 bits, and a factor below 2^16 then cannot pass 128. Beyond that the
    // reference would wrap while the multiword carried on into its third word.
    const uint128 below = ~uint128{0} >> 16U;  // products and sums stay below 2^128
    const uint128 m = n & below;
    multiword w = of(m);
    w.add(all_ones);
    EXPECT_EQ(w, of(m + all_ones));
    w = of(m);
    w.multiply(0xFFFFU);
    EXPECT_EQ(w, of(m * 0xFFFFU));
    w = of(n);
    const std::uint32_t remainder = w.divide(624);
    EXPECT_EQ(w, of(n / 624));
    EXPECT_EQ(remainder, static_cast<std::uint32_t>(n % 624));
    // Zero is skipped because the two wrap differently: the reference to 2^128 - 1, the multiword
    // to 2^256 - 1.
    if (n != 0) {
      w = of(n);
      w.decrement();
      EXPECT_EQ(w, of(n - 1));
    }
    // Counts the shifts until nothing is left: 624 takes 10, and 0 takes none.
    std::size_t bits = 0;
    for (uint128 v = n; v != 0; v >>= 1U) {
      ++bits;
    }
    EXPECT_EQ(of(n).bit_length(), bits);
  }
}
#endif

}  // namespace
