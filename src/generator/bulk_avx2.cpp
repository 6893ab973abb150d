// The AVX2 fill kernels: eight words at a time in 256-bit registers. Only this
// file's own functions carry the AVX2 target, so that nothing compiled here
// with AVX2 instructions can stand in for code that other files call.

#include "bulk_kernels.hpp"
#include "twist.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <tessalvorin/generator.hpp>

#include <immintrin.h>

#define TESSALVORIN_AVX2 __attribute__((target("avx2")))
// The steps of the kernels, always inlined into them.
#define TESSALVORIN_AVX2_STEP __attribute__((target("avx2"), always_inline)) inline

namespace tessalvorin::detail {

namespace {

constexpr std::size_t words = twist_words;
constexpr std::size_t middle = twist_middle;
constexpr std::size_t lanes = 8;

TESSALVORIN_AVX2_STEP __m256i broadcast(std::uint32_t word) noexcept {
  return _mm256_set1_epi32(static_cast<int>(word));
}

TESSALVORIN_AVX2_STEP __m256i load(const std::uint32_t* at) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

TESSALVORIN_AVX2_STEP void store(std::uint32_t* at, __m256i eight) noexcept {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), eight);
}

// The twist of eight words: the upper bit of `upper` and the lower bits of
// `lower`, shifted right by one, the matrix mixed in where `lower` is odd, and
// `far` mixed in.
TESSALVORIN_AVX2_STEP __m256i twisted8(__m256i far, __m256i upper, __m256i lower) noexcept {
  const __m256i s = _mm256_or_si256(_mm256_and_si256(upper, broadcast(upper_mask)),
                                    _mm256_and_si256(lower, broadcast(lower_mask)));
  // The sign of the lowest bit (0 or 1) carried onto the matrix: 0 or the matrix.
  const __m256i magic = _mm256_sign_epi32(broadcast(twist_matrix), _mm256_and_si256(lower, broadcast(1U)));
  return _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi32(s, 1)), magic);
}

TESSALVORIN_AVX2_STEP __m256i temper8(__m256i y) noexcept {
  y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7), broadcast(0x9D2C5680U)));
  y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15), broadcast(0xEFC60000U)));
  return _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
}

// to_real of eight tempered words, built from their bits in single precision
// (see real_of in bulk_portable.cpp): 1 + (y >> 9) 2^-23, less 1 + 2^-23, plus
// 2^-23 + ((y mod 512) + 0.5) 2^-32, is (y + 0.5) 2^-32 rounded once.
TESSALVORIN_AVX2_STEP __m256 reals8(__m256i y) noexcept {
  const __m256 high = _mm256_castsi256_ps(_mm256_or_si256(_mm256_srli_epi32(y, 9), broadcast(0x3F800000U)));
  const __m256 low = _mm256_castsi256_ps(_mm256_or_si256(
      _mm256_and_si256(_mm256_slli_epi32(y, 14), broadcast(0x007FC000U)), broadcast(0x34002000U)));
  return _mm256_add_ps(_mm256_sub_ps(high, _mm256_set1_ps(1.0F + 0x1p-23F)), low);
}

// Where the new words go, eight at a time.
struct keep_none {
  TESSALVORIN_AVX2_STEP void put8(std::size_t /*at*/, __m256i /*eight*/) const noexcept {}
};

struct keep_words {
  std::uint32_t* out;
  TESSALVORIN_AVX2_STEP void put8(std::size_t at, __m256i eight) const noexcept {
    store(out + at, temper8(eight));
  }
};

struct keep_reals {
  float* out;
  TESSALVORIN_AVX2_STEP void put8(std::size_t at, __m256i eight) const noexcept {
    _mm256_storeu_ps(out + at, reals8(temper8(eight)));
  }
};

// Regenerates words [at, at + 8) from their far words and the words after them.
template <class Keep>
TESSALVORIN_AVX2_STEP void regenerate8(std::uint32_t* block, std::size_t at, __m256i far, __m256i lower,
                                       Keep keep) noexcept {
  const __m256i next = twisted8(far, load(block + at), lower);
  store(block + at, next);
  keep.put8(at, next);
}

// The block in 78 runs of eight words. Eight new words read the eight words
// after them before any is written back, and their far words lie at least 227
// away, so every word read has the value the one-at-a-time regeneration reads.
// Two runs straddle a change of far word: words 224 to 226 mix in the old
// words 621 to 623 and words 227 to 231 the new words 0 to 4; word 623 pairs
// with the new word 0 instead of the word after it.
template <class Keep>
TESSALVORIN_AVX2_STEP void regenerate_with(std::uint32_t* block, Keep keep) noexcept {
  constexpr std::size_t behind = words - middle;  // 227
  constexpr std::size_t straddle = behind - behind % lanes;
  constexpr std::size_t last = words - lanes;
  static_assert(straddle == 224 && last == 616 && last - behind + lanes == middle);
  for (std::size_t j = 0; j < straddle; j += lanes) {
    regenerate8(block, j, load(block + j + middle), load(block + j + 1), keep);
  }
  const __m256i old_far =
      _mm256_permutevar8x32_epi32(load(block + last), _mm256_setr_epi32(5, 6, 7, 0, 0, 0, 0, 0));
  const __m256i new_far = _mm256_permutevar8x32_epi32(load(block), _mm256_setr_epi32(0, 0, 0, 0, 1, 2, 3, 4));
  regenerate8(block, straddle, _mm256_blend_epi32(old_far, new_far, 0xF8), load(block + straddle + 1), keep);
  for (std::size_t j = straddle + lanes; j < last; j += lanes) {
    regenerate8(block, j, load(block + j - behind), load(block + j + 1), keep);
  }
  const __m256i after_last =
      _mm256_permutevar8x32_epi32(load(block + last), _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0));
  const __m256i lower = _mm256_blend_epi32(after_last, broadcast(block[0]), 0x80);
  regenerate8(block, last, load(block + last - behind), lower, keep);
}

TESSALVORIN_AVX2 void regenerate(std::uint32_t* block) noexcept { regenerate_with(block, keep_none{}); }

TESSALVORIN_AVX2 void regenerate_words(std::uint32_t* block, std::uint32_t* out,
                                       std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b) {
    regenerate_with(block, keep_words{out + b * words});
  }
}

TESSALVORIN_AVX2 void regenerate_reals(std::uint32_t* block, float* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b) {
    regenerate_with(block, keep_reals{out + b * words});
  }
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
