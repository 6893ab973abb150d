// SPDX-License-Identifier: MIT
#include "jump/kernels.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include "jump/sliced.hpp"

#include <immintrin.h>

#include <cstring>

namespace tessalvorin::detail {

namespace {

// Jumps a state block with carry-less multiplies on 128-bit registers. `slice_group` turns 16
// words at a time into bit rows, `multiply_rows` multiplies each row by the reversed multiplier,
// and `sliced::jump_block` takes both as template arguments and runs them in that order. The same
// slicing, with a shorter multiply, is also offered as function pointers for the 64-bit twister.
// The processor must have PCLMULQDQ, SSSE3 and SSE4.1.
constexpr std::size_t group_words = 16;

// Row b, 16-bit piece `piece` := bit b of the 16 words at `words`.
TESSALVORIN_TARGET("ssse3")
void slice_group(const std::uint32_t* words, sliced::scratch& s, std::size_t piece) noexcept {
  const __m128i bytes = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  __m128i v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    v[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 4 * i)), bytes);
  }
  const __m128i t0 = _mm_unpacklo_epi32(v[0], v[1]);
  const __m128i t1 = _mm_unpackhi_epi32(v[0], v[1]);
  const __m128i t2 = _mm_unpacklo_epi32(v[2], v[3]);
  const __m128i t3 = _mm_unpackhi_epi32(v[2], v[3]);
  // by_byte[j]: byte j of each of the 16 words, in order.
  __m128i by_byte[4]{_mm_unpacklo_epi64(t0, t2), _mm_unpackhi_epi64(t0, t2), _mm_unpacklo_epi64(t1, t3),
                     _mm_unpackhi_epi64(t1, t3)};
  for (std::size_t j = 0; j < 4; ++j) {
    __m128i r = by_byte[j];
    for (std::size_t bit = 8; bit > 0; --bit) {
      // The mask takes the top bit of each byte, so bits come out from 7 down to 0, and adding r
      // to itself moves the next one up. With j = 1, bit = 8 and piece = 5, bit 15 of sequence
      // words 80 to 95 lands in bytes 10 and 11 of row 15.
      const auto mask = static_cast<std::uint16_t>(_mm_movemask_epi8(r));
      std::memcpy(reinterpret_cast<char*>(s.row[8 * j + bit - 1].data()) + 2 * piece, &mask, sizeof mask);
      r = _mm_add_epi8(r, r);
    }
  }
}

// The first `results` words of each result row, from results + 1 partial
// products rounded up to the pair each step makes.
template <std::size_t results>
TESSALVORIN_TARGET("pclmul,sse4.1")
void multiply_rows(const sliced::scratch& s, const residue& reversed, sliced::result_rows& result) noexcept {
  // Result word k also needs the low half of product k + 1: 10 results take 12 products, 5 take 6.
  constexpr std::size_t products = (results + 2) / 2 * 2;
  static_assert(products <= sliced::partial_products);
  for (std::size_t b = 0; b < sliced::rows; ++b) {
    __m128i acc[products];
    for (__m128i& a : acc) {
      a = _mm_setzero_si128();
    }
    const std::uint64_t* y = s.row[b].data();
    for (std::size_t a = 0; a < residue_words; ++a) {
      const __m128i r = _mm_set1_epi64x(static_cast<long long>(reversed[a]));
      for (std::size_t k = 0; k < products; k += 2) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + a + k));
        acc[k] = _mm_xor_si128(acc[k], _mm_clmulepi64_si128(r, w, 0x00));
        // Selector 0x10 picks the high half of w, row word a + k + 1, so one load serves two
        // products.
        acc[k + 1] = _mm_xor_si128(acc[k + 1], _mm_clmulepi64_si128(r, w, 0x10));
      }
    }
    for (std::size_t k = 0; k < results; ++k) {
      result[b][k] = sliced::result_word(static_cast<std::uint64_t>(_mm_cvtsi128_si64(acc[k])),
                                         static_cast<std::uint64_t>(_mm_extract_epi64(acc[k], 1)),
                                         static_cast<std::uint64_t>(_mm_cvtsi128_si64(acc[k + 1])));
    }
  }
}

}  // namespace

const sliced::steps sliced::pclmulqdq_steps{group_words, slice_group,
                                            multiply_rows<sliced::twister64_result_words>};

void jump_block_pclmulqdq(state_block& block, const residue& g) {
  // The block is written only after the multiply, so a failed scratch allocation leaves it
  // unchanged.
  sliced::jump_block<group_words, slice_group, multiply_rows<sliced::result_words>>(block, g);
}

}  // namespace tessalvorin::detail

#endif
