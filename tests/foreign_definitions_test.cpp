// SPDX-License-Identifier: MIT
// The foreign generators the suites draw from (support/foreign_generators.hpp)
// held to their published definitions: PCG32 and SplitMix64 to their authors'
// first outputs, the minimal standard and the subtract-with-carry generator to
// the standard's minstd_rand and ranlux24_base, output for output, from seeds
// at the edges of their seedings.

#include "foreign_generators.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using tessalvorin::testing::minimal_standard;
using tessalvorin::testing::pcg32;
using tessalvorin::testing::splitmix64;
using tessalvorin::testing::subtract_with_carry;

template <class G>
std::vector<std::uint64_t> outputs(G& g, std::size_t count) {
  std::vector<std::uint64_t> out(count);
  for (std::uint64_t& x : out) {
    x = static_cast<std::uint64_t>(g());
  }
  return out;
}

/// The output after `skipped` others, as the standard gives its engines' 10000th.
template <class G>
std::uint64_t output_after(G g, unsigned skipped) {
  for (unsigned i = 0; i < skipped; ++i) {
    g();
  }
  return static_cast<std::uint64_t>(g());
}

TEST(foreign_definitions_test, each_gives_its_published_outputs) {
  // PCG32 seeded 42 on stream 54: the first outputs of the paper's demonstration.
  pcg32 pcg(42U, 54U);
  EXPECT_EQ(outputs(pcg, 6), (std::vector<std::uint64_t>{0xA15C02B7U, 0x7B47F409U, 0xBA1D3330U, 0x83D2F293U,
                                                         0xBFA4784BU, 0xCBED606EU}));
  // SplitMix64 from 0.
  splitmix64 mix(0U);
  EXPECT_EQ(outputs(mix, 3),
            (std::vector<std::uint64_t>{0xE220A8397B1DCDAFU, 0x6E789E6AA1B965F4U, 0x06C45D188009454FU}));
  // The standard's 10000th outputs of minstd_rand and ranlux24_base, default-constructed.
  EXPECT_EQ(output_after(minimal_standard{}, 9999), 399268537U);
  EXPECT_EQ(output_after(subtract_with_carry{}, 9999), 7937952U);
}

TEST(foreign_definitions_test, minimal_standard_is_the_standard_minstd_rand) {
  static_assert(minimal_standard::min() == std::minstd_rand::min());
  static_assert(minimal_standard::max() == std::minstd_rand::max());
  // 0 and 2^31 - 1 are 0 modulo the modulus, which seeds 1; 2^32 - 1 is the
  // largest seed that std::uint_fast32_t holds on every platform.
  for (const std::uint32_t seed : {0U, 1U, 2U, 48271U, 0x7FFFFFFEU, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU}) {
    SCOPED_TRACE(seed);
    minimal_standard mine(seed);
    std::minstd_rand standard(seed);
    EXPECT_EQ(outputs(mine, 3000), outputs(standard, 3000));
  }
}

TEST(foreign_definitions_test, subtract_with_carry_is_the_standard_ranlux24_base) {
  static_assert(subtract_with_carry::min() == std::ranlux24_base::min());
  static_assert(subtract_with_carry::max() == std::ranlux24_base::max());
  // 0 seeds the default; 2147483563, the seeding generator's modulus, seeds
  // it with 1; 128480 is the first seed whose newest value is 0, so that the
  // carry starts at 1.
  for (const std::uint32_t seed :
       {0U, 1U, 12345U, 128480U, 19780503U, 2147483562U, 2147483563U, 0xFFFFFFFFU}) {
    SCOPED_TRACE(seed);
    subtract_with_carry mine(seed);
    std::ranlux24_base standard(seed);
    EXPECT_EQ(outputs(mine, 3000), outputs(standard, 3000));
  }
}

}  // namespace
