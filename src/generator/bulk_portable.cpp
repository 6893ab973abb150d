// The portable fill kernels: plain loops over fixed distances, which the
// compiler vectorises for the baseline instruction set (SSE2 on x86-64).

#include "bulk_kernels.hpp"

#include <tessalvorin/generator.hpp>

namespace tessalvorin::detail {

namespace {

constexpr std::size_t words = fill_block_words;
constexpr std::size_t middle = fill_middle;
constexpr std::uint32_t upper_mask = 0x80000000U;
constexpr std::uint32_t lower_mask = 0x7FFFFFFFU;
constexpr std::uint32_t twist_matrix = 0x9908B0DFU;

constexpr std::uint32_t twisted(std::uint32_t far, std::uint32_t upper, std::uint32_t lower) noexcept {
  const std::uint32_t s = (upper & upper_mask) | (lower & lower_mask);
  return far ^ (s >> 1U) ^ ((0U - (s & 1U)) & twist_matrix);
}

// to_real(y), spelt so that it vectorises without an unsigned conversion: the
// word with its top bit flipped is a signed integer 2^31 below it, and adding
// 2^31 + 0.5 back is exact in double. Rounding y + 0.5 to float, then scaling
// by the power of two 2^-32, rounds exactly as rounding the scaled value.
constexpr float real_of(std::uint32_t y) noexcept {
  const auto below = static_cast<std::int32_t>(y ^ upper_mask);
  return static_cast<float>(static_cast<double>(below) + 0x1.000000010p31) * 0x1p-32F;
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

void regenerate_words(std::uint32_t* block, std::uint32_t* out) noexcept {
  regenerate_with(block, [out](std::size_t j, std::uint32_t word) { out[j] = temper(word); });
}

void regenerate_reals(std::uint32_t* block, float* out) noexcept {
  regenerate_with(block, [out](std::size_t j, std::uint32_t word) { out[j] = real_of(temper(word)); });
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
