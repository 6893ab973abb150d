// SPDX-License-Identifier: MIT
#pragma once

// Four generators of other families, each written from its published
// definition, as the foreign generators the suites draw from: one of each
// kind of range the word rule (<tessalvorin/generator_words.hpp>) tells
// apart. None is a twister.
//   pcg32               [0, 2^32 - 1]        one output a word
//   splitmix64          [0, 2^64 - 1]        two words an output
//   minimal_standard    [1, 2^31 - 2]        independent bits, two outputs a word
//   subtract_with_carry [0, 2^24 - 1]        independent bits, two outputs a word

#include <array>
#include <concepts>
#include <cstdint>
#include <random>

namespace tessalvorin::testing {

/// What a uniform random bit generator declares of its outputs: their type
/// and their range [Lowest, Highest].
template <std::unsigned_integral Result, Result Lowest, Result Highest>
struct outputs_in {
  using result_type = Result;
  static constexpr result_type min() noexcept { return Lowest; }
  static constexpr result_type max() noexcept { return Highest; }
};

/// O'Neill's PCG32 (XSH-RR, "PCG: A Family of Simple Fast Space-Efficient
/// Statistically Good Algorithms for Random Number Generation", 2014): a
/// 64-bit linear congruential state, Knuth's multiplier, an odd increment
/// chosen by the stream; each output is the old state's top bits, xorshifted
/// and rotated by its five highest bits. Seeded as the paper's reference
/// seeding: the increment 2 stream + 1, one step from 0, the seed added, one
/// more step.
class pcg32 : public outputs_in<std::uint32_t, 0U, 0xFFFFFFFFU> {
 public:
  static constexpr std::uint64_t multiplier = 6364136223846793005U;

  explicit pcg32(std::uint64_t seed, std::uint64_t stream = 0U) noexcept : increment_((stream << 1U) | 1U) {
    step();
    state_ += seed;
    step();
  }

  result_type operator()() noexcept {
    const std::uint64_t old = state_;
    step();
    const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<unsigned>(old >> 59U);
    return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
  }

 private:
  void step() noexcept { state_ = state_ * multiplier + increment_; }

  std::uint64_t state_ = 0;
  std::uint64_t increment_;
};

/// Steele, Lea and Flood's SplitMix64 ("Fast Splittable Pseudorandom Number
/// Generators", 2014), with the mixing constants Vigna published for it: a
/// Weyl sequence of step the golden ratio's 64-bit fraction, each term mixed
/// by two xorshift-multiplies and a final xorshift. Seeded by the first term.
class splitmix64 : public outputs_in<std::uint64_t, 0U, ~std::uint64_t{0}> {
 public:
  static constexpr std::uint64_t golden_gamma = 0x9E3779B97F4A7C15U;

  explicit splitmix64(std::uint64_t seed) noexcept : state_(seed) {}

  result_type operator()() noexcept {
    state_ += golden_gamma;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
  }

 private:
  std::uint64_t state_;
};

/// Park and Miller's minimal standard generator ("Random Number Generators:
/// Good Ones Are Hard To Find", 1988) with the multiplier 48271 of their 1993
/// revision: x <- 48271 x mod (2^31 - 1), which is the standard's
/// minstd_rand, seeded as linear_congruential_engine is (the seed modulo
/// 2^31 - 1, or 1 where that is 0). Its outputs are [1, 2^31 - 2].
class minimal_standard : public outputs_in<std::uint32_t, 1U, 0x7FFFFFFEU> {
 public:
  static constexpr std::uint64_t modulus = 0x7FFFFFFFU;
  static constexpr std::uint64_t multiplier = 48271U;

  explicit minimal_standard(std::uint64_t seed = 1U) noexcept
      : state_(seed % modulus == 0U ? 1U : static_cast<std::uint32_t>(seed % modulus)) {}

  result_type operator()() noexcept {
    state_ = static_cast<std::uint32_t>(multiplier * state_ % modulus);
    return state_;
  }

 private:
  std::uint32_t state_;
};

/// The standard's subtract_with_carry_engine<std::uint_fast32_t, 24, 10, 24>,
/// ranlux24_base, from its definition ([rand.eng.sub]): of the last r = 24
/// values X and the carry c, X_i = (X_{i-s} - X_{i-r} - c) mod 2^24 with
/// s = 10, c then 1 where that difference was negative, else 0. Seeded by
/// value as the standard seeds it: the r values are the first outputs of
/// linear_congruential_engine<std::uint_least32_t, 40014, 0, 2147483563>
/// seeded with the value (19780503 for 0), each modulo 2^24, the oldest
/// first; c is 1 where the newest is 0.
class subtract_with_carry : public outputs_in<std::uint32_t, 0U, 0xFFFFFFU> {
 public:
  static constexpr unsigned word_bits = 24;
  static constexpr unsigned short_lag = 10;
  static constexpr unsigned long_lag = 24;
  static constexpr std::uint32_t default_seed = 19780503U;

  explicit subtract_with_carry(std::uint32_t value = default_seed) noexcept {
    std::uint64_t e = seeding_start(value == 0U ? default_seed : value);
    for (std::uint32_t& x : lagged_) {
      e = seeding_multiplier * e % seeding_modulus;
      x = static_cast<std::uint32_t>(e) & word_mask;
    }
    carry_ = lagged_[long_lag - 1U] == 0U ? 1U : 0U;
  }

  result_type operator()() noexcept {
    // lagged_[oldest_] is X_{i-r}; X_{i-s} is r - s places after it, cyclically.
    const std::uint32_t short_lagged = lagged_[(oldest_ + long_lag - short_lag) % long_lag];
    const std::uint32_t long_lagged = lagged_[oldest_];
    const std::uint32_t subtracted = long_lagged + carry_;
    carry_ = short_lagged < subtracted ? 1U : 0U;
    const std::uint32_t x = (short_lagged - subtracted) & word_mask;
    lagged_[oldest_] = x;
    oldest_ = (oldest_ + 1U) % long_lag;
    return x;
  }

 private:
  static constexpr std::uint32_t word_mask = (1U << word_bits) - 1U;
  static constexpr std::uint64_t seeding_multiplier = 40014U;
  static constexpr std::uint64_t seeding_modulus = 2147483563U;

  static std::uint64_t seeding_start(std::uint32_t value) noexcept {
    const std::uint64_t s = value % seeding_modulus;
    return s == 0U ? 1U : s;
  }

  std::array<std::uint32_t, long_lag> lagged_{};
  std::uint32_t carry_ = 0;
  unsigned oldest_ = 0;
};

static_assert(std::uniform_random_bit_generator<pcg32>);
static_assert(std::uniform_random_bit_generator<splitmix64>);
static_assert(std::uniform_random_bit_generator<minimal_standard>);
static_assert(std::uniform_random_bit_generator<subtract_with_carry>);

}  // namespace tessalvorin::testing
