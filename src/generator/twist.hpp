#pragma once

// The MT19937 regeneration of the state block (Matsumoto and Nishimura, 1998),
// shared by the single draws, the fills and the jumps. Internal: not installed.

#include <tessalvorin/generator.hpp>

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// Words in the state block (n), and the distance to the far word each new
/// word mixes in (m).
inline constexpr std::size_t twist_words = block_words;
inline constexpr std::size_t twist_middle = 397;

inline constexpr std::uint32_t upper_mask = 0x80000000U;
inline constexpr std::uint32_t lower_mask = 0x7FFFFFFFU;
inline constexpr std::uint32_t twist_matrix = 0x9908B0DFU;

/// The twist of one word: the upper bit of `upper` over the lower bits of
/// `lower`, shifted right by one, the matrix mixed in where `lower` is odd (its
/// lowest bit spread over the word by an arithmetic shift), and `far` mixed in;
/// spelt so that the baseline vector code is short.
[[nodiscard]] constexpr std::uint32_t twisted(std::uint32_t far, std::uint32_t upper,
                                              std::uint32_t lower) noexcept {
  const std::uint32_t s = lower ^ ((lower ^ upper) & upper_mask);
  const auto odd = static_cast<std::uint32_t>(static_cast<std::int32_t>(lower << 31U) >> 31U);
  return far ^ (s >> 1U) ^ (odd & twist_matrix);
}

/// Regenerates the block in place, handing each new word to `put` with its
/// index once it is written back. Three plain loops, so that the compiler sees
/// the fixed distances between the words read and written and vectorises the
/// first two.
template <class Put>
void regenerate_with(std::uint32_t* block, Put put) noexcept {
  constexpr std::size_t words = twist_words;
  constexpr std::size_t middle = twist_middle;
  for (std::size_t j = 0; j < words - middle; ++j) {
    block[j] = twisted(block[j + middle], block[j], block[j + 1]);
    put(j, block[j]);
  }
  for (std::size_t j = words - middle; j < words - 1; ++j) {
    block[j] = twisted(block[j + middle - words], block[j], block[j + 1]);
    put(j, block[j]);
  }
  block[words - 1] = twisted(block[middle - 1], block[words - 1], block[0]);
  put(words - 1, block[words - 1]);
}

/// Regenerates the block in place.
inline void regenerate(std::uint32_t* block) noexcept {
  regenerate_with(block, [](std::size_t, std::uint32_t) {});
}

}  // namespace tessalvorin::detail
