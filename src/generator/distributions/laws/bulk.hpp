// SPDX-License-Identifier: MIT
#pragma once

// The shape of a law's values in bulk (generate_random): the words ahead in
// the generator's block tempered into a buffer, a run of values made from
// them by the law's usual draw in a loop without a branch out (which the
// compiler vectorises where the law's arithmetic has 32-bit lanes), noting
// whether the usual draw kept every value;
// then the values up to the first it did not keep are taken, and that one is
// drawn by the law's single draw from the same words. So the values and the
// words taken are those of a loop of single draws.

#include <tessalvorin/generator.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessalvorin::detail {

/// The values a run makes at most (its words lie on the stack).
inline constexpr std::size_t run_values = 128;

/// Fills `out` as a loop of `single(g)` does, value for value, leaving `g` as
/// it leaves it; when a draw throws, `out` holds the values before it, and
/// what the elements from it on hold is unspecified. `run(words, values)`
/// writes `values.size()` values of `words_per_value` tempered words each and
/// returns how many of the first it kept (all where the usual draw kept every
/// one); the values after those are drawn again. A run makes `most_values`
/// at most: fewer where the usual draw often does not keep a value, as the
/// values after it are lost.
template <std::size_t words_per_value, std::size_t most_values = run_values, class Result, class Run,
          class Single>
void fill_by_runs(generator& g, std::span<Result> out, Run run, Single single) {
  std::array<std::uint32_t, most_values * words_per_value> words;
  std::size_t done = 0;
  while (done < out.size()) {
    const auto position = static_cast<std::uint32_t>(g.state.condition);
    const std::size_t ahead = position < static_cast<std::uint32_t>(block_words) ? block_words - position : 0;
    const std::size_t count = std::min({ahead / words_per_value, out.size() - done, most_values});
    if (count == 0) {
      // At the block's end, or a state that cannot draw: the single draw
      // regenerates the block or refuses, as the loop would.
      out[done++] = single(g);
      continue;
    }
    const std::size_t taken = count * words_per_value;
    for (std::size_t i = 0; i < taken; ++i) {
      words[i] = temper(g.state.vector_n[position + i]);
    }
    const std::size_t kept =
        run(std::span<const std::uint32_t>(words.data(), taken), out.subspan(done, count));
    g.state.condition += static_cast<std::int32_t>(kept * words_per_value);
    done += kept;
    if (kept < count) {
      out[done++] = single(g);
    }
  }
}

/// A run's flags, one a value: nonzero where the usual draw did not keep it.
using run_flags = std::array<std::uint8_t, run_values>;

/// How many of a run's `count` values to take: up to the first flagged.
[[nodiscard]] inline std::size_t kept_before_flag(const run_flags& flags, std::size_t count) noexcept {
  std::size_t kept = 0;
  while (kept < count && flags[kept] == 0U) {
    ++kept;
  }
  return kept;
}

}  // namespace tessalvorin::detail
