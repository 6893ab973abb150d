// SPDX-License-Identifier: MIT
#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
// The generic fill kernels: plain loops over fixed distances, which the
// compiler vectorises for the baseline instruction set (SSE2 on x86-64), and
// fill_normal's points one pair at a time, its kept values moved down a run
// at a time.

#include "core/twist.hpp"
#include "distributions/ziggurat_samplers.hpp"
#include "fill/conversion.hpp"
#include "fill/kernels.hpp"

#include <tessalvorin/generator.hpp>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessalvorin::detail {

namespace {

using conversion::double_of;
using conversion::pair_of;
using conversion::real_of;

// The output need not be aligned to its elements (an array carved from bytes):
// stored through memcpy, which the compiler makes the same plain stores.
template <class Value>
void put(Value* at, Value value) noexcept {
  std::memcpy(at, &value, sizeof value);
}

void twist_words(std::uint32_t* block, std::uint32_t* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b, out += mt19937::state_size) {
    twist_block_with(block, [out](std::size_t j, std::uint32_t word) { put(out + j, temper(word)); });
  }
}

void twist_reals(std::uint32_t* block, float* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b, out += mt19937::state_size) {
    twist_block_with(block,
                     [out](std::size_t j, std::uint32_t word) { put(out + j, real_of(temper(word))); });
  }
}

void temper_words(const std::uint32_t* words, std::uint32_t* out, std::size_t count) noexcept {
  for (std::size_t j = 0; j < count; ++j) {
    put(out + j, temper(words[j]));
  }
}

void temper_reals(const std::uint32_t* words, float* out, std::size_t count) noexcept {
  for (std::size_t j = 0; j < count; ++j) {
    put(out + j, real_of(temper(words[j])));
  }
}

void temper_doubles(const std::uint32_t* words, double* out, std::size_t count) noexcept {
  for (std::size_t j = 0; j < count; ++j) {
    put(out + j, double_of(pair_of(temper(words[2 * j]), temper(words[2 * j + 1]))));
  }
}

// Twisted, then converted from the block, which is still in the caches.
void twist_doubles(std::uint32_t* block, double* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b, out += mt19937::state_size / 2) {
    twist_block(block);
    temper_doubles(block, out, mt19937::state_size / 2);
  }
}

constexpr std::size_t word_bits = 64;

// A word of bits at a time, held in a register.
void normal_points(const std::uint32_t* words, double* out, std::size_t pairs,
                   std::uint64_t* outside) noexcept {
  for (std::size_t done = 0; done < pairs; done += word_bits) {
    const std::size_t word_pairs = std::min(word_bits, pairs - done);
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < word_pairs; ++k) {
      const std::size_t j = done + k;
      double value = 0.0;
      const bool inside = normal_box(words[2 * j], words[2 * j + 1], value);
      bits |= (inside ? std::uint64_t{0} : std::uint64_t{1}) << k;
      put(out + j, value);
    }
    outside[done / word_bits] = bits;
  }
}

// The runs of kept values between those not kept, each moved down as one.
std::size_t keep_values(double* values, std::size_t count, const std::uint64_t* kept) noexcept {
  std::size_t to = 0;
  std::size_t from = 0;
  for (std::size_t done = 0; done < count; done += word_bits) {
    const std::size_t word_values = std::min(word_bits, count - done);
    std::uint64_t dropped = ~kept[done / word_bits];
    if (word_values < word_bits) {
      dropped &= (std::uint64_t{1} << word_values) - 1U;
    }
    for (; dropped != 0U; dropped &= dropped - 1U) {
      const std::size_t at = done + static_cast<std::size_t>(std::countr_zero(dropped));
      std::memmove(values + to, values + from, (at - from) * sizeof(double));
      to += at - from;
      from = at + 1;
    }
  }
  std::memmove(values + to, values + from, (count - from) * sizeof(double));
  return to + (count - from);
}

}  // namespace

const fill_kernels generic_fill_kernels{twist_block,    twist_words,   twist_reals,
                                        temper_words,   temper_reals,  twist_doubles,
                                        temper_doubles, normal_points, keep_values};

}  // namespace tessalvorin::detail
