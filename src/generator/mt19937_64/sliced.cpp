// SPDX-License-Identifier: MIT
// The 64-bit twister's jumps by the generator's carry-less multiply steps
// (jump/sliced.hpp). Each bit position of the sequence satisfies the
// recurrence of P, so the sequence X(i - 312), X(i - 311), ... is sliced by
// bit position into 64 rows, the low halves of its words into one scratch of
// the generator's 32 rows and the high halves into another, and each scratch
// is multiplied by the reversed g x: row b of the result holds bit b of each
// word of the jumped state.

#include "mt19937_64/polynomial.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include "core/twist_64.hpp"
#include "jump/sliced.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace tessalvorin::detail::twister64 {

namespace {

constexpr std::size_t rows = 2 * sliced::rows;

// The words sliced directly, as whole row words: the state and the words
// after it up to six row words; the rest of each row is extended from them.
constexpr std::size_t window_row_words = 6;
constexpr std::size_t window_words = 64 * window_row_words;
static_assert(window_words >= n + 1 && (sliced::row_words - window_row_words) % 2 == 0);

// The 64 rows: bits 0 to 31 of the words in `low`, 32 to 63 in `high`; and
// the rest of a jump's work, on the heap rather than on the stack.
struct scratch {
  sliced::scratch low;
  sliced::scratch high;
  std::array<std::uint64_t, window_words> window;
  std::array<std::uint32_t, window_words> halves;
  residue reversed;
  sliced::result_rows result;
  state_block unsliced;
};

template <std::size_t b>
TESSALVORIN_ALWAYS_INLINE std::uint64_t* row(scratch& s) noexcept {
  if constexpr (b < sliced::rows) {
    return s.low.row[b].data();
  } else {
    return s.high.row[b - sliced::rows].data();
  }
}

// X(t) = X(t - 156) ^ (Y >> 1) ^ (a where Y is odd), Y the upper 33 bits of
// X(t - 312) over the lower 31 of X(t - 311): bit b of X(t) is bit b of
// X(t - 156), bit b + 1 of X(t - 311) (of X(t - 312) from bit 31 of Y on, none
// for bit 63) and, where bit b of a is set, bit 0 of X(t - 311).
constexpr std::size_t near_distance = n - m;
constexpr std::size_t lower_distance = n - 1;
constexpr std::size_t upper_distance = n;
static_assert(near_distance >= 128 && near_distance % 64 != 0 && lower_distance % 64 != 0 &&
              upper_distance % 64 != 0 && window_words >= upper_distance + 1);

// Bits t to t + 127 of row b, t = 64 w, from the rows and `odd` (bits
// t - 311 to t - 184 of row 0).
template <std::size_t b>
TESSALVORIN_ALWAYS_INLINE void extend_row(scratch& s, std::size_t w, __m128i odd) noexcept {
  const std::size_t t = 64 * w;
  __m128i v = sliced::bits_from(row<b>(s), t - near_distance);
  if constexpr (b + 1 < mt19937_64::mask_bits) {
    v = _mm_xor_si128(v, sliced::bits_from(row<b + 1>(s), t - lower_distance));
  } else if constexpr (b + 1 < rows) {
    v = _mm_xor_si128(v, sliced::bits_from(row<b + 1>(s), t - upper_distance));
  }
  if constexpr (((mt19937_64::xor_mask >> b) & 1U) != 0) {
    v = _mm_xor_si128(v, odd);
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(row<b>(s) + w), v);
}

template <std::size_t... b>
TESSALVORIN_ALWAYS_INLINE void extend_every_row(scratch& s, std::size_t w,
                                                [[maybe_unused]] std::index_sequence<b...> all) noexcept {
  const __m128i odd = sliced::bits_from(row<0>(s), 64 * w - lower_distance);
  (extend_row<b>(s, w, odd), ...);
}

// Each 128 bits of every row depend only on bits at least 156 before them.
void extend_rows(scratch& s) noexcept {
  for (std::size_t w = window_row_words; w < sliced::row_words; w += 2) {
    extend_every_row(s, w, std::make_index_sequence<rows>{});
  }
}

// The window of the sequence from `state` on.
void fill_window(const state_words& state, std::array<std::uint64_t, window_words>& w) noexcept {
  std::copy(state.begin(), state.end(), w.begin());
  for (std::size_t j = n; j < window_words; ++j) {
    w[j] = twisted(w[j - n + m], w[j - n], w[j - n + 1]);
  }
}

// Rows b := bit b of the halves at `shift` of the window's words.
void slice_halves(scratch& s, unsigned shift, const sliced::steps& steps, sliced::scratch& into) noexcept {
  std::transform(s.window.begin(), s.window.end(), s.halves.begin(),
                 [shift](std::uint64_t x) { return static_cast<std::uint32_t>(x >> shift); });
  for (std::size_t piece = 0; piece * steps.group_words < window_words; ++piece) {
    steps.slice_group(s.halves.data() + piece * steps.group_words, into, piece);
  }
}

state_words jumped_by(const state_words& state, const residue& g, const sliced::steps& steps) {
  const auto s = std::make_unique_for_overwrite<scratch>();
  fill_window(state, s->window);
  slice_halves(*s, 0, steps, s->low);
  slice_halves(*s, 32, steps, s->high);
  extend_rows(*s);
  s->reversed = sliced::reversed_multiplier(g);
  state_words jumped{};
  for (const auto& [half, shift] : {std::pair{&s->low, 0U}, std::pair{&s->high, 32U}}) {
    s->result = {};
    steps.multiply_rows(*half, s->reversed, s->result);
    sliced::unslice(s->result, s->unsliced);
    for (std::size_t j = 0; j < n; ++j) {
      jumped[j] |= std::uint64_t{s->unsliced[j]} << shift;
    }
  }
  return jumped;
}

}  // namespace

state_words jumped_pclmulqdq(const state_words& state, const residue& g) {
  return jumped_by(state, g, sliced::pclmulqdq_steps);
}

state_words jumped_vpclmulqdq(const state_words& state, const residue& g) {
  return jumped_by(state, g, sliced::vpclmulqdq_steps);
}

}  // namespace tessalvorin::detail::twister64

#endif
