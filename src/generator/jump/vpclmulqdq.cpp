// SPDX-License-Identifier: MIT
#include "jump/kernels.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include "jump/sliced.hpp"

#include <immintrin.h>

#include <cstring>

namespace tessalvorin::detail {

namespace {

// Supplies the 256-bit steps of a jump on the bit-sliced sequence. slice_group transposes 32 words
// at a time into rows, one row for each bit position, and multiply_rows multiplies each row
// carry-lessly by the reversed residue. The rows travel between the two in the scratch, so slicing
// has to be finished before the multiplication reads them. Both are handed to the shared driver as
// template arguments or through a steps object, with the number of result words fixed at compile
// time.
constexpr std::size_t group_words = 32;

// Row b, 32-bit piece `piece` := bit b of the 32 words at `words`.
TESSALVORIN_TARGET("avx2")
void slice_group(const std::uint32_t* words, sliced::scratch& s, std::size_t piece) noexcept {
  // Within each 128-bit half, gathers byte 0 of the four words, then byte 1, and so on; the
  // permutation by `lanes` then joins the pieces of both halves.
  const __m256i bytes = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                                         0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m256i lanes = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  __m256i v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 8 * i));
    // 64-bit lane j: byte j of the 8 words, in order.
    v[i] = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(w, bytes), lanes);
  }
  // The unpacks work inside 128-bit halves, so t0 holds byte 0 of words 0 to 15 in its low half
  // and byte 2 of the same words in its high half. That is why selector 0x20 below yields bytes 0
  // and 1, and 0x31 bytes 2 and 3.
  const __m256i t0 = _mm256_unpacklo_epi64(v[0], v[1]);
  const __m256i t1 = _mm256_unpackhi_epi64(v[0], v[1]);
  const __m256i t2 = _mm256_unpacklo_epi64(v[2], v[3]);
  const __m256i t3 = _mm256_unpackhi_epi64(v[2], v[3]);
  // by_byte[j]: byte j of each of the 32 words, in order.
  __m256i by_byte[4]{_mm256_permute2x128_si256(t0, t2, 0x20), _mm256_permute2x128_si256(t1, t3, 0x20),
                     _mm256_permute2x128_si256(t0, t2, 0x31), _mm256_permute2x128_si256(t1, t3, 0x31)};
  for (std::size_t j = 0; j < 4; ++j) {
    __m256i r = by_byte[j];
    // movemask reads the top bit of each byte, so bits come out from 7 down to 0: for j = 2 the
    // first mask goes to row 23, the last to row 16.
    for (std::size_t bit = 8; bit > 0; --bit) {
      const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(r));
      // Copies just four bytes, which leaves the other half of the 64-bit row word intact. On
      // little-endian x86, piece 0 is the low half of row word 0 and piece 1 its high half.
      std::memcpy(reinterpret_cast<char*>(s.row[8 * j + bit - 1].data()) + 4 * piece, &mask, sizeof mask);
      // Doubling each byte shifts it left by one without carrying into its neighbour; AVX2 has no
      // 8-bit shift.
      r = _mm256_add_epi8(r, r);
    }
  }
}

// Lane 0: words p and p + 1 of `row`; lane 1: words p + 4 and p + 5, the same
// place for the next group of 4 multiplier words.
TESSALVORIN_TARGET("avx2") inline __m256i pair_of_groups(const std::uint64_t* row, std::size_t p) noexcept {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + p))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + p + 4)), 1);
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
}

// Two groups of multiplier sums side by side: lane 0 for group 2 q, lane 1 for 2 q + 1.
struct multiplier_table {
  // The 32-byte alignment is required by the aligned loads in multiply_rows; each entry is 32
  // bytes, so all entries keep it.
  alignas(32) std::array<std::array<std::uint64_t, 4>,
                         sliced::karatsuba_products * sliced::multiplier_groups / 2> sums;
};

// Puts each sum in the low half of its 128-bit lane. The multiplications select only that half, so
// the zeros are padding.
void fill_multiplier_table(const residue& reversed, multiplier_table& table) noexcept {
  for (std::size_t q = 0; q < sliced::multiplier_groups / 2; ++q) {
    const auto even = sliced::multiplier_sums(reversed, 2 * q);
    const auto odd = sliced::multiplier_sums(reversed, 2 * q + 1);
    for (std::size_t v = 0; v < sliced::karatsuba_products; ++v) {
      table.sums[q * sliced::karatsuba_products + v] = {even[v], 0, odd[v], 0};
    }
  }
}

// The first `results` words of each result row, from results + 1 partial
// products rounded up to the four each step makes.
template <std::size_t results>
TESSALVORIN_TARGET("avx2,pclmul,vpclmulqdq")
void multiply_rows(const sliced::scratch& s, const residue& reversed, sliced::result_rows& result) noexcept {
  // Result word k also needs the low half of product k + 1, hence results + 1 products, rounded up
  // to a multiple of four: 5 results need 6 products and make 8, 8 results need 9 and make 12.
  constexpr std::size_t products = (results + 4) / 4 * 4;
  static_assert(products <= sliced::partial_products);
  multiplier_table table;
  fill_multiplier_table(reversed, table);
  sliced::row_sums sums;
  for (std::size_t b = 0; b < sliced::rows; ++b) {
    // These sums depend on the row alone, so they are made once here and reused for every k0 and
    // q; the multiplier table serves all rows.
    sliced::sum_row(s.row[b], sums);
    const std::uint64_t* y = s.row[b].data();
    std::array<std::uint64_t, 2 * products> halves{};
    for (std::size_t k0 = 0; k0 < products; k0 += 4) {
      __m256i acc0 = _mm256_setzero_si256();
      __m256i acc1 = _mm256_setzero_si256();
      __m256i acc2 = _mm256_setzero_si256();
      __m256i acc3 = _mm256_setzero_si256();
      for (std::size_t q = 0; q < sliced::multiplier_groups / 2; ++q) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const auto* r = reinterpret_cast<const __m256i*>(table.sums[q * sliced::karatsuba_products].data());
        // Each q covers eight multiplier words, four in each lane. The loads below reach row word
        // p + 7, so the rows and their sums must be readable that far for the last q and k0.
        const std::size_t p = 8 * q + k0;
        const __m256i s21_0 = pair_of_groups(sums.s21.data(), p);
        const __m256i s2_0 = pair_of_groups(sums.s2.data(), p);
        const __m256i s1_2 = pair_of_groups(sums.s1.data(), p + 2);
        const __m256i y_2 = pair_of_groups(y, p + 2);
        const __m256i s21_2 = pair_of_groups(sums.s21.data(), p + 2);
        const __m256i s2_2 = pair_of_groups(sums.s2.data(), p + 2);
        // Selector 0x00 multiplies the table entry by the lower of the two loaded words, 0x10 by
        // the upper one. a0 thus uses word p and a1 word p + 1 in lane 0.
        const __m256i a0 = _mm256_clmulepi64_epi128(_mm256_load_si256(r), s21_0, 0x00);
        const __m256i a1 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 1), s2_0, 0x10);
        const __m256i a2 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 2), s21_0, 0x10);
        const __m256i b0 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 3), s1_2, 0x00);
        const __m256i b1 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 4), y_2, 0x10);
        const __m256i b2 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 5), s1_2, 0x10);
        const __m256i c0 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 6), s21_2, 0x00);
        const __m256i c1 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 7), s2_2, 0x10);
        const __m256i c2 = _mm256_clmulepi64_epi128(_mm256_load_si256(r + 8), s21_2, 0x10);
        // Nine multiplications per group replace the sixteen of a direct 4 by 4 scheme, because
        // products are shared: b1 enters all four accumulators, `top` the first and third,
        // `bottom` the second and fourth.
        const __m256i top = _mm256_xor_si256(b0, b1);
        const __m256i bottom = _mm256_xor_si256(b1, b2);
        acc0 = _mm256_xor_si256(acc0, _mm256_xor_si256(_mm256_xor_si256(a0, a1), top));
        acc1 = _mm256_xor_si256(acc1, _mm256_xor_si256(_mm256_xor_si256(a1, a2), bottom));
        acc2 = _mm256_xor_si256(acc2, _mm256_xor_si256(_mm256_xor_si256(c0, c1), top));
        acc3 = _mm256_xor_si256(acc3, _mm256_xor_si256(_mm256_xor_si256(c1, c2), bottom));
      }
      // The two lanes belong to the same partial product.
      for (const auto& [k, acc] :
           {std::pair{k0, acc0}, std::pair{k0 + 1, acc1}, std::pair{k0 + 2, acc2}, std::pair{k0 + 3, acc3}}) {
        // Addition here is XOR, so the contributions of even and odd groups can be summed
        // separately and folded once, after the loop over q.
        const __m128i sum = _mm_xor_si128(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        halves[2 * k] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(sum));
        halves[2 * k + 1] = static_cast<std::uint64_t>(_mm_extract_epi64(sum, 1));
      }
    }
    for (std::size_t k = 0; k < results; ++k) {
      result[b][k] = sliced::result_word(halves[2 * k], halves[2 * k + 1], halves[2 * k + 2]);
    }
  }
}

}  // namespace

// Pairs the same slicing with a second instantiation of multiply_rows, which differs only in how
// many result words it makes.
const sliced::steps sliced::vpclmulqdq_steps{group_words, slice_group,
                                             multiply_rows<sliced::twister64_result_words>};

// Makes no check of the processor: the caller must already know that AVX2, PCLMULQDQ and
// VPCLMULQDQ are available, or the first such instruction faults.
void jump_block_vpclmulqdq(state_block& block, const residue& g) {
  sliced::jump_block<group_words, slice_group, multiply_rows<sliced::result_words>>(block, g);
}

}  // namespace tessalvorin::detail

#endif
