// SPDX-License-Identifier: MIT
#pragma once

// Where the samplers take their words from, the doubles they make of them, and
// the count of rejections in a row after which a loop checks for the
// degenerate state.

#include <tessalvorin/generator.hpp>
#include <tessalvorin/portable.hpp>

#include "core/state.hpp"
#include "platform/config.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tessalvorin::detail {

/// Two words in the order drawn.
using word_pair = std::pair<std::uint32_t, std::uint32_t>;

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
    state_record& state = g_.state;
    const auto position = static_cast<std::uint32_t>(state.condition);
    if (position < static_cast<std::uint32_t>(block_words - 1)) [[likely]] {
      state.condition += 2;
      return {temper(state.vector_n[position]), temper(state.vector_n[std::size_t{position} + 1U])};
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

/// ((a >> 5) * 2^26 + (b >> 6)) / 2^53 from words a and b: [0, 1), exact.
inline double unit_of(std::uint32_t a, std::uint32_t b) noexcept {
  const std::uint64_t high = a >> 5U;
  const std::uint64_t low = b >> 6U;
  return static_cast<double>(static_cast<std::int64_t>((high << 26U) | low)) * 0x1p-53;
}

/// unit_of the next two words.
template <class Words>
double unit(Words& words) {
  const word_pair p = words.next_pair();
  return unit_of(p.first, p.second);
}

/// 1 - unit(words): (0, 1], exact.
template <class Words>
double open_unit(Words& words) {
  return 1.0 - unit(words);
}

/// Counts a loop's rejections in a row; at every `rejections_between_checks`-th
/// it checks the state and throws on the degenerate one.
class rejection_count {
 public:
  explicit rejection_count(std::string_view place) noexcept : place_(place) {}
  void rejected(const state_record& state) {
    if (++count_ == rejections_between_checks) {
      count_ = 0;
      refuse_degenerate(state, place_);
    }
  }

 private:
  std::string_view place_;
  std::uint32_t count_ = 0;
};

}  // namespace tessalvorin::detail
