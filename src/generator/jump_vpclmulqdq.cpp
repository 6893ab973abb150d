/*
 * Jumps a block of the sequence by a polynomial, using 256-bit carry-less multiplication.
 * slice_sequence generates the words that follow the block and stores them by bit position, 32
 * words per call of slice_group. multiply_rows then multiplies each bit row by the reversed
 * multiplier and keeps the words of the product that form the result, which unslice turns back
 * into ordinary words. The steps share one heap-allocated scratch, which must be sliced completely
 * before the multiplication reads it.
 */
#include "jump_kernels.hpp"

#if defined(TESSALVORIN_CLMUL_KERNELS)

#include "jump_sliced.hpp"

#include <immintrin.h>

#include <cstring>
#include <memory>

namespace tessalvorin::detail {

namespace {

constexpr std::size_t group_words = 32;

// Row b, 32-bit piece `piece` := bit b of the 32 words at `words`.
__attribute__((target("avx2"))) void slice_group(const std::uint32_t* words, sliced::scratch& s,
                                                  std::size_t piece) noexcept {
  // These two tables turn eight words into four 64-bit lanes: the shuffle groups equal byte
  // positions inside each 128-bit half, and the permutation brings matching groups of both halves
  // together.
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
  // Unpacking pairs the lanes of words 0 to 15 and of 16 to 31 separately, with bytes 0 and 1 in
  // the low halves and 2 and 3 in the high halves, so the joins below need one permute for each
  // byte position.
  const __m256i t0 = _mm256_unpacklo_epi64(v[0], v[1]);
  const __m256i t1 = _mm256_unpackhi_epi64(v[0], v[1]);
  const __m256i t2 = _mm256_unpacklo_epi64(v[2], v[3]);
  const __m256i t3 = _mm256_unpackhi_epi64(v[2], v[3]);
  // by_byte[j]: byte j of each of the 32 words, in order.
  __m256i by_byte[4]{_mm256_permute2x128_si256(t0, t2, 0x20), _mm256_permute2x128_si256(t1, t3, 0x20),
                                 _mm256_permute2x128_si256(t0, t2, 0x31), _mm256_permute2x128_si256(t1, t3, 0x31)};
  for (std::size_t j = 0; j < 4; ++j) {
    __m256i r = by_byte[j];
    // Each pass extracts the top bit of all 32 bytes, then doubles the bytes to raise the next
    // bit. Counting down matches this: the first mask belongs to bit 7 of byte j, hence row 8 j +
    // 7.
    for (std::size_t bit = 8; bit > 0; --bit) {
      const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(r));
      std::memcpy(reinterpret_cast<char*>(s.row[8 * j + bit - 1].data()) + 4 * piece, &mask, sizeof mask);
      r = _mm256_add_epi8(r, r);
    }
  }
}

void slice_sequence(const sequence_words& block, sliced::scratch& s) noexcept {
  // The scratch arrives uninitialised and the pieces may end halfway through the last row word, so
  // that word is cleared before slicing.
  for (auto& row : s.row) {
    row.back() = 0;
  }
  // A block of 624 words is 19.5 groups of 32, so two blocks are held at once to give 39 whole
  // groups.
  std::array<std::uint32_t, 2 * sequence_block> pair{};
  std::copy(block.begin(), block.end(), pair.begin());
  next_block(pair.data(), pair.data() + sequence_block);
  constexpr std::size_t groups = pair.size() / group_words;
  for (std::size_t p = 0; p < sliced::blocks / 2; ++p) {
    for (std::size_t group = 0; group < groups; ++group) {
      // Numbering continues across pairs: the first group of pair p = 1 is piece 39, the high half
      // of row word 19.
      slice_group(pair.data() + group * group_words, s, p * groups + group);
    }
    // The order matters: the second block produces the one after it in the first half, and that
    // one then produces its successor in the second half.
    next_block(pair.data() + sequence_block, pair.data());
    next_block(pair.data(), pair.data() + sequence_block);
  }
}

__attribute__((target("avx2,pclmul,vpclmulqdq"))) void multiply_rows(
    const sliced::scratch& s, const residue& reversed,
    std::array<std::array<std::uint64_t, sliced::result_words>, sliced::rows>& result) noexcept {
  // A vector holds two 128-bit partial products. The loops below fill four at a time, so
  // partial_products must be a multiple of 4.
  constexpr std::size_t vectors = sliced::partial_products / 2;
  for (std::size_t b = 0; b < sliced::rows; ++b) {
    // acc[2 i] holds A_(4 i) and A_(4 i + 2); acc[2 i + 1] holds A_(4 i + 1) and A_(4 i + 3).
    __m256i acc[vectors];
    for (__m256i& a : acc) {
      a = _mm256_setzero_si256();
    }
    const std::uint64_t* y = s.row[b].data();
    for (std::size_t a = 0; a < residue_words; ++a) {
      // The multiplier word is copied to both lanes so that it meets two row words in one
      // instruction.
      const __m256i r = _mm256_set1_epi64x(static_cast<long long>(reversed[a]));
      for (std::size_t i = 0; i < vectors; i += 2) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + a + 2 * i));
        // Selector 0x00 uses words 0 and 2 of the load and 0x10 words 1 and 3. For i = 2 the load
        // starts at y[a + 4], so these products go to A_4 and A_6, and the next line's to A_5 and
        // A_7.
        acc[i] = _mm256_xor_si256(acc[i], _mm256_clmulepi64_epi128(r, w, 0x00));
        acc[i + 1] = _mm256_xor_si256(acc[i + 1], _mm256_clmulepi64_epi128(r, w, 0x10));
      }
    }
    std::array<std::uint64_t, 2 * sliced::partial_products> halves{};
    for (std::size_t i = 0; i < vectors; i += 2) {
      std::array<std::uint64_t, 4> even{};
      std::array<std::uint64_t, 4> odd{};
      // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(even.data()), acc[i]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(odd.data()), acc[i + 1]);
      // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
      const std::size_t k = 2 * i;
      // Puts the partial products back in order, low half first: for i = 2, k is 4 and the four
      // copies fill halves[8] to halves[15] with A_4, A_5, A_6 and A_7.
      std::copy(even.begin(), even.begin() + 2, halves.begin() + static_cast<std::ptrdiff_t>(2 * k));
      std::copy(odd.begin(), odd.begin() + 2, halves.begin() + static_cast<std::ptrdiff_t>(2 * (k + 1)));
      std::copy(even.begin() + 2, even.end(), halves.begin() + static_cast<std::ptrdiff_t>(2 * (k + 2)));
      std::copy(odd.begin() + 2, odd.end(), halves.begin() + static_cast<std::ptrdiff_t>(2 * (k + 3)));
    }
    // Word k needs both halves of A_k and the low half of A_(k + 1), so partial_products must
    // exceed result_words.
    for (std::size_t k = 0; k < sliced::result_words; ++k) {
      result[b][k] = sliced::result_word(halves[2 * k], halves[2 * k + 1], halves[2 * k + 2]);
    }
  }
}

}  // namespace

// Needs a processor with AVX2, PCLMULQDQ and VPCLMULQDQ, which the caller must establish. The
// allocation comes before any change to `block`, so a std::bad_alloc leaves it as it was.
void jump_block_vpclmulqdq(sequence_words& block, const residue& g) {
  const auto s = std::make_unique_for_overwrite<sliced::scratch>();
  slice_sequence(block, *s);
  std::array<std::array<std::uint64_t, sliced::result_words>, sliced::rows> result{};
  multiply_rows(*s, sliced::reversed_multiplier(g), result);
  sliced::unslice(result, block);
}

}  // namespace tessalvorin::detail

#endif
