// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
// The AVX2 fill kernels: eight words at a time in 256-bit registers, and
// fill_normal's points four pairs at a time. Only this file's own functions
// carry the AVX2 target, so that nothing compiled here with AVX2 instructions
// can stand in for code that other files call.

#include "core/twist.hpp"
#include "fill/conversion.hpp"
#include "fill/kernels.hpp"
#include "numerics/ziggurat_samplers.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include <tessalvorin/generator.hpp>

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#define TESSALVORIN_AVX2 TESSALVORIN_TARGET("avx2")
// The steps of the kernels, always inlined into them.
#define TESSALVORIN_AVX2_STEP TESSALVORIN_TARGET("avx2") TESSALVORIN_ALWAYS_INLINE

namespace tessalvorin::detail {

namespace avx2 {

namespace {

constexpr std::size_t words = mt19937_parameters::state_size;
constexpr std::size_t middle = mt19937_parameters::shift_size;
// How far back a new word's far word lies, once the first 227 are made.
constexpr std::size_t behind = words - middle;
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

// Runs of eight consecutive words, one per register. The steps below work on
// several runs at once, each instruction written for every run in turn, so
// that the processor always has work that does not wait on the one before.
template <std::size_t count>
struct runs {
  __m256i run[count];
  TESSALVORIN_AVX2_STEP __m256i& operator[](std::size_t r) noexcept { return run[r]; }
  TESSALVORIN_AVX2_STEP const __m256i& operator[](std::size_t r) const noexcept { return run[r]; }
};

// The runs worked in step: four, measured faster than one and two.
constexpr std::size_t in_step = 4;
constexpr std::size_t step_words = in_step * lanes;

TESSALVORIN_AVX2_STEP runs<1> one(__m256i eight) noexcept {
  runs<1> single;
  single[0] = eight;
  return single;
}

// Runs of values, as `runs` of words.
template <std::size_t count>
struct real_runs {
  __m256 run[count];
  TESSALVORIN_AVX2_STEP __m256& operator[](std::size_t r) noexcept { return run[r]; }
  TESSALVORIN_AVX2_STEP const __m256& operator[](std::size_t r) const noexcept { return run[r]; }
};

// The twist of eight words: the upper bit of `upper` and the lower bits of
// `lower`, shifted right by one, the matrix mixed in where `lower` is odd, and
// `far` mixed in.
template <std::size_t count>
TESSALVORIN_AVX2_STEP runs<count> twisted(const runs<count>& far, const runs<count>& upper,
                                          const runs<count>& lower) noexcept {
  runs<count> next;
  for (std::size_t r = 0; r < count; ++r) {
    next[r] = _mm256_or_si256(_mm256_and_si256(upper[r], broadcast(upper_mask)),
                              _mm256_and_si256(lower[r], broadcast(lower_mask)));
  }
  for (std::size_t r = 0; r < count; ++r) {
    next[r] = _mm256_xor_si256(far[r], _mm256_srli_epi32(next[r], 1));
  }
  for (std::size_t r = 0; r < count; ++r) {
    // The sign of the lowest bit (0 or 1) carried onto the matrix: 0 or the matrix.
    next[r] = _mm256_xor_si256(next[r], _mm256_sign_epi32(broadcast(mt19937_parameters::xor_mask),
                                                          _mm256_and_si256(lower[r], broadcast(1U))));
  }
  return next;
}

template <std::size_t count>
TESSALVORIN_AVX2_STEP runs<count> tempered(runs<count> y) noexcept {
  for (std::size_t r = 0; r < count; ++r) {
    // The mask d is all ones for this generator.
    y[r] = _mm256_xor_si256(y[r], _mm256_srli_epi32(y[r], mt19937_parameters::tempering_u));
  }
  for (std::size_t r = 0; r < count; ++r) {
    y[r] = _mm256_xor_si256(y[r], _mm256_and_si256(_mm256_slli_epi32(y[r], mt19937_parameters::tempering_s),
                                                   broadcast(mt19937_parameters::tempering_b)));
  }
  for (std::size_t r = 0; r < count; ++r) {
    y[r] = _mm256_xor_si256(y[r], _mm256_and_si256(_mm256_slli_epi32(y[r], mt19937_parameters::tempering_t),
                                                   broadcast(mt19937_parameters::tempering_c)));
  }
  for (std::size_t r = 0; r < count; ++r) {
    y[r] = _mm256_xor_si256(y[r], _mm256_srli_epi32(y[r], mt19937_parameters::tempering_l));
  }
  return y;
}

// to_real of tempered words, built from their bits in single precision as
// conversion::real_of builds it.
template <std::size_t count>
TESSALVORIN_AVX2_STEP real_runs<count> reals(const runs<count>& y) noexcept {
  real_runs<count> high;
  for (std::size_t r = 0; r < count; ++r) {
    high[r] = _mm256_castsi256_ps(
        _mm256_or_si256(_mm256_srli_epi32(y[r], conversion::high_shift), broadcast(conversion::one_bits)));
  }
  real_runs<count> low;
  for (std::size_t r = 0; r < count; ++r) {
    low[r] = _mm256_castsi256_ps(_mm256_or_si256(
        _mm256_and_si256(_mm256_slli_epi32(y[r], conversion::low_shift), broadcast(conversion::low_mask)),
        broadcast(conversion::low_bits)));
  }
  for (std::size_t r = 0; r < count; ++r) {
    high[r] = _mm256_add_ps(_mm256_sub_ps(high[r], _mm256_set1_ps(conversion::high_offset)), low[r]);
  }
  return high;
}

TESSALVORIN_AVX2_STEP __m256i broadcast64(std::uint64_t word) noexcept {
  return _mm256_set1_epi64x(static_cast<long long>(word));
}

// The doubles of the four pairs of tempered words in eight (words 0 and 1, 2
// and 3, ...), each pair a 64-bit lane, built as conversion::double_of builds them.
TESSALVORIN_AVX2_STEP __m256d doubles(__m256i eight) noexcept {
  const __m256i high = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi64(eight, conversion::pair_high_shift),
                                                        broadcast64(conversion::pair_high_mask)),
                                       broadcast64(conversion::pair_one_bits));
  const __m256i low = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi64(eight, conversion::pair_low_shift),
                                                       broadcast64(conversion::pair_low_mask)),
                                      broadcast64(conversion::pair_low_bits));
  return _mm256_add_pd(_mm256_sub_pd(_mm256_castsi256_pd(high), _mm256_set1_pd(conversion::pair_high_offset)),
                       _mm256_castsi256_pd(low));
}

template <std::size_t count>
TESSALVORIN_AVX2_STEP runs<count> loaded(const std::uint32_t* at) noexcept {
  runs<count> eight;
  for (std::size_t r = 0; r < count; ++r) {
    eight[r] = load(at + r * lanes);
  }
  return eight;
}

template <std::size_t count>
TESSALVORIN_AVX2_STEP void stored(std::uint32_t* at, const runs<count>& eight) noexcept {
  for (std::size_t r = 0; r < count; ++r) {
    store(at + r * lanes, eight[r]);
  }
}

// Where the new words go, `count` runs at a time from word `at` of a block.
struct keep_none {
  template <std::size_t count>
  TESSALVORIN_AVX2_STEP void put(std::size_t /*at*/, const runs<count>& /*eight*/) const noexcept {}
};

// The tempered words, or their values, written to `out` from word `at` on:
// whole runs stored plainly or, where `around_caches`, with non-temporal stores (the runs
// then aligned to 32 bytes), and the first lanes of a run through a mask.
template <bool around_caches>
struct keep_words {
  std::uint32_t* out;
  template <std::size_t count>
  TESSALVORIN_AVX2_STEP void put(std::size_t at, const runs<count>& eight) const noexcept {
    const runs<count> tempered_words = tempered(eight);
    for (std::size_t r = 0; r < count; ++r) {
      if constexpr (around_caches) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out + at + r * lanes), tempered_words[r]);
      } else {
        store(out + at + r * lanes, tempered_words[r]);
      }
    }
  }
  TESSALVORIN_AVX2_STEP void part(std::size_t at, __m256i mask, __m256i eight) const noexcept {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + at), mask, tempered(one(eight))[0]);
  }
};

template <bool around_caches>
struct keep_reals {
  float* out;
  template <std::size_t count>
  TESSALVORIN_AVX2_STEP void put(std::size_t at, const runs<count>& eight) const noexcept {
    const real_runs<count> values = reals(tempered(eight));
    for (std::size_t r = 0; r < count; ++r) {
      if constexpr (around_caches) {
        _mm256_stream_ps(out + at + r * lanes, values[r]);
      } else {
        _mm256_storeu_ps(out + at + r * lanes, values[r]);
      }
    }
  }
  TESSALVORIN_AVX2_STEP void part(std::size_t at, __m256i mask, __m256i eight) const noexcept {
    _mm256_maskstore_ps(out + at, mask, reals(tempered(one(eight)))[0]);
  }
};

// The doubles of the pairs of tempered words, word `at` of the block (always
// even) making double at / 2 of `out`, through the caches.
struct keep_doubles {
  double* out;
  template <std::size_t count>
  TESSALVORIN_AVX2_STEP void put(std::size_t at, const runs<count>& eight) const noexcept {
    const runs<count> tempered_words = tempered(eight);
    for (std::size_t r = 0; r < count; ++r) {
      _mm256_storeu_pd(out + at / 2 + r * lanes / 2, doubles(tempered_words[r]));
    }
  }
};

// Twists words [at, at + 8 count) from their far words and the words after them.
template <std::size_t count, class Keep>
TESSALVORIN_AVX2_STEP void twist_runs(std::uint32_t* block, std::size_t at, const runs<count>& far,
                                      const runs<count>& lower, Keep keep) noexcept {
  const runs<count> next = twisted(far, loaded<count>(block + at), lower);
  stored(block + at, next);
  keep.put(at, next);
}

// The block in 78 runs of eight words, four at a time where they can be. New
// words read the words after them before any is written back, and their far
// words lie at least 227 away, so every word read has the value the
// one-at-a-time regeneration reads. Two runs straddle a change of far word:
// words 224 to 226 mix in the old words 621 to 623 and words 227 to 231 the
// new words 0 to 4; word 623 pairs with the new word 0 instead of the word
// after it.
template <class Keep>
TESSALVORIN_AVX2_STEP void twist_block_with(std::uint32_t* block, Keep keep) noexcept {
  constexpr std::size_t straddle = behind - behind % lanes;
  constexpr std::size_t last = words - lanes;
  static_assert(straddle == 224 && last == 616 && last - behind + lanes == middle);
  static_assert(straddle % step_words == 0 && (last - straddle - lanes) % step_words == 0);
  for (std::size_t j = 0; j < straddle; j += step_words) {
    twist_runs<in_step>(block, j, loaded<in_step>(block + j + middle), loaded<in_step>(block + j + 1), keep);
  }
  const __m256i old_far =
      _mm256_permutevar8x32_epi32(load(block + last), _mm256_setr_epi32(5, 6, 7, 0, 0, 0, 0, 0));
  const __m256i new_far = _mm256_permutevar8x32_epi32(load(block), _mm256_setr_epi32(0, 0, 0, 0, 1, 2, 3, 4));
  twist_runs<1>(block, straddle, one(_mm256_blend_epi32(old_far, new_far, 0xF8)),
                one(load(block + straddle + 1)), keep);
  for (std::size_t j = straddle + lanes; j < last; j += step_words) {
    twist_runs<in_step>(block, j, loaded<in_step>(block + j - behind), loaded<in_step>(block + j + 1), keep);
  }
  const __m256i after_last =
      _mm256_permutevar8x32_epi32(load(block + last), _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0));
  const __m256i lower = _mm256_blend_epi32(after_last, broadcast(block[0]), 0x80);
  twist_runs<1>(block, last, one(load(block + last - behind)), one(lower), keep);
}

TESSALVORIN_AVX2 void twist_block(std::uint32_t* block) noexcept { twist_block_with(block, keep_none{}); }

// Fills of at least this many bytes write around the caches with non-temporal
// stores: an array that large would only evict what the caller works on, and
// whole lines written without being read first halve the traffic to memory.
constexpr std::size_t around_caches_bytes = std::size_t{16} << 20U;

// The smallest page of memory.
constexpr std::size_t page_bytes = 4096;
constexpr std::size_t page_words = page_bytes / sizeof(std::uint32_t);

// The words past the state block, made in a history that runs on rather than
// in place: word k is twisted(x[k - 227], x[k - 624], x[k - 623]) for every k,
// so runs can start wherever the output is aligned. When a window of the
// history is full, its last 624 words move back by the window, which keeps
// where the words lie. Past the window there is room for the runs and the
// part that may follow the last runs made in step.
//
// Where the words lie was measured to matter, by 25 to 60%:
//   - a load whose address matches, in its low 12 bits, that of a store just
//     issued waits for the store (4K aliasing), so each word lies
//     `clear_of_stores` words past the output word made with it, modulo a
//     page: the words read 227, 623 and 624 back stay clear of the output
//     just stored;
//   - the new words are stored to 32-byte boundaries, as the output is.
// The window is a whole number of pages, so both hold from one move to the
// next.
constexpr std::size_t history_window = 4 * page_words;
constexpr std::size_t clear_of_stores = 800;
constexpr std::size_t history_words = page_words + words + lanes + history_window + step_words;
static_assert(history_window >= words && history_window % page_words == 0 &&
              history_window % step_words == 0);
static_assert(clear_of_stores % lanes == 0);

// The next `count` runs of the history at `next`, which then moves past them.
template <std::size_t count>
TESSALVORIN_AVX2_STEP runs<count> made(std::uint32_t*& next) noexcept {
  const runs<count> eight =
      twisted(loaded<count>(next - behind), loaded<count>(next - words), loaded<count>(next - words + 1));
  stored(next, eight);
  next += count * lanes;
  return eight;
}

// The mask of the first `count` lanes, for count up to 8.
TESSALVORIN_AVX2_STEP __m256i first_lanes(std::size_t count) noexcept {
  return _mm256_cmpgt_epi32(broadcast(static_cast<std::uint32_t>(count)),
                            _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Makes `count` new words past `block` and writes them to `out`, which is
// aligned to its 4-byte elements only, and leaves the last 624 in `block`.
// Eight words made past the last one needed, for a part at either end, are
// the first words of the block after: right, and not kept.
// A function of its own, so that only these fills have its history on their
// stack.
template <class Out>
TESSALVORIN_AVX2 TESSALVORIN_NOINLINE void fill_around_caches(std::uint32_t* block, std::size_t count,
                                                              Out out) noexcept {
  const auto out_word = reinterpret_cast<std::uintptr_t>(out.out) / sizeof(std::uint32_t);
  std::size_t at = std::min(count, (lanes - out_word % lanes) % lanes);
  alignas(32) std::uint32_t history[history_words];
  // Output word k is made at start + 624 + k.
  const auto history_word = reinterpret_cast<std::uintptr_t>(history) / sizeof(std::uint32_t);
  std::uint32_t* const start =
      history + (clear_of_stores + page_words - words % page_words + out_word - history_word) % page_words;
  std::memcpy(start, block, sizeof(std::uint32_t) * words);
  std::uint32_t* next = start + words;
  if (at != 0) {
    out.part(0, first_lanes(at), made<1>(next)[0]);
    next -= lanes - at;
  }
  std::uint32_t* const full = next + history_window;
  while (count - at >= step_words) {
    if (next + step_words > full) {
      std::memcpy(next - history_window - words, next - words, sizeof(std::uint32_t) * words);
      next -= history_window;
    }
    // At most a page of output at a time, each begun by a prefetch two pages
    // ahead, so that the translation of the page's address is under way
    // before the stores reach it; none past the end of the output.
    const std::size_t steps =
        std::min({(count - at) / step_words, static_cast<std::size_t>(full - next) / step_words,
                  page_words / step_words});
    if (count - at > 2 * page_words) {
      _mm_prefetch(reinterpret_cast<const char*>(out.out + at + 2 * page_words), _MM_HINT_NTA);
    }
    for (std::size_t step = 0; step < steps; ++step, at += step_words) {
      out.put(at, made<in_step>(next));
    }
  }
  for (; count - at >= lanes; at += lanes) {
    out.put(at, made<1>(next));
  }
  _mm_sfence();
  if (const std::size_t rest = count - at; rest != 0) {
    out.part(at, first_lanes(rest), made<1>(next)[0]);
    next -= lanes - rest;
  }
  std::memcpy(block, next - words, sizeof(std::uint32_t) * words);
}

// `blocks` twists of the block, written to `out` through `Keep`: around the
// caches from 16 MiB on, through them below. An array not aligned to its
// elements never brings its runs to the 32-byte boundaries that non-temporal
// stores need, so it is written through the caches at every length.
template <template <bool> class Keep, class Value>
TESSALVORIN_AVX2_STEP void twist_into(std::uint32_t* block, Value* out, std::size_t blocks) noexcept {
  const bool aligned_to_elements = reinterpret_cast<std::uintptr_t>(out) % sizeof(Value) == 0;
  if (aligned_to_elements && blocks * words * sizeof(Value) >= around_caches_bytes) {
    fill_around_caches(block, blocks * words, Keep<true>{out});
    return;
  }
  for (std::size_t b = 0; b < blocks; ++b) {
    twist_block_with(block, Keep<false>{out + b * words});
  }
}

TESSALVORIN_AVX2 void twist_words(std::uint32_t* block, std::uint32_t* out, std::size_t blocks) noexcept {
  twist_into<keep_words>(block, out, blocks);
}

TESSALVORIN_AVX2 void twist_reals(std::uint32_t* block, float* out, std::size_t blocks) noexcept {
  twist_into<keep_reals>(block, out, blocks);
}

// The `count` words from `words_in` on, tempered and handed to `keep`; the
// last part of a run is read and written through a mask, nothing beyond.
template <class Keep>
TESSALVORIN_AVX2_STEP void temper_with(const std::uint32_t* words_in, std::size_t count, Keep keep) noexcept {
  std::size_t j = 0;
  for (; j + step_words <= count; j += step_words) {
    keep.put(j, loaded<in_step>(words_in + j));
  }
  for (; j + lanes <= count; j += lanes) {
    keep.put(j, loaded<1>(words_in + j));
  }
  if (j < count) {
    const __m256i mask = first_lanes(count - j);
    keep.part(j, mask, _mm256_maskload_epi32(reinterpret_cast<const int*>(words_in + j), mask));
  }
}

TESSALVORIN_AVX2 void temper_words(const std::uint32_t* words_in, std::uint32_t* out,
                                   std::size_t count) noexcept {
  temper_with(words_in, count, keep_words<false>{out});
}

TESSALVORIN_AVX2 void temper_reals(const std::uint32_t* words_in, float* out, std::size_t count) noexcept {
  temper_with(words_in, count, keep_reals<false>{out});
}

TESSALVORIN_AVX2 void twist_doubles(std::uint32_t* block, double* out, std::size_t blocks) noexcept {
  for (std::size_t b = 0; b < blocks; ++b) {
    twist_block_with(block, keep_doubles{out + b * (words / 2)});
  }
}

// The mask of the first `count` 64-bit lanes, for count up to 4.
TESSALVORIN_AVX2_STEP __m256i first_pairs(std::size_t count) noexcept {
  return _mm256_cmpgt_epi64(broadcast64(count), _mm256_setr_epi64x(0, 1, 2, 3));
}

// Whole runs of eight words, four pairs each, then the last pairs read and
// written through masks, nothing beyond.
TESSALVORIN_AVX2 void temper_doubles(const std::uint32_t* words_in, double* out, std::size_t count) noexcept {
  const keep_doubles keep{out};
  const std::size_t word_count = 2 * count;
  std::size_t j = 0;
  for (; j + step_words <= word_count; j += step_words) {
    keep.put(j, loaded<in_step>(words_in + j));
  }
  for (; j + lanes <= word_count; j += lanes) {
    keep.put(j, loaded<1>(words_in + j));
  }
  if (j < word_count) {
    const __m256i pairs = first_pairs((word_count - j) / 2);
    const __m256i eight = _mm256_maskload_epi32(reinterpret_cast<const int*>(words_in + j), pairs);
    _mm256_maskstore_pd(out + j / 2, pairs, doubles(tempered(one(eight))[0]));
  }
}

// fill_normal's points, four pairs of words at a time, each pair a 64-bit lane
// p = b 2^32 + a, as normal_box makes their points: the layer i = a & 0xFF,
// the sign bit 8 of a, and m = (a >> 9) 2^30 + (b >> 2), made a double
// exactly in two parts, each the significand of a double offset by a power of
// two that leaves it exact: (a >> 9) 2^30 as (2^82 + (a >> 9) 2^30) - 2^82 and
// b >> 2 as (2^52 + (b >> 2)) - 2^52; their sum is below 2^53, exact too. The
// value is that double times x[i] 2^-53 (exact), rounded once, as normal_box's
// product, the sign ORed in; the point is inside where m < k[i], compared as
// doubles, both exact.
namespace normal_lanes {

constexpr std::size_t pairs = lanes / 2;
constexpr std::size_t word_bits = 64;
constexpr unsigned low_from_pair = 32U + normal_low_shift;
constexpr unsigned sign_to_top = 63U;
constexpr double high_offset = 0x1p82;  // 2^52 2^30: its significand counts in units of 2^30
constexpr double low_offset = 0x1p52;
static_assert(normal_high_place == 30U && (std::bit_cast<std::uint64_t>(high_offset) & 0xFFFFFFFFU) == 0U);

// Layer i's x[i] 2^-53 and k[i] as a double, side by side, so that one load
// gives both: four loads, two inserts and two unpacks take the place of the
// two gathers, measured slower.
struct alignas(16) layer {
  double edge;
  double bound;
};

constexpr bool bounds_exact_as_doubles() noexcept {
  return std::all_of(normal_ziggurat.k.begin(), normal_ziggurat.k.end(),
                     [](std::uint64_t k) { return k < std::uint64_t{1} << 53U; });
}
static_assert(bounds_exact_as_doubles());

constexpr std::array<layer, ziggurat_layers> layers = [] {
  std::array<layer, ziggurat_layers> made{};
  for (std::size_t i = 0; i < ziggurat_layers; ++i) {
    made[i] = {normal_ziggurat.x[i] * two_to_minus_53, static_cast<double>(normal_ziggurat.k[i])};
  }
  return made;
}();

struct points {
  __m256d value;
  unsigned inside;  // bit j set where pair j's point lies inside its box
};

TESSALVORIN_AVX2_STEP __m128d layer_of(std::uint32_t a) noexcept {
  return _mm_load_pd(&layers[a & layer_mask].edge);
}

// The points of the four pairs from `pair` on.
TESSALVORIN_AVX2_STEP points of(const std::uint32_t* pair) noexcept {
  const __m256i p = load(pair);
  const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(layer_of(pair[0])), layer_of(pair[4]), 1);
  const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(layer_of(pair[2])), layer_of(pair[6]), 1);
  const __m256d edge = _mm256_unpacklo_pd(even, odd);
  const __m256d bound = _mm256_unpackhi_pd(even, odd);
  const __m256d high_offset_v = _mm256_set1_pd(high_offset);
  const __m256d low_offset_v = _mm256_set1_pd(low_offset);
  // a >> 9 in each lane's low half, the offset's bits in its high half.
  const __m256d high = _mm256_castsi256_pd(
      _mm256_blend_epi32(_mm256_srli_epi32(p, normal_high_shift), _mm256_castpd_si256(high_offset_v), 0xAA));
  const __m256d low = _mm256_or_pd(_mm256_castsi256_pd(_mm256_srli_epi64(p, low_from_pair)), low_offset_v);
  const __m256d m = _mm256_add_pd(_mm256_sub_pd(high, high_offset_v), _mm256_sub_pd(low, low_offset_v));
  const __m256i sign = _mm256_slli_epi64(_mm256_srli_epi64(p, normal_sign_bit), sign_to_top);
  const __m256d value = _mm256_or_pd(_mm256_mul_pd(m, edge), _mm256_castsi256_pd(sign));
  return {value, static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(m, bound, _CMP_LT_OQ)))};
}

}  // namespace normal_lanes

// 64 pairs at a time, a word of bits, each eight at a time, then four; the
// last pairs, fewer than four, as the last four of the word's, which repeats
// the values of those before them. Fewer than four in all, one at a time.
// Nothing read or written beyond the pairs.
TESSALVORIN_AVX2 void normal_points(const std::uint32_t* words_in, double* out, std::size_t pairs,
                                    std::uint64_t* outside) noexcept {
  constexpr std::size_t four = normal_lanes::pairs;
  constexpr std::size_t word_bits = normal_lanes::word_bits;
  if (pairs < four) {
    std::uint64_t bits = 0;
    for (std::size_t j = 0; j < pairs; ++j) {
      double value = 0.0;
      const bool inside = normal_box(words_in[2 * j], words_in[2 * j + 1], value);
      bits |= (inside ? std::uint64_t{0} : std::uint64_t{1}) << j;
      out[j] = value;
    }
    outside[0] = bits;
    return;
  }
  for (std::size_t done = 0; done < pairs; done += word_bits) {
    const std::size_t word_pairs = std::min(word_bits, pairs - done);
    std::uint64_t inside = 0;
    std::size_t k = 0;
    for (; k + 2 * four <= word_pairs; k += 2 * four) {
      const normal_lanes::points first = normal_lanes::of(words_in + 2 * (done + k));
      const normal_lanes::points second = normal_lanes::of(words_in + 2 * (done + k + four));
      _mm256_storeu_pd(out + done + k, first.value);
      _mm256_storeu_pd(out + done + k + four, second.value);
      inside |= std::uint64_t{first.inside | (second.inside << four)} << k;
    }
    if (k + four <= word_pairs) {
      const normal_lanes::points points = normal_lanes::of(words_in + 2 * (done + k));
      _mm256_storeu_pd(out + done + k, points.value);
      inside |= std::uint64_t{points.inside} << k;
      k += four;
    }
    if (k < word_pairs) {
      const std::size_t last = done + word_pairs - four;
      const normal_lanes::points points = normal_lanes::of(words_in + 2 * last);
      _mm256_storeu_pd(out + last, points.value);
      inside |= std::uint64_t{points.inside >> (done + k - last)} << k;
    }
    const std::uint64_t present =
        word_pairs == word_bits ? ~std::uint64_t{0} : (std::uint64_t{1} << word_pairs) - 1U;
    outside[done / word_bits] = ~inside & present;
  }
}

// For each pattern of four kept values, the 32-bit halves of those kept, in
// order, for a permute that moves them to the front.
struct alignas(32) keep_order {
  std::int32_t halves[lanes];
};

constexpr std::array<keep_order, 16> keep_orders = [] {
  std::array<keep_order, 16> orders{};
  for (std::size_t pattern = 0; pattern < orders.size(); ++pattern) {
    std::size_t to = 0;
    for (std::size_t lane = 0; lane < 4; ++lane) {
      if (((pattern >> lane) & 1U) != 0U) {
        orders[pattern].halves[2 * to] = static_cast<std::int32_t>(2 * lane);
        orders[pattern].halves[2 * to + 1] = static_cast<std::int32_t>(2 * lane + 1);
        ++to;
      }
    }
  }
  return orders;
}();

// The kept of four values from `from` on, whose pattern is `index` / 32,
// permuted to the front and stored at `to`; returns how many.
TESSALVORIN_AVX2_STEP std::size_t keep_four(double* values, std::size_t from, std::size_t to,
                                            std::uint64_t index) noexcept {
  const __m256i order = _mm256_load_si256(
      reinterpret_cast<const __m256i*>(reinterpret_cast<const char*>(keep_orders.data()) + index));
  const __m256 four = _mm256_castpd_ps(_mm256_loadu_pd(values + from));
  _mm256_storeu_pd(values + to, _mm256_castps_pd(_mm256_permutevar8x32_ps(four, order)));
  return static_cast<std::size_t>(std::popcount(index));
}

// From the block of 32 values holding the first not kept on: 32 at a time,
// their bits shifted so that each four's pattern, masked, is the offset of
// its order; then four at a time, then one at a time. The kept are stored at
// the next place, which never lies past the values read, so that nothing is
// overwritten before it is read.
TESSALVORIN_AVX2 std::size_t keep_values(double* values, std::size_t count,
                                         const std::uint64_t* kept) noexcept {
  constexpr std::size_t word_bits = normal_lanes::word_bits;
  constexpr std::size_t block = 32;
  constexpr unsigned order_shift = 5;  // sizeof(keep_order) == 32
  static_assert(sizeof(keep_order) == std::size_t{1} << order_shift && word_bits % block == 0);
  std::size_t from = 0;
  while (from < count && kept[from / word_bits] == ~std::uint64_t{0}) {
    from += word_bits;
  }
  if (from < count) {
    from += static_cast<std::size_t>(std::countr_one(kept[from / word_bits]));
  }
  if (from >= count) {
    return count;
  }
  from -= from % block;
  std::size_t to = from;
  for (; from + block <= count; from += block) {
    std::uint64_t index = ((kept[from / word_bits] >> (from % word_bits)) & 0xFFFFFFFFU) << order_shift;
    for (std::size_t four = 0; four < block; four += 4, index >>= 4) {
      to += keep_four(values, from + four, to, index & (0xFU << order_shift));
    }
  }
  for (; from + 4 <= count; from += 4) {
    to += keep_four(values, from, to, ((kept[from / word_bits] >> (from % word_bits)) & 0xFU) << order_shift);
  }
  for (; from < count; ++from) {
    values[to] = values[from];
    to += (kept[from / word_bits] >> (from % word_bits)) & 1U;
  }
  return to;
}

}  // namespace

}  // namespace avx2

const fill_kernels avx2_fill_kernels{avx2::twist_block,           avx2::twist_words,   avx2::twist_reals,
                                     avx2::temper_words,          avx2::temper_reals,  avx2::twist_doubles,
                                     avx2::temper_doubles,        avx2::normal_points, avx2::keep_values,
                                     &avx2_twister64_fill_kernels};

}  // namespace tessalvorin::detail

#endif
