// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
// The generic fill kernels: plain loops over fixed distances, which the
// compiler vectorises for the baseline instruction set (SSE2 on x86-64). It
// has no kernels for fill_normal's points, which then takes them one pair at a
// time: on this path that is the faster.

#include "core/twist.hpp"
#include "fill/conversion.hpp"
#include "fill/kernels.hpp"

#include <tessalvorin/generator.hpp>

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
  for (std::size_t b = 0; b < blocks; ++b, out += mt19937_parameters::state_size) {
    twist_block_with(block, [out](std::size_t j, std::uint32_t word) { put(out + j, temper(word)); });
  }
}

void twist_reals(std::uint32_t* block, float* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b, out += mt19937_parameters::state_size) {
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
  for (std::size_t b = 0; b < blocks; ++b, out += mt19937_parameters::state_size / 2) {
    twist_block(block);
    temper_doubles(block, out, mt19937_parameters::state_size / 2);
  }
}

}  // namespace

const fill_kernels generic_fill_kernels{
    twist_block,   twist_words,    twist_reals, temper_words, temper_reals,
    twist_doubles, temper_doubles, nullptr,     nullptr,      &generic_twister64_fill_kernels};

}  // namespace tessalvorin::detail
