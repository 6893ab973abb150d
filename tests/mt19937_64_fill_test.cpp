// SPDX-License-Identifier: MIT
// The 64-bit twister's fills against its single draws: words, doubles, and
// the 32-bit words and values of the word rule, from every position in the
// block, at every length around the blocks, mixed with draws, into arrays not
// aligned to their elements. ctest runs this suite once per fill path.

#include <tessalvorin/fill.hpp>
#include <tessalvorin/mt19937_64.hpp>

#include "expect_failure.hpp"
#include "path_suite.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace {

// Run on the path ctest names, or skipped where this processor cannot take it.
[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_FILL_PATH", [] { return tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()); });

using tessalvorin::mt19937_64;

constexpr std::size_t block = mt19937_64::state_size;

mt19937_64 drawn_engine(std::size_t draws) {
  mt19937_64 e(20'240'101U);
  for (std::size_t i = 0; i < draws; ++i) {
    static_cast<void>(e());
  }
  return e;
}

template <typename Value>
constexpr std::size_t per_word = sizeof(Value) == 4 ? 2 : 1;

// The bits of a fill's values of one word: the word itself; (x >> 11) 2^-53;
// its high half, then its low half; to_real of each half.
template <typename Value>
std::array<std::uint64_t, per_word<Value>> values_of(std::uint64_t word) {
  const auto high = static_cast<std::uint32_t>(word >> 32U);
  const auto low = static_cast<std::uint32_t>(word);
  if constexpr (std::is_same_v<Value, double>) {
    return {std::bit_cast<std::uint64_t>(static_cast<double>(word >> 11U) * 0x1p-53)};
  } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
    return {high, low};
  } else if constexpr (std::is_same_v<Value, float>) {
    return {std::bit_cast<std::uint32_t>(tessalvorin::to_real(high)),
            std::bit_cast<std::uint32_t>(tessalvorin::to_real(low))};
  } else {
    return {word};
  }
}

void fill(mt19937_64& e, std::span<std::uint64_t> out) { tessalvorin::fill_words(e, out); }
void fill(mt19937_64& e, std::span<double> out) { tessalvorin::fill_doubles(e, out); }
void fill(mt19937_64& e, std::span<std::uint32_t> out) { tessalvorin::fill_words(e, out); }
void fill(mt19937_64& e, std::span<float> out) { tessalvorin::fill_reals(e, out); }

// The bits of `count` values drawn one word at a time, as a fill of `count`
// takes them: a value left of the last word is dropped with it.
template <typename Value>
std::vector<std::uint64_t> single_values(mt19937_64& e, std::size_t count) {
  std::vector<std::uint64_t> bits;
  while (bits.size() < count) {
    for (const std::uint64_t v : values_of<Value>(e())) {
      bits.push_back(v);
    }
  }
  bits.resize(count);
  return bits;
}

template <typename Value>
std::vector<std::uint64_t> bits_of(std::span<const Value> values) {
  std::vector<std::uint64_t> bits;
  bits.reserve(values.size());
  for (const Value v : values) {
    if constexpr (std::is_floating_point_v<Value>) {
      bits.push_back(std::bit_cast<std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint64_t>>(v));
    } else {
      bits.push_back(v);
    }
  }
  return bits;
}

// Lengths in words either side of one and two blocks and of many; for the
// 32-bit fills the values of as many words and of one more high half (a
// dropped low half), the many blocks with the dropped half alone.
constexpr std::array<std::size_t, 8> word_lengths{0, 1, 311, 312, 313, 624, 1000, 100'000};

template <typename Value>
std::vector<std::size_t> lengths() {
  std::vector<std::size_t> all;
  for (const std::size_t words : word_lengths) {
    if (per_word<Value> == 1 || words != word_lengths.back()) {
      all.push_back(words * per_word<Value>);
    }
    if (per_word<Value> == 2) {
      all.push_back(2 * words + 1);
    }
  }
  return all;
}

template <typename Value>
class mt19937_64_fill_test : public testing::Test {};

using fill_types = testing::Types<std::uint64_t, double, std::uint32_t, float>;
TYPED_TEST_SUITE(mt19937_64_fill_test, fill_types);

TYPED_TEST(mt19937_64_fill_test, fills_give_the_single_draws_from_every_position_at_every_length) {
  using Value = TypeParam;
  for (std::size_t position = 0; position <= block; ++position) {
    const mt19937_64 start = drawn_engine(position);
    for (const std::size_t length : lengths<Value>()) {
      mt19937_64 filled = start;
      mt19937_64 stepped = start;
      std::vector<Value> out(length);
      fill(filled, std::span<Value>(out));
      ASSERT_EQ(bits_of(std::span<const Value>(out)), single_values<Value>(stepped, length))
          << position << " " << length;
      ASSERT_EQ(filled, stepped) << position << " " << length;
      ASSERT_EQ(filled(), stepped()) << position << " " << length;
    }
  }
}

// Every byte offset but the elements' own alignment, from the start of a block
// and within one, through whole blocks and parts; nothing written past the end.
TYPED_TEST(mt19937_64_fill_test, misaligned_arrays_are_written_exactly) {
  using Value = TypeParam;
  for (const std::size_t skipped : {std::size_t{0}, std::size_t{5}}) {
    const mt19937_64 start = drawn_engine(skipped);
    for (const std::size_t length : {std::size_t{3}, 3 * block * per_word<Value> + 5}) {
      mt19937_64 after_singles = start;
      const std::vector<std::uint64_t> singles = single_values<Value>(after_singles, length);
      std::vector<unsigned char> bytes((length + 1) * sizeof(Value));
      for (std::size_t offset = 1; offset < sizeof(Value); ++offset) {
        mt19937_64 e = start;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the misaligned array itself
        fill(e, std::span<Value>(reinterpret_cast<Value*>(bytes.data() + offset), length));
        std::vector<Value> written(length);
        std::memcpy(written.data(), bytes.data() + offset, length * sizeof(Value));
        EXPECT_EQ(bits_of(std::span<const Value>(written)), singles) << offset << " " << length;
        EXPECT_EQ(e, after_singles) << offset << " " << length;
        for (std::size_t b = length * sizeof(Value) + offset; b < bytes.size(); ++b) {
          EXPECT_EQ(bytes[b], 0) << "byte " << b << " past the end, offset " << offset;
        }
        std::fill(bytes.begin(), bytes.end(), 0);
      }
    }
  }
}

TEST(mt19937_64_fill_test, fills_mixed_with_single_draws_continue_one_sequence) {
  mt19937_64 mixed(7U);
  mt19937_64 stepped(7U);
  std::vector<std::uint64_t> found;
  std::vector<std::uint64_t> expected;
  const auto add = [](std::vector<std::uint64_t>& to, const std::vector<std::uint64_t>& bits) {
    to.insert(to.end(), bits.begin(), bits.end());
  };
  for (const std::size_t length : {std::size_t{5}, std::size_t{312}, std::size_t{0}, std::size_t{311},
                                   std::size_t{1000}, std::size_t{1}, std::size_t{625}}) {
    std::vector<std::uint64_t> words(length);
    tessalvorin::fill_words(mixed, std::span<std::uint64_t>(words));
    std::vector<double> doubles(length);
    tessalvorin::fill_doubles(mixed, std::span<double>(doubles));
    std::vector<std::uint32_t> halves(length);
    tessalvorin::fill_words(mixed, std::span<std::uint32_t>(halves));
    std::vector<float> reals(length);
    tessalvorin::fill_reals(mixed, std::span<float>(reals));
    add(found, bits_of(std::span<const std::uint64_t>(words)));
    add(found, bits_of(std::span<const double>(doubles)));
    add(found, bits_of(std::span<const std::uint32_t>(halves)));
    add(found, bits_of(std::span<const float>(reals)));
    found.push_back(mixed());

    add(expected, single_values<std::uint64_t>(stepped, length));
    add(expected, single_values<double>(stepped, length));
    add(expected, single_values<std::uint32_t>(stepped, length));
    add(expected, single_values<float>(stepped, length));
    expected.push_back(stepped());
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(mixed, stepped);
}

// The default engine's first word, 14514284786278117030, in each form.
TEST(mt19937_64_fill_test, the_first_values_of_a_default_engine_are_its_first_words) {
  mt19937_64 e;
  std::array<double, 1> first_double{};
  tessalvorin::fill_doubles(e, first_double);
  EXPECT_EQ(first_double[0], 0x1.92da3239eded5p-1);  // 7087053118299861 x 2^-53
  e.seed();
  std::array<std::uint32_t, 3> halves{};
  tessalvorin::fill_words(e, halves);
  EXPECT_EQ(halves[0], 3379370268U);
  EXPECT_EQ(halves[1], 4143361702U);
  mt19937_64 second;
  static_cast<void>(second());
  EXPECT_EQ(halves[2], static_cast<std::uint32_t>(second() >> 32U));
  EXPECT_EQ(e, second);  // the low half of the second word dropped
  e.seed();
  std::array<float, 2> reals{};
  tessalvorin::fill_reals(e, reals);
  EXPECT_EQ(reals[0], 0x1.92da32p-1F);  // (3379370268 + 0.5) 2^-32, rounded once
  EXPECT_EQ(reals[1], 0x1.eded5ep-1F);  // (4143361702 + 0.5) 2^-32
}

TEST(mt19937_64_fill_test, fills_refuse_an_output_inside_the_engine) {
  mt19937_64 e(3U);
  const mt19937_64 before = e;
  auto* inside = reinterpret_cast<unsigned char*>(&e);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
  expect_check_failure(
      [&] {
        tessalvorin::fill_words(e, std::span<std::uint64_t>(reinterpret_cast<std::uint64_t*>(inside + 8), 2));
      },
      tessalvorin::check::range, "tessalvorin::fill_words range check failed");
  expect_check_failure(
      [&] { tessalvorin::fill_doubles(e, std::span<double>(reinterpret_cast<double*>(inside), 1)); },
      tessalvorin::check::range, "tessalvorin::fill_doubles range check failed");
  expect_check_failure(
      [&] {
        tessalvorin::fill_words(e, std::span<std::uint32_t>(reinterpret_cast<std::uint32_t*>(inside + 4), 3));
      },
      tessalvorin::check::range, "tessalvorin::fill_words range check failed");
  expect_check_failure(
      [&] { tessalvorin::fill_reals(e, std::span<float>(reinterpret_cast<float*>(inside + 12), 1)); },
      tessalvorin::check::range, "tessalvorin::fill_reals range check failed");
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  EXPECT_EQ(e, before);
}

}  // namespace
