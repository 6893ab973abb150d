// The AVX2 fill kernels: eight words at a time in 256-bit registers. Only this
// file's own functions carry the AVX2 target, so that nothing compiled here
// with AVX2 instructions can stand in for code that other files call.

#include "bulk_kernels.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <tessalvorin/generator.hpp>

#include <immintrin.h>

#define TESSALVORIN_AVX2 __attribute__((target("avx2")))

namespace tessalvorin::detail {

namespace {

constexpr std::size_t words = fill_block_words;
constexpr std::size_t middle = fill_middle;
constexpr std::size_t lanes = 8;
constexpr std::uint32_t upper_mask = 0x80000000U;
constexpr std::uint32_t lower_mask = 0x7FFFFFFFU;
constexpr std::uint32_t twist_matrix = 0x9908B0DFU;

constexpr std::uint32_t twisted(std::uint32_t far, std::uint32_t upper, std::uint32_t lower) noexcept {
  const std::uint32_t s = (upper & upper_mask) | (lower & lower_mask);
  return far ^ (s >> 1U) ^ ((0U - (s & 1U)) & twist_matrix);
}

TESSALVORIN_AVX2 __m256i broadcast(std::uint32_t word) noexcept {
  return _mm256_set1_epi32(static_cast<int>(word));
}

TESSALVORIN_AVX2 __m256i load(const std::uint32_t* at) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));  // NOLINT(*-reinterpret-cast)
}

TESSALVORIN_AVX2 void store(std::uint32_t* at, __m256i eight) noexcept {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), eight);  // NOLINT(*-reinterpret-cast)
}

// The twist of eight words: the upper bit of `upper`, the lower bits of
// `lower`, shifted, the matrix added where `lower` is odd, and `far` mixed in.
TESSALVORIN_AVX2 __m256i twisted8(__m256i far, __m256i upper, __m256i lower) noexcept {
  const __m256i s = _mm256_or_si256(_mm256_and_si256(upper, broadcast(upper_mask)),
                                    _mm256_and_si256(lower, broadcast(lower_mask)));
  const __m256i odd = _mm256_srai_epi32(_mm256_slli_epi32(lower, 31), 31);
  const __m256i magic = _mm256_and_si256(odd, broadcast(twist_matrix));
  return _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi32(s, 1)), magic);
}

TESSALVORIN_AVX2 __m256i temper8(__m256i y) noexcept {
  y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7), broadcast(0x9D2C5680U)));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15), broadcast(0xEFC60000U)));
  return _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
}

// to_real of eight tempered words: the word with its top bit flipped, as a
// signed integer, plus 2^31 + 0.5 is y + 0.5 exactly in double; rounded to
// float and scaled by the power of two 2^-32, it rounds as to_real does.
TESSALVORIN_AVX2 __m256 reals8(__m256i y) noexcept {
  const __m256i below = _mm256_xor_si256(y, broadcast(upper_mask));
  const __m256d offset = _mm256_set1_pd(0x1.000000010p31);
  const __m256d low = _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(below)), offset);
  const __m256d high = _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(below, 1)), offset);
  const __m256 both = _mm256_set_m128(_mm256_cvtpd_ps(high), _mm256_cvtpd_ps(low));
  return _mm256_mul_ps(both, _mm256_set1_ps(0x1p-32F));
}

// Where the new words go, eight or one at a time.
struct keep_none {
  TESSALVORIN_AVX2 void put8(std::size_t /*at*/, __m256i /*eight*/) const noexcept {}
  void put1(std::size_t /*at*/, std::uint32_t /*word*/) const noexcept {}
};

struct keep_words {
  std::uint32_t* out;
  TESSALVORIN_AVX2 void put8(std::size_t at, __m256i eight) const noexcept {
    store(out + at, temper8(eight));
  }
  void put1(std::size_t at, std::uint32_t word) const noexcept { out[at] = temper(word); }
};

struct keep_reals {
  float* out;
  TESSALVORIN_AVX2 void put8(std::size_t at, __m256i eight) const noexcept {
    _mm256_storeu_ps(out + at, reals8(temper8(eight)));
  }
  void put1(std::size_t at, std::uint32_t word) const noexcept { out[at] = to_real(temper(word)); }
};

// Words [from, to) of a regeneration whose far word lies `far` ahead (or, as
// the index wraps modulo 2^64, behind). Eight at a time while eight remain, then one at a time.
// Eight new words read the eight words after them before any is written back,
// and the far words are at least 227 away, so every word read has the value
// the one-at-a-time regeneration would read.
template <class Keep>
TESSALVORIN_AVX2 void regenerate_run(std::uint32_t* block, std::size_t from, std::size_t to, std::size_t far,
                                     const Keep& keep) noexcept {
  std::size_t j = from;
  for (; j + lanes <= to; j += lanes) {
    const __m256i next = twisted8(load(block + (j + far)), load(block + j), load(block + j + 1));
    store(block + j, next);
    keep.put8(j, next);
  }
  for (; j < to; ++j) {
    block[j] = twisted(block[j + far], block[j], block[j + 1]);
    keep.put1(j, block[j]);
  }
}

template <class Keep>
TESSALVORIN_AVX2 void regenerate_with(std::uint32_t* block, const Keep& keep) noexcept {
  regenerate_run(block, 0, words - middle, middle, keep);
  regenerate_run(block, words - middle, words - 1, middle - words, keep);  // wraps: 227 behind
  block[words - 1] = twisted(block[middle - 1], block[words - 1], block[0]);
  keep.put1(words - 1, block[words - 1]);
}

TESSALVORIN_AVX2 void regenerate(std::uint32_t* block) noexcept { regenerate_with(block, keep_none{}); }

TESSALVORIN_AVX2 void regenerate_words(std::uint32_t* block, std::uint32_t* out) noexcept {
  regenerate_with(block, keep_words{out});
}

TESSALVORIN_AVX2 void regenerate_reals(std::uint32_t* block, float* out) noexcept {
  regenerate_with(block, keep_reals{out});
}

TESSALVORIN_AVX2 void temper_words(const std::uint32_t* words_in, std::uint32_t* out,
                                   std::size_t count) noexcept {
  std::size_t j = 0;
  for (; j + lanes <= count; j += lanes) {
    store(out + j, temper8(load(words_in + j)));
  }
  for (; j < count; ++j) {
    out[j] = temper(words_in[j]);
  }
}

TESSALVORIN_AVX2 void temper_reals(const std::uint32_t* words_in, float* out, std::size_t count) noexcept {
  std::size_t j = 0;
  for (; j + lanes <= count; j += lanes) {
    _mm256_storeu_ps(out + j, reals8(temper8(load(words_in + j))));
  }
  for (; j < count; ++j) {
    out[j] = to_real(temper(words_in[j]));
  }
}

constexpr fill_kernels avx2{regenerate, regenerate_words, regenerate_reals, temper_words, temper_reals};

}  // namespace

const fill_kernels& avx2_fill_kernels() noexcept { return avx2; }

}  // namespace tessalvorin::detail

#endif
