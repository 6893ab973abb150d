// SPDX-License-Identifier: MIT
#pragma once

// What the 64-bit twister's fill kernels share: the values that one tempered
// word gives each fill, written one word at a time (the generic kernels, and
// the AVX2 ones for the words left over from their vectors). Internal: not
// installed.

#include <tessalvorin/mt19937_64.hpp>

#include "fill/conversion.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessalvorin::detail::twister64_values {

/// The output need not be aligned to its elements: stored through memcpy,
/// which the compiler makes plain stores.
template <class Value>
void put(Value* at, Value value) noexcept {
  std::memcpy(at, &value, sizeof value);
}

[[nodiscard]] constexpr std::uint32_t high_half(std::uint64_t word) noexcept {
  return static_cast<std::uint32_t>(word >> 32U);
}

[[nodiscard]] constexpr std::uint32_t low_half(std::uint64_t word) noexcept {
  return static_cast<std::uint32_t>(word);
}

/// Values a word gives a fill of `Value`.
template <class Value>
inline constexpr std::size_t per_word = sizeof(Value) == sizeof(std::uint32_t) ? 2 : 1;

/// Writes the values of tempered word `y`, the word at index j of a fill, to `out`.
inline void put_word(std::uint64_t* out, std::size_t j, std::uint64_t y) noexcept { put(out + j, y); }

inline void put_word(double* out, std::size_t j, std::uint64_t y) noexcept {
  put(out + j, conversion::double_of_word(y));
}

inline void put_word(std::uint32_t* out, std::size_t j, std::uint64_t y) noexcept {
  put(out + 2 * j, high_half(y));
  put(out + 2 * j + 1, low_half(y));
}

inline void put_word(float* out, std::size_t j, std::uint64_t y) noexcept {
  put(out + 2 * j, conversion::real_of(high_half(y)));
  put(out + 2 * j + 1, conversion::real_of(low_half(y)));
}

/// Writes the values of the tempered words `words[from .. to)` to `out`, the
/// word at `from` at index `from` of the fill.
template <class Value>
void temper_range(const std::uint64_t* words, Value* out, std::size_t from, std::size_t to) noexcept {
  for (std::size_t j = from; j < to; ++j) {
    put_word(out, j, mt19937_64::temper(words[j]));
  }
}

}  // namespace tessalvorin::detail::twister64_values
