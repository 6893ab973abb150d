// SPDX-License-Identifier: MIT
#pragma once

// Where the samplers take their words from, the doubles they make of them, and
// the count of rejections in a row after which a loop checks for the
// degenerate state.

#include <tessalvorin/generator.hpp>
#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/portable.hpp>

#include "core/state.hpp"
#include "numerics/bits.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tessalvorin::detail {

/// Two words in the order drawn.
using word_pair = std::pair<std::uint32_t, std::uint32_t>;

/// Takes the next two words into `pair` where both are in the block (neither
/// at its end nor beyond it, where a never-seeded state is); else takes none
/// and returns false.
[[nodiscard]] inline bool take_pair_in_block(state_record& state, word_pair& pair) noexcept {
  const auto position = static_cast<std::uint32_t>(state.condition);
  if (position >= static_cast<std::uint32_t>(block_words - 1)) [[unlikely]] {
    return false;
  }
  state.condition += 2;
  pair = {temper(state.vector_n[position]), temper(state.vector_n[std::size_t{position} + 1U])};
  return true;
}

/// (a >> 5) * 2^26 + (b >> 6) from two words: the 53 bits of a unit, below 2^53.
[[nodiscard]] inline std::uint64_t unit_bits_of(word_pair p) noexcept {
  const std::uint64_t high = p.first >> 5U;
  const std::uint64_t low = p.second >> 6U;
  return (high << 26U) | low;
}

/// unit_bits_of(p) / 2^53: [0, 1), exact.
[[nodiscard]] inline double unit_of(word_pair p) noexcept {
  return static_cast<double>(static_cast<std::int64_t>(unit_bits_of(p))) * 0x1p-53;
}
/// unit_of(a, b) in 32-bit lanes: (a >> 5) and (b >> 6) converted apart
/// (each exact), (a >> 5) 2^26 + (b >> 6) summed exactly below 2^53; the same
/// bits, in a form a loop vectorises without 64-bit conversions.
[[nodiscard]] inline double unit_in_lanes(std::uint32_t a, std::uint32_t b) noexcept {
  const auto high = static_cast<double>(static_cast<std::int32_t>(a >> 5U));
  const auto low = static_cast<double>(static_cast<std::int32_t>(b >> 6U));
  return (high * 0x1p26 + low) * 0x1p-53;
}

/// unit_of the pair of words a and b, in that order.
[[nodiscard]] inline double unit_of(std::uint32_t a, std::uint32_t b) noexcept {
  return unit_of(word_pair{a, b});
}

/// ceil(p 2^53) for 0 <= p <= 1 (or -0), from p's bits: a unit's bits m are
/// below it exactly when m / 2^53 < p.
[[nodiscard]] inline std::uint64_t unit_threshold(double p) noexcept {
  constexpr unsigned fraction_bits = 52;
  constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1U;
  constexpr unsigned half_field = 1022;  // the exponent field of [1/2, 1)
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(p) & magnitude_bits;
  const auto field = static_cast<unsigned>(bits >> fraction_bits);
  const std::uint64_t fraction = bits & fraction_mask;
  if (field == 0U) {
    return fraction != 0U ? 1U : 0U;  // p 2^53 is 0, or in (0, 1)
  }
  // p 2^53 = significand 2^(field - 1022)
  const std::uint64_t significand = fraction | (std::uint64_t{1} << fraction_bits);
  if (field >= half_field) {
    return significand << (field - half_field);
  }
  const unsigned shift = half_field - field;
  if (shift > fraction_bits) {
    return 1U;  // p 2^53 in (0, 1)
  }
  return (significand + ((std::uint64_t{1} << shift) - 1U)) >> shift;
}

/// Words straight from the generator, for the function named `place_name`
/// (the one the caller called, which every refusal names). A generator that
/// cannot draw is refused in that name, where the block is used up or the
/// position is outside it: on the way to regenerating the block, so that the
/// usual draw pays nothing for it.
template <const std::string_view& place_name>
class generator_words {
 public:
  explicit generator_words(generator& g) noexcept : g_(g) {}
  std::uint32_t next() {
    if (static_cast<std::uint32_t>(g_.state.condition) >= static_cast<std::uint32_t>(block_words))
        [[unlikely]] {
      check_drawable(g_.state, place_name);
    }
    return next_word(g_);
  }
  /// As two calls of `next`, with one look at the block when both are in it.
  word_pair next_pair() {
    word_pair pair;
    if (take_pair_in_block(g_.state, pair)) [[likely]] {
      return pair;
    }
    return next_pair_across_blocks();
  }
  [[nodiscard]] const state_record& state() const noexcept { return g_.state; }
  [[nodiscard]] static std::string_view place() noexcept { return place_name; }

 private:
#if defined(__GNUC__) || defined(__clang__)
  [[gnu::noinline]]
#endif
  word_pair
  next_pair_across_blocks() {
    const std::uint32_t first = next();
    return {first, next()};
  }

  generator& g_;
};

/// unit_of the next two words: [0, 1), exact.
template <class Words>
TESSALVORIN_ALWAYS_INLINE double unit(Words& words) {
  return unit_of(words.next_pair());
}

/// 1 - unit(words): (0, 1], exact.
template <class Words>
TESSALVORIN_ALWAYS_INLINE double open_unit(Words& words) {
  return 1.0 - unit(words);
}

/// Words from a foreign generator, by its word rule (generator_words.hpp),
/// for the function named `place_name`: as generator_words, with nothing to
/// check before a draw.
template <const std::string_view& place_name>
class foreign_words {
 public:
  explicit foreign_words(word_source& source) noexcept : source_(source) {}
  std::uint32_t next() { return source_.next(source_); }
  word_pair next_pair() { return source_.next_pair(source_); }
  [[nodiscard]] const word_source& source() const noexcept { return source_; }
  [[nodiscard]] static std::string_view place() noexcept { return place_name; }

 private:
  word_source& source_;
};

/// The words a draw takes from `Source`, the library's generator or a
/// foreign generator's word_source, for the function named `place`.
template <const std::string_view& place, class Source>
using words_on =
    std::conditional_t<std::is_same_v<Source, generator>, generator_words<place>, foreign_words<place>>;

/// Takes the next two words of `g` into `pair` where both are in its block
/// (as take_pair_in_block), or from a foreign generator always.
[[nodiscard]] inline bool take_pair(generator& g, word_pair& pair) noexcept {
  return take_pair_in_block(g.state, pair);
}
[[nodiscard]] inline bool take_pair(word_source& source, word_pair& pair) {
  pair = source.next_pair(source);
  return true;
}

/// What a loop that has rejected `count` times in a row (a multiple of
/// `rejections_between_checks`) checks: that the library's generator is not
/// in the degenerate state, or that a foreign generator's loop has not
/// reached `foreign_rejections_limit`; each throws constraint_error (range)
/// naming `place`.
inline void after_rejections(const state_record& state, std::string_view place, std::uint64_t /*count*/) {
  refuse_degenerate(state, place);
}
inline void after_rejections(const generator& g, std::string_view place, std::uint64_t count) {
  after_rejections(g.state, place, count);
}
inline void after_rejections(const word_source& /*words*/, std::string_view place, std::uint64_t count) {
  if (count >= foreign_rejections_limit) {
    refuse_foreign_rejections(place);
  }
}
template <class Words>
requires requires(const Words& words) { words.state(); }
void after_rejections(const Words& words, std::string_view place, std::uint64_t count) {
  after_rejections(words.state(), place, count);
}
template <const std::string_view& place_name>
void after_rejections(const foreign_words<place_name>& words, std::string_view place, std::uint64_t count) {
  after_rejections(words.source(), place, count);
}

/// Counts a loop's rejections in a row; at every `rejections_between_checks`-th
/// it checks its source of words (after_rejections).
class rejection_count {
 public:
  explicit rejection_count(std::string_view place) noexcept : place_(place) {}
  template <class Source>
  void rejected(const Source& source) {
    if (++count_ == rejections_between_checks) {
      count_ = 0;
      ++checks_;
      after_rejections(source, place_, std::uint64_t{checks_} * rejections_between_checks);
    }
  }

 private:
  std::string_view place_;
  std::uint32_t count_ = 0;
  std::uint32_t checks_ = 0;
};

}  // namespace tessalvorin::detail
