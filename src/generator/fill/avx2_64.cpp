// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
// The 64-bit twister's AVX2 fill kernels: four words at a time in 256-bit
// registers, each new group of words tempered and converted as it is made.
// Only this file's own functions carry the AVX2 target.

#include "core/twist_64.hpp"
#include "fill/conversion.hpp"
#include "fill/kernels.hpp"
#include "fill/twister64.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#define TESSALVORIN_AVX2 TESSALVORIN_TARGET("avx2")
#define TESSALVORIN_AVX2_STEP TESSALVORIN_TARGET("avx2") TESSALVORIN_ALWAYS_INLINE

namespace tessalvorin::detail {

namespace avx2_64 {

namespace {

using twister64::m;
using twister64::n;
constexpr std::size_t lanes = 4;

// NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
TESSALVORIN_AVX2_STEP __m256i load(const std::uint64_t* at) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

TESSALVORIN_AVX2_STEP void store(void* at, __m256i four) noexcept {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), four);
}
// NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)

TESSALVORIN_AVX2_STEP __m256i broadcast(std::uint64_t word) noexcept {
  return _mm256_set1_epi64x(static_cast<long long>(word));
}

// twister64::twisted, lane by lane.
TESSALVORIN_AVX2_STEP __m256i twisted(__m256i far, __m256i upper, __m256i lower) noexcept {
  const __m256i y = _mm256_or_si256(_mm256_and_si256(upper, broadcast(twister64::upper_mask)),
                                    _mm256_and_si256(lower, broadcast(twister64::lower_mask)));
  const __m256i odd = _mm256_sub_epi64(_mm256_setzero_si256(), _mm256_and_si256(y, broadcast(1)));
  return _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi64(y, 1)),
                          _mm256_and_si256(odd, broadcast(mt19937_64::xor_mask)));
}

// mt19937_64::temper, lane by lane.
TESSALVORIN_AVX2_STEP __m256i tempered(__m256i y) noexcept {
  y = _mm256_xor_si256(
      y, _mm256_and_si256(_mm256_srli_epi64(y, mt19937_64::tempering_u), broadcast(mt19937_64::tempering_d)));
  y = _mm256_xor_si256(
      y, _mm256_and_si256(_mm256_slli_epi64(y, mt19937_64::tempering_s), broadcast(mt19937_64::tempering_b)));
  y = _mm256_xor_si256(
      y, _mm256_and_si256(_mm256_slli_epi64(y, mt19937_64::tempering_t), broadcast(mt19937_64::tempering_c)));
  return _mm256_xor_si256(y, _mm256_srli_epi64(y, mt19937_64::tempering_l));
}

// The halves of four words in fill order, high before low: each word's two
// 32-bit lanes swapped.
TESSALVORIN_AVX2_STEP __m256i halves(__m256i y) noexcept { return _mm256_shuffle_epi32(y, 0xB1); }

// conversion::real_of, lane by lane.
TESSALVORIN_AVX2_STEP __m256 reals(__m256i y) noexcept {
  const __m256 high =
      _mm256_castsi256_ps(_mm256_or_si256(_mm256_srli_epi32(y, conversion::high_shift),
                                          _mm256_set1_epi32(static_cast<int>(conversion::one_bits))));
  const __m256 low = _mm256_castsi256_ps(
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi32(y, conversion::low_shift),
                                       _mm256_set1_epi32(static_cast<int>(conversion::low_mask))),
                      _mm256_set1_epi32(static_cast<int>(conversion::low_bits))));
  return _mm256_add_ps(_mm256_sub_ps(high, _mm256_set1_ps(conversion::high_offset)), low);
}

// conversion::double_of_word, lane by lane.
TESSALVORIN_AVX2_STEP __m256d doubles(__m256i y) noexcept {
  const __m256i upper = _mm256_srli_epi64(y, conversion::word_double_shift);
  const __m256i pattern = _mm256_castpd_si256(_mm256_set1_pd(conversion::two_52));
  const __m256i low = _mm256_or_si256(_mm256_and_si256(upper, broadcast(conversion::below_2_52)), pattern);
  const __m256i top =
      _mm256_and_si256(_mm256_sub_epi64(_mm256_setzero_si256(), _mm256_srli_epi64(upper, 52)), pattern);
  const __m256d whole = _mm256_add_pd(
      _mm256_sub_pd(_mm256_castsi256_pd(low), _mm256_set1_pd(conversion::two_52)), _mm256_castsi256_pd(top));
  return _mm256_mul_pd(whole, _mm256_set1_pd(conversion::unit_53));
}

// Writes the values of four tempered words, the words at j .. j + 3 of a fill.
TESSALVORIN_AVX2_STEP void put_four(std::uint64_t* out, std::size_t j, __m256i y) noexcept {
  store(out + j, y);
}

TESSALVORIN_AVX2_STEP void put_four(double* out, std::size_t j, __m256i y) noexcept {
  _mm256_storeu_pd(out + j, doubles(y));
}

TESSALVORIN_AVX2_STEP void put_four(std::uint32_t* out, std::size_t j, __m256i y) noexcept {
  store(out + 2 * j, halves(y));
}

TESSALVORIN_AVX2_STEP void put_four(float* out, std::size_t j, __m256i y) noexcept {
  _mm256_storeu_ps(out + 2 * j, reals(halves(y)));
}

template <class Value>
TESSALVORIN_AVX2 void temper_into(const std::uint64_t* words, Value* out, std::size_t count) noexcept {
  std::size_t j = 0;
  for (; j + lanes <= count; j += lanes) {
    put_four(out, j, tempered(load(words + j)));
  }
  twister64_values::temper_range(words, out, j, count);
}

// Makes words j .. j + 3 of `to` from `far` (to or from, shifted), and writes their values.
template <class Value>
TESSALVORIN_AVX2_STEP void twist_four(const std::uint64_t* far, const std::uint64_t* from, std::uint64_t* to,
                                      Value* out, std::size_t j) noexcept {
  const __m256i x = twisted(load(far), load(from + j), load(from + j + 1));
  store(to + j, x);
  put_four(out, j, tempered(x));
}

// The first n - m words mix in words of `from`, the rest words just made in
// `to`, at least m back: four at a time up to the last four, which read the
// first word made.
template <class Value>
TESSALVORIN_AVX2 void twist_into(const std::uint64_t* from, std::uint64_t* to, Value* out) noexcept {
  static_assert((n - m) % lanes == 0 && m >= lanes);
  std::size_t j = 0;
  for (; j < n - m; j += lanes) {
    twist_four(from + j + m, from, to, out, j);
  }
  for (; j + lanes < n; j += lanes) {
    twist_four(to + j + m - n, from, to, out, j);
  }
  const std::size_t rest = j;
  for (; j < n - 1; ++j) {
    to[j] = twister64::twisted(to[j + m - n], from[j], from[j + 1]);
  }
  to[n - 1] = twister64::twisted(to[m - 1], from[n - 1], to[0]);
  twister64_values::temper_range(to, out, rest, n);
}

}  // namespace

}  // namespace avx2_64

const twister64_fill_kernels avx2_twister64_fill_kernels{
    avx2_64::twist_into<std::uint64_t>,  avx2_64::twist_into<double>,
    avx2_64::twist_into<std::uint32_t>,  avx2_64::twist_into<float>,
    avx2_64::temper_into<std::uint64_t>, avx2_64::temper_into<double>,
    avx2_64::temper_into<std::uint32_t>, avx2_64::temper_into<float>};

}  // namespace tessalvorin::detail

#endif
