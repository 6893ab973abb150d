// The portable fill kernels: plain loops over fixed distances, which the
// compiler vectorises for the baseline instruction set (SSE2 on x86-64).

#include "bulk_kernels.hpp"

#include <tessalvorin/generator.hpp>

#include <bit>

namespace tessalvorin::detail {

namespace {

constexpr std::size_t words = fill_block_words;
constexpr std::size_t middle = fill_middle;
constexpr std::uint32_t upper_mask = 0x80000000U;
constexpr std::uint32_t twist_matrix = 0x9908B0DFU;

// The twist of one word: the upper bit of `upper` over the lower bits of
// `lower`, shifted right by one, the matrix mixed in where `lower` is odd (its
// lowest bit spread over the word by an arithmetic shift), and `far` mixed in;
// spelt so that the baseline vector code is short.
constexpr std::uint32_t twisted(std::uint32_t far, std::uint32_t upper, std::uint32_t lower) noexcept {
  const std::uint32_t s = lower ^ ((lower ^ upper) & upper_mask);
  const auto odd = static_cast<std::uint32_t>(static_cast<std::int32_t>(lower << 31U) >> 31U);
  return far ^ (s >> 1U) ^ (odd & twist_matrix);
}

// to_real(y) in single precision, from the word's bits, so that it vectorises
// with integer and float operations alone. With k = y >> 9 and r = y mod 512:
//   high = 1 + k 2^-23            (k as the significand of a float in [1, 2))
//   low  = 2^-23 + (r + 0.5) 2^-32 (r and a half unit as the significand below 2^-22)
// high - (1 + 2^-23) = (k - 1) 2^-23 is exact, and adding low gives
// (y + 0.5) 2^-32 rounded once, as to_real rounds it. The walk over every word
// in the tests holds this to to_real.
constexpr float real_of(std::uint32_t y) noexcept {
  const auto high = std::bit_cast<float>((y >> 9U) | 0x3F800000U);
  const auto low = std::bit_cast<float>(((y << 14U) & 0x007FC000U) | 0x34002000U);
  return (high - (1.0F + 0x1p-23F)) + low;
}

// The new words in order, each handed to `put` with its index once written
// back; the two loops over fixed distances vectorise.
template <class Put>
void regenerate_with(std::uint32_t* block, Put put) noexcept {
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

void regenerate(std::uint32_t* block) noexcept {
  regenerate_with(block, [](std::size_t, std::uint32_t) {});
}

void regenerate_words(std::uint32_t* block, std::uint32_t* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b, out += words) {
    regenerate_with(block, [out](std::size_t j, std::uint32_t word) { out[j] = temper(word); });
  }
}

void regenerate_reals(std::uint32_t* block, float* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b, out += words) {
    regenerate_with(block, [out](std::size_t j, std::uint32_t word) { out[j] = real_of(temper(word)); });
  }
}

void temper_words(const std::uint32_t* words_in, std::uint32_t* out, std::size_t count) noexcept {
  for (std::size_t j = 0; j < count; ++j) {
    out[j] = temper(words_in[j]);
  }
}

void temper_reals(const std::uint32_t* words_in, float* out, std::size_t count) noexcept {
  for (std::size_t j = 0; j < count; ++j) {
    out[j] = real_of(temper(words_in[j]));
  }
}

constexpr fill_kernels portable{regenerate, regenerate_words, regenerate_reals, temper_words, temper_reals};

}  // namespace

const fill_kernels& portable_fill_kernels() noexcept { return portable; }

}  // namespace tessalvorin::detail
