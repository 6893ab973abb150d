// The portable fill kernels: plain loops over fixed distances, which the
// compiler vectorises for the baseline instruction set (SSE2 on x86-64).

#include "bulk_kernels.hpp"
#include "twist.hpp"

#include <tessalvorin/generator.hpp>

#include <bit>

namespace tessalvorin::detail {

namespace {

constexpr std::size_t words = twist_words;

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

constexpr fill_kernels portable{detail::regenerate, regenerate_words, regenerate_reals, temper_words,
                                temper_reals};

}  // namespace

const fill_kernels& portable_fill_kernels() noexcept { return portable; }

}  // namespace tessalvorin::detail
