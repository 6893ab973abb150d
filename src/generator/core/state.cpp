/*
 * Recognises the state from which the twist yields only zeros; word 0 counts by its top bit alone,
 * since the twist ignores its others.
 */
#include "core/state.hpp"

#include <algorithm>
#include <cstdint>

namespace tessalvorin::detail {

bool is_degenerate(const state_record& state) noexcept {
  constexpr std::uint32_t upper_bit = 0x80000000U;
  const auto& words = state.vector_n;
  return (words[0] & upper_bit) == 0U &&
         std::all_of(words.begin() + 1, words.begin() + block_words, [](std::uint32_t w) { return w == 0U; });
}

}  // namespace tessalvorin::detail
