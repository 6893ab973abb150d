// SPDX-License-Identifier: MIT
#pragma once

// Distributions whose values are the same to the bit on every processor,
// compiler, standard library and set of build flags: each value depends only on
// the generator's words and the arguments.
//
//   tessalvorin::generator g(5489);
//   double z = tessalvorin::normal(g);                // standard normal
//   double t = tessalvorin::exponential(g, 2.0);      // rate 2
//   std::uint64_t n = tessalvorin::poisson(g, 3.5);   // a count
//
// How: the arithmetic is compiled in the library (so a caller's -ffast-math or
// -march does not reach it), without contraction into fused multiply-add and
// with SSE2 arithmetic on 32-bit x86; it uses only IEEE +, -, *, / and sqrt in
// the order written below, and the library's own e^x and ln x (never the C
// library's). The usual draws of `uniform_real` and `bernoulli` are inlined
// into the caller, each operation behind a barrier that no flag reaches
// through (x87 callers keep the library's call); they give the same bits.
// Subnormals are kept even in a process that flushes them (as
// programs linked with -ffast-math do). Every function returns under every
// rounding mode; `gamma`, `poisson`, `bernoulli` and `discrete` give the same
// values under all of them, the others may differ in a last bit where the
// caller rounds other than to nearest. Valid arguments raise no
// divide-by-zero, invalid or overflow exception. docs/distributions.md gives
// the whole account. The words each function draws, and how it splits them,
// are part of its contract and are written out below; "u = unit(a, b)" means
// the double ((a >> 5) * 2^26 + (b >> 6)) / 2^53 in [0, 1) from the next two
// words a, b (as `next_double`), and "open(a, b)" means 1 - unit(a, b), in (0, 1].
//
// Failures: a bad parameter raises constraint_error (range) before anything is
// drawn, so the generator is unchanged; its text names the function, the
// parameter, its value and the condition, e.g.
// "tessalvorin::poisson: mean 1e+20 is above the largest mean, 2^44". Drawing
// from a generator that cannot draw raises as `next_word` does, naming the
// function called (PROBLEME when never seeded, before the first word). A
// rejection loop that has rejected 64 times in a row checks whether the state
// is the degenerate all-zero one (caller-written zeros in vector_n, from which
// only zero words come) and raises constraint_error (range) if so; for every
// other state the check changes nothing.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/portable.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tessalvorin {

namespace detail {

/// Whether this caller's own double arithmetic is IEEE double in registers the
/// barrier below can name (SSE2 on x86, the FP/SIMD registers on aarch64 and
/// s390x), so that a draw can be inlined into it and give the library's bits.
/// Elsewhere (x87 arithmetic above all, which rounds twice) the draws are the
/// library's calls.
#if (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__SSE2_MATH__) || defined(__x86_64__) || defined(__aarch64__) || defined(__s390x__))
#define TESSALVORIN_INLINE_DRAWS 1
#else
#define TESSALVORIN_INLINE_DRAWS 0
#endif

/// x in a register the compiler cannot see into, so that each operation is
/// done where it is written, as written: none merged into a fused
/// multiply-add, reassociated by -ffast-math, folded at compile time, or moved
/// across a change of the floating-point environment.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE double unknown(double x) noexcept {
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__SSE2__) || defined(__x86_64__))
  __asm__ __volatile__("" : "+x"(x));
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
  __asm__ __volatile__("" : "+w"(x));
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__s390x__)
  __asm__ __volatile__("" : "+f"(x));
#elif defined(__GNUC__) || defined(__clang__)
  __asm__ __volatile__("" : "+m"(x));
#endif
  return x;
}

/// Whether the rounding is to nearest, told by arithmetic the compiler cannot
/// fold: 1 + 3/4 ulp rounds to 1 + ulp to nearest and upward, to 1 downward
/// and toward zero, and less 3/4 ulp that is 1 to nearest only (1 + ulp
/// upward, 1 - ulp downward, 1 - ulp/2 toward zero). No subnormal takes part,
/// so that a flush changes nothing and costs nothing. Raises only the inexact
/// flag.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool rounds_to_nearest() noexcept {
  const double three_quarter_ulp = unknown(0x1.8p-53);
  const double back = unknown(unknown(1.0) + three_quarter_ulp) - three_quarter_ulp;
  return std::bit_cast<std::uint64_t>(back) == 0x3FF0000000000000U;
}

/// The 53 bits ((a >> 5) 2^26 + (b >> 6)) of the unit of the two words at
/// `position` and the next in the block.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE std::uint64_t unit_bits_at(const state_record& state,
                                                                   std::uint32_t position) noexcept {
  const std::uint64_t high = temper(state.vector_n[position]) >> 5U;
  const std::uint64_t low = temper(state.vector_n[std::size_t{position} + 1U]) >> 6U;
  return (high << 26U) | low;
}

/// Where the next two words both lie in the block, the position of the first.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool pair_in_block(const state_record& state,
                                                           std::uint32_t& position) noexcept {
  position = static_cast<std::uint32_t>(state.condition);
  return position < static_cast<std::uint32_t>(block_words - 1);
}

/// Whether a < b are bounds of uniform_real's usual draw, by their bits: both
/// zero or normal with magnitude below 2^1022 (so b - a is finite and neither
/// is what denormals-are-zero reads as 0), and a < b.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool usual_uniform_bounds(double a, double b) noexcept {
  constexpr std::uint64_t magnitude = 0x7FFFFFFFFFFFFFFFU;
  constexpr std::uint64_t least_normal = 0x0010000000000000U;
  constexpr std::uint64_t limit = 0x7FD0000000000000U;  // 2^1022
  const auto usual = [](double x) {
    const std::uint64_t m = std::bit_cast<std::uint64_t>(x) & magnitude;
    return m - least_normal < limit - least_normal || m == 0U;
  };
  return usual(a) && usual(b) && unknown(a) < unknown(b);
}

/// a + (b - a) u for u the unit of the next pair of words in the block, each
/// operation as the library does it: true with the value in `x` and the pair
/// taken where no step met a zero or subnormal (what a flush may have made)
/// and x < b; else false, with `g` unchanged, for the library's call to do it
/// all again from the same words. For usual_uniform_bounds only.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool uniform_real_in_block(generator& g, double a, double b,
                                                                   double& x) noexcept {
  constexpr std::uint64_t exponent = 0x7FF0000000000000U;
  std::uint32_t position = 0;
  if (!pair_in_block(g.state, position)) [[unlikely]] {
    return false;
  }
  const auto bits = unit_bits_at(g.state, position);
  const double u = unknown(unknown(static_cast<double>(static_cast<std::int64_t>(bits))) * 0x1p-53);
  const double width = unknown(unknown(b) - a);
  const double offset = unknown(width * u);
  const double value = unknown(a + offset);
  const auto met_subnormal = [&](double y) { return (std::bit_cast<std::uint64_t>(y) & exponent) == 0U; };
  if (met_subnormal(width) || met_subnormal(offset) || met_subnormal(value) || !(value < b)) [[unlikely]] {
    return false;
  }
  g.state.condition += 2;
  x = value;
  return true;
}

}  // namespace detail

namespace detail::outlined {
/// uniform_real and bernoulli as the library compiles them: the whole of each,
/// where the inline draw below hands on.
[[nodiscard]] TESSALVORIN_API double uniform_real(generator& g, double a, double b);
[[nodiscard]] TESSALVORIN_API bool bernoulli(generator& g, double p);
}  // namespace detail::outlined

/// A double in [a, b), never b, for finite a < b (also where b - a overflows).
/// Draws u = unit(a, b); x = a + (b - a) u, or where b - a overflows
/// x = 2 (a/2 + (b/2 - a/2) u); if x >= b (rounding), draws again. x >= a always.
/// Throws constraint_error (range) unless a and b are finite and a < b.
/// The usual draw (bounds of magnitude below 2^1022, not subnormal; both words
/// in the block; no step meeting a subnormal) is inlined into the caller, with
/// the library's bits in every caller; the rest is a call into the library.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE double uniform_real(generator& g, double a, double b) {
#if TESSALVORIN_INLINE_DRAWS
  double x = 0.0;
  if (detail::usual_uniform_bounds(a, b) && detail::uniform_real_in_block(g, a, b, x)) [[likely]] {
    return x;
  }
#endif
  return detail::outlined::uniform_real(g, a, b);
}

/// A standard normal value, by a 256-layer ziggurat (tables in
/// src/generator/numerics/ziggurat_tables.hpp: r = 3.6541528853610084,
/// layer area v; x[i], f[i] = exp(-x[i]^2/2) and k[i] = floor(2^53 x[i+1]/x[i])).
/// Each attempt draws words a, b: layer i = a & 0xFF, sign = bit 8 of a,
/// m = (a >> 9) * 2^30 + (b >> 2) (53 bits), x = (m / 2^53) x[i].
///  - m < k[i]: returns x, negated when the sign bit is 1.
///  - i = 0: the tail: repeatedly e1 = -ln(open) / r, e2 = -ln(open) (four words)
///    until e2 + e2 >= e1 * e1; returns r + e1, signed.
///  - otherwise the wedge: u = unit (two words), y = f[i] + u (f[i+1] - f[i]);
///    returns signed x if y < e^(-0.5 x x) (computed as (-0.5 * x) * x), else a
///    new attempt.
/// May return -0.0. Throws as `next_word`.
[[nodiscard]] TESSALVORIN_API double normal(generator& g);

/// mean + stddev * normal(g), always finite. Throws constraint_error (range)
/// unless mean and stddev are finite, stddev >= 0, |mean| < 2^1023 and
/// stddev < 2^1019 (the bounds that keep every value finite: |normal(g)| < 13.72).
[[nodiscard]] TESSALVORIN_API double normal(generator& g, double mean, double stddev);

/// The values of out.size() calls of normal(g), in order, leaving g as those
/// calls would; faster: the words come from `fill_words` in blocks, never more
/// than the values still to be made need. Throws as `fill_words`.
TESSALVORIN_API void fill_normal(generator& g, std::span<double> out);

/// A standard exponential value (rate 1), by a 256-layer ziggurat for e^-x
/// (r = 7.697117470131049). Each attempt draws a, b: layer i = a & 0xFF,
/// m = (a >> 8) * 2^29 + (b >> 3) (53 bits), x = (m / 2^53) x[i].
///  - m < k[i]: returns s + x, where s (initially 0) counts the tails passed;
///  - i = 0: s = s + r and a new attempt (the tail is the same law shifted);
///  - otherwise u = unit, y = f[i] + u (f[i+1] - f[i]); returns s + x if
///    y < e^(-x), else a new attempt.
/// Throws as `next_word`.
[[nodiscard]] TESSALVORIN_API double exponential(generator& g);

/// exponential(g) / rate. Throws constraint_error (range) unless rate is finite
/// and at least 2^-1000 (below, values would overflow to infinity).
[[nodiscard]] TESSALVORIN_API double exponential(generator& g, double rate);

/// u < p with u = unit (always two words): true with probability p rounded up
/// to a multiple of 2^-53. Throws constraint_error (range) unless 0 <= p <= 1.
/// For a normal p with both words in the block, inlined into the caller: u and
/// the comparison are exact, so every caller's arithmetic gives the same answer.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool bernoulli(generator& g, double p) {
  constexpr std::uint64_t least_normal = 0x0010000000000000U;
  constexpr std::uint64_t one = 0x3FF0000000000000U;
  std::uint32_t position = 0;
  if (std::bit_cast<std::uint64_t>(p) - least_normal <= one - least_normal &&
      detail::pair_in_block(g.state, position)) [[likely]] {
    const auto bits = detail::unit_bits_at(g.state, position);
    g.state.condition += 2;
    return static_cast<double>(static_cast<std::int64_t>(bits)) * 0x1p-53 < p;
  }
  return detail::outlined::bernoulli(g, p);
}

/// A gamma value of the given shape and scale (mean shape * scale), by
/// Marsaglia and Tsang's method. For shape >= 1: d = shape - 1/3,
/// c = 1 / sqrt(9 d); each attempt takes z = normal(g) (its words as above) and
/// v = 1 + c z; if v <= 0 a new attempt; else v = v v v (as (v * v) * v),
/// u = open (two words); accepts when u < 1 - 0.0331 (z z)(z z) or
/// ln u < 0.5 z z + d (1 - v + ln v), returning (d v) scale. For shape < 1:
/// y = gamma(shape + 1) by the above, then u = open and the result is
/// (y e^(ln u / shape)) scale (for shape below 2^-1017, where ln u / shape
/// could overflow, e^(ln u / shape) is 1 when u = 1 and 0 otherwise, as it
/// rounds). Throws constraint_error (range) unless shape and scale are finite
/// and > 0 and max(shape, 1) scale <= 2^1014 (every value is below
/// 384 max(shape, 1) scale, so finite).
[[nodiscard]] TESSALVORIN_API double gamma(generator& g, double shape, double scale);

/// The largest mean `poisson` takes: 2^44.
inline constexpr double poisson_mean_limit = 0x1p44;

/// A Poisson count of the given mean.
///  - mean < 10, by inversion: u = unit (two words); p = e^-mean, F = p, k = 0;
///    while u >= F: k = k + 1, p = p (mean / k), and F = F + p, unless that
///    sum is not above F (the sum has stopped growing), which ends the loop;
///    returns k.
///  - mean >= 10, by Hoermann's transformed rejection (PTRS) with his constants:
///    s = sqrt(mean), b = 0.931 + 2.53 s, a = -0.059 + 0.02483 b,
///    q = 1.1239 + 1.1328 / (b - 3.4), w = 0.9277 - 3.6224 / (b - 2). Each
///    attempt draws U = unit - 0.5 and V = unit (four words), us = 0.5 - |U|;
///    us = 0 is a new attempt; k = floor((2a / us + b) U + mean + 0.43); returns k if us >= 0.07 and
///    V <= w; a new attempt if k < 0, k >= 2^53, or us < 0.013 and V > us;
///    else returns k if ln(V q / (a / (us us) + b)) <= ln P(k), where
///    ln P(k) = -mean + k ln(mean) - ln k! for k < 20 and, from 20 on, with
///    n = k + 1 and d = n - mean, d - (n - 0.5) ln(1 + d / mean)
///    - 0.5 ln(mean) - ln(2 pi) / 2 - S(n), S Stirling's series to n^-7, and
///    ln(1 + t) computed without forming 1 + t.
/// Throws constraint_error (range) unless 0 <= mean <= poisson_mean_limit.
/// Gives the same count in every floating-point environment. Each thread keeps
/// the running sums and the constants of the last mean it drew, for the next
/// draw of that mean: the same numbers the operations above give again, so
/// that no count depends on what was drawn before. A signal handler may draw,
/// with a generator of its own, while the thread it interrupts is in a draw.
[[nodiscard]] TESSALVORIN_API std::uint64_t poisson(generator& g, double mean);

/// An unbiased integer in [0, bound) for 64-bit bounds, by multiply-and-reject
/// as `uniform_below`: draws y = a * 2^32 + b (a the first word), m = y * bound
/// (128 bits), l = m mod 2^64; while l < (2^64 - bound) mod bound draws again;
/// returns m / 2^64. Throws constraint_error (range) when `bound` is 0, and as
/// `next_word` (naming this function).
[[nodiscard]] TESSALVORIN_API std::uint64_t uniform_below_64(generator& g, std::uint64_t bound);

/// Throws PROBLEME naming `place` when `g` was never seeded,
/// constraint_error (index) when its `condition` is negative, and
/// constraint_error (range) when its state is degenerate (`is_degenerate`):
/// what an operation checks first that must change nothing when it fails.
TESSALVORIN_API void require_drawable(const generator& g, std::string_view place);

namespace detail::foreign {
// The draws of the functions here from a foreign generator's words
// (generator_words.hpp), compiled in the library: the same methods on the
// words the rule gives.
[[nodiscard]] TESSALVORIN_API double uniform_real(word_source& words, double a, double b);
[[nodiscard]] TESSALVORIN_API double normal(word_source& words);
[[nodiscard]] TESSALVORIN_API double normal(word_source& words, double mean, double stddev);
[[nodiscard]] TESSALVORIN_API double exponential(word_source& words);
[[nodiscard]] TESSALVORIN_API double exponential(word_source& words, double rate);
[[nodiscard]] TESSALVORIN_API bool bernoulli(word_source& words, double p);
[[nodiscard]] TESSALVORIN_API double gamma(word_source& words, double shape, double scale);
[[nodiscard]] TESSALVORIN_API std::uint64_t poisson(word_source& words, double mean);
[[nodiscard]] TESSALVORIN_API std::uint64_t uniform_below_64(word_source& words, std::uint64_t bound);
}  // namespace detail::foreign

namespace detail {
/// An index below `bound` (at least 1) as shuffle and sample draw it:
/// uniform_below for bounds up to 2^32 - 1, uniform_below_64 beyond.
[[nodiscard]] inline std::uint64_t index_below(generator& g, std::uint64_t bound) {
  constexpr std::uint64_t widest_short = 0xFFFFFFFFU;
  return bound <= widest_short ? uniform_below(g, static_cast<std::uint32_t>(bound))
                               : uniform_below_64(g, bound);
}
template <foreign_generator G>
[[nodiscard]] std::uint64_t index_below(words_of<G>& words, std::uint64_t bound) {
  constexpr std::uint64_t widest_short = 0xFFFFFFFFU;
  if (bound > widest_short) {
    return foreign::uniform_below_64(words, bound);
  }
  return uniform_below(words, static_cast<std::uint32_t>(bound));
}

/// What shuffle and sample draw from: the library's generator, or a foreign
/// generator's words for the whole call. `ready(place)` checks first that
/// the library's generator can draw; `pair_below` draws two indices from one
/// word (uniform_pair_below_of), once `ready` has passed, between
/// `start_pairs` and `finish`, with no other draw between.
template <class G>
struct index_source {
  explicit index_source(G& from) noexcept : words(from) {}
  void ready(std::string_view /*place*/) const noexcept {}
  std::uint64_t below(std::uint64_t bound) { return index_below(words, bound); }
  std::pair<std::uint32_t, std::uint32_t> pair_below(std::uint32_t first, std::uint32_t second) {
    return uniform_pair_below(words, first, second);
  }
  void start_pairs() const noexcept {}
  void finish() const noexcept {}
  words_of<G> words;
};
template <>
struct index_source<generator> {
  explicit index_source(generator& from) noexcept : g(from) {}
  void ready(std::string_view place) const { require_drawable(g, place); }
  std::uint64_t below(std::uint64_t bound) { return index_below(g, bound); }
  // The pairs take their words at a position held here, which the elements
  // swapped cannot alias, and give it back in `finish`. A drawable state
  // that is not degenerate ends every run of rejections.
  std::pair<std::uint32_t, std::uint32_t> pair_below(std::uint32_t first, std::uint32_t second) {
    return uniform_pair_below_of(
        first, second, [this] { return word(); }, [](std::uint32_t /*rejected*/) {});
  }
  void start_pairs() noexcept { position = g.state.condition; }
  void finish() noexcept { g.state.condition = position; }
  generator& g;

 private:
  std::uint32_t word() {
    if (static_cast<std::uint32_t>(position) >= static_cast<std::uint32_t>(block_words)) [[unlikely]] {
      g.state.condition = position;
      refill(g.state);
      position = g.state.condition;
    }
    return temper(g.state.vector_n[static_cast<std::size_t>(position++)]);
  }
  std::int32_t position = 0;
};
template <>
struct index_source<engine> : index_source<generator> {
  explicit index_source(engine& e) noexcept : index_source<generator>(e.base()) {}
};
}  // namespace detail

/// Fisher-Yates: for i = n - 1 down to 1, elements i and j are swapped, j
/// below i + 1; while (i + 1) i > 2^32 - 1 (i above 65535), one i at a time,
/// j = uniform_below(g, i + 1) (or uniform_below_64 where i + 1 > 2^32 - 1);
/// from there two at a time while i >= 2, from one r = uniform_below(g, (i + 1) i)
/// (as uniform_pair_below_of draws it, one word but for rejections): j = r / i
/// for i, then k = r mod i for i - 1; i = 1 left alone takes j = uniform_below(g, 2).
/// Each of the n! orders is equally likely. `g` is the library's generator or
/// engine, or a foreign generator (its words by the rule of
/// generator_words.hpp, for the whole call), so that the order is the same
/// everywhere, unlike std::shuffle's. For two elements or more, from the
/// library's generator, first `require_drawable(g, "tessalvorin::shuffle")`:
/// when it throws, the range and g are unchanged, and after it nothing throws
/// (from a foreign generator, what it throws).
template <std::random_access_iterator Iterator, class G>
requires std::indirectly_swappable<Iterator> && uniform_random_bit_generator<std::remove_reference_t<G>>
void shuffle(Iterator first, Iterator last, G&& g) {
  using difference = std::iter_difference_t<Iterator>;
  if (last - first < 2) {
    return;
  }
  detail::index_source<std::remove_reference_t<G>> source(g);
  source.ready("tessalvorin::shuffle");
  constexpr difference widest_paired = 0xFFFF;  // (i + 1) i below 2^32
  difference i = (last - first) - 1;
  for (; i > widest_paired; --i) {
    const std::uint64_t j = source.below(static_cast<std::uint64_t>(i) + 1U);
    std::ranges::iter_swap(first + i, first + static_cast<difference>(j));
  }
  source.start_pairs();
  for (; i >= 2; i -= 2) {
    const auto bound = static_cast<std::uint32_t>(i);
    const auto [j, k] = source.pair_below(bound + 1U, bound);
    std::ranges::iter_swap(first + i, first + static_cast<difference>(j));
    std::ranges::iter_swap(first + (i - 1), first + static_cast<difference>(k));
  }
  source.finish();
  if (i == 1) {
    std::ranges::iter_swap(first + 1, first + static_cast<difference>(source.below(2)));
  }
}

/// n elements of [first, last) (all of them where there are fewer), each
/// subset equally likely, as std::sample but the same everywhere. Where
/// Population is a forward iterator, in their order (selection sampling):
/// with N elements and k still wanted, each element is taken when
/// j = uniform_below(g, remaining) (or uniform_below_64 beyond 2^32 - 1) is
/// below k, remaining counting the elements from it to the end; once as many
/// remain as are wanted, the rest are taken without drawing. Otherwise
/// (input iterators, the output random access) by reservoir: the first n are
/// copied, then the i-th element (from 0) replaces output j where
/// j = uniform_below(g, i + 1) (or uniform_below_64) is below n. Returns the
/// end of the output. From the library's generator, first
/// `require_drawable(g, "tessalvorin::sample")` where anything is drawn.
template <std::input_iterator Population, std::weakly_incrementable Sample, std::integral Distance, class G>
requires std::indirectly_copyable<Population, Sample> &&
    (std::forward_iterator<Population> ||
     std::random_access_iterator<Sample>)&&uniform_random_bit_generator<std::remove_reference_t<G>> Sample
    sample(Population first, Population last, Sample out, Distance n, G&& g) {
  if (n <= 0) {
    return out;
  }
  const auto wanted = static_cast<std::uint64_t>(n);
  detail::index_source<std::remove_reference_t<G>> source(g);
  if constexpr (std::forward_iterator<Population>) {
    auto remaining = static_cast<std::uint64_t>(std::distance(first, last));
    std::uint64_t k = wanted < remaining ? wanted : remaining;
    if (k < remaining) {
      source.ready("tessalvorin::sample");
    }
    for (; k > 0; ++first, --remaining) {
      if (k == remaining || source.below(remaining) < k) {
        *out = *first;
        ++out;
        --k;
      }
    }
    return out;
  } else {
    std::uint64_t seen = 0;
    for (; first != last && seen < wanted; ++first, ++seen) {
      out[static_cast<std::iter_difference_t<Sample>>(seen)] = *first;
    }
    if (first != last) {
      source.ready("tessalvorin::sample");
    }
    for (; first != last; ++first, ++seen) {
      if (const std::uint64_t j = source.below(seen + 1U); j < wanted) {
        out[static_cast<std::iter_difference_t<Sample>>(j)] = *first;
      }
    }
    return out + static_cast<std::iter_difference_t<Sample>>(seen < wanted ? seen : wanted);
  }
}

/// A table for drawing indices 0 .. n-1 with probabilities proportional to
/// given weights, built once: Walker's alias method in integers, with 64-bit
/// thresholds and a part that draws again.
/// Building: r_i = weight_i / largest; S = their sum, in order, compensated
/// (Neumaier's: t = S + r_i, C += S >= r_i ? (S - t) + r_i : (r_i - t) + S,
/// S = t; then S + C);
/// c = n 2^64 / (S (1 + 2^-50)); the share of i is q_i = floor(r_i c), or 1
/// where that is 0 and the weight is not (even where r_i underflowed). The shares add up to Q, a little
/// less than n 2^64 (the n columns of 2^64 units each). Then the indices with
/// q_i < 2^64 ("small") and the rest ("large") form two stacks, each with its
/// lowest index on top; while small holds one, its top s is taken:
/// threshold_s = q_s and, if large holds one, its top l: alias_s = l,
/// q_l = q_l - (2^64 - q_s), and l moves to the small stack if q_l < 2^64;
/// else alias_s is "again". Every other index keeps its column whole.
/// In integers this is exact: index i is drawn with probability exactly
/// q_i / Q (`probability(i)`), equal weights with equal probabilities, every
/// positive weight with a positive one, each within 2^-52 of its share of the
/// weights relative to the largest share, and a weight of 0 never.
class TESSALVORIN_API discrete {
 public:
  /// Throws constraint_error (range), naming tessalvorin::discrete, the weight
  /// and the condition, when `weights` is empty or has 2^32 or more entries
  /// (before anything is allocated), when a weight is negative, NaN or
  /// infinite, or when all are zero. Throws std::bad_alloc.
  explicit discrete(std::span<const double> weights);

  /// The number of weights.
  [[nodiscard]] std::size_t size() const noexcept { return alias_.size(); }

  /// A weighted index. Each attempt draws column c as uniform_below(g, n)
  /// does (one word, more when it rejects), then word w and, only when w equals
  /// the high half of threshold_c, word v: the draw is c when
  /// w 2^32 + v < threshold_c (w < its high half, or equal and v below its low
  /// half), else alias_c; an attempt that gives "again" is followed by
  /// another. Throws as `next_word`, naming tessalvorin::discrete; on the
  /// degenerate state it returns what zero words give, or raises where they
  /// are rejected 64 times in a row.
  [[nodiscard]] std::uint32_t operator()(generator& g) const;
  /// As above, from the engine's generator.
  [[nodiscard]] std::uint32_t operator()(engine& e) const { return (*this)(e.base()); }
  /// As above, from a foreign generator's words (generator_words.hpp); the
  /// degenerate check is the rule's limit of rejections in a row.
  template <foreign_generator G>
  [[nodiscard]] std::uint32_t operator()(G& g) const {
    detail::words_of<G> words(g);
    return draw(words);
  }

  /// The probability with which `index` is drawn, q_index / Q, rounded once
  /// to the nearest double. Throws constraint_error (range) when `index` is not
  /// below size().
  [[nodiscard]] double probability(std::size_t index) const;

  /// As operator(), from a foreign generator's words: what the template
  /// above calls.
  [[nodiscard]] std::uint32_t draw(detail::word_source& words) const;

 private:
  template <class Source>
  [[nodiscard]] std::uint32_t draw_from(Source& g) const;

  std::vector<std::uint64_t> threshold_;  // of the column's 2^64 units, its own
  std::vector<std::uint32_t> alias_;      // n: "again"
  std::vector<double> share_;             // q_i, whole numbers exact in a double
  std::uint64_t total_high_ = 0;          // Q = total_high_ 2^64 + total_low_
  std::uint64_t total_low_ = 0;
};

// Every distribution on a standard engine: each draws from `e.base()`, so an
// engine gives the values a generator in the same state gives.
[[nodiscard]] inline double uniform_real(engine& e, double a, double b) {
  return uniform_real(e.base(), a, b);
}
[[nodiscard]] inline double normal(engine& e) { return normal(e.base()); }
[[nodiscard]] inline double normal(engine& e, double mean, double stddev) {
  return normal(e.base(), mean, stddev);
}
inline void fill_normal(engine& e, std::span<double> out) { fill_normal(e.base(), out); }
[[nodiscard]] inline double exponential(engine& e) { return exponential(e.base()); }
[[nodiscard]] inline double exponential(engine& e, double rate) { return exponential(e.base(), rate); }
[[nodiscard]] inline bool bernoulli(engine& e, double p) { return bernoulli(e.base(), p); }
[[nodiscard]] inline double gamma(engine& e, double shape, double scale) {
  return gamma(e.base(), shape, scale);
}
[[nodiscard]] inline std::uint64_t poisson(engine& e, double mean) { return poisson(e.base(), mean); }
[[nodiscard]] inline std::uint64_t uniform_below_64(engine& e, std::uint64_t bound) {
  return uniform_below_64(e.base(), bound);
}

// Every distribution from a foreign generator (generator_words.hpp): the
// methods above on the words its rule gives, so that the values are the same
// everywhere for the same outputs. A draw loop that rejects
// `detail::foreign_rejections_limit` times in a row raises constraint_error
// (range), in place of the degenerate state's check.
template <foreign_generator G>
[[nodiscard]] double uniform_real(G& g, double a, double b) {
  detail::words_of<G> words(g);
  return detail::foreign::uniform_real(words, a, b);
}
template <foreign_generator G>
[[nodiscard]] double normal(G& g) {
  detail::words_of<G> words(g);
  return detail::foreign::normal(words);
}
template <foreign_generator G>
[[nodiscard]] double normal(G& g, double mean, double stddev) {
  detail::words_of<G> words(g);
  return detail::foreign::normal(words, mean, stddev);
}
template <foreign_generator G>
[[nodiscard]] double exponential(G& g) {
  detail::words_of<G> words(g);
  return detail::foreign::exponential(words);
}
template <foreign_generator G>
[[nodiscard]] double exponential(G& g, double rate) {
  detail::words_of<G> words(g);
  return detail::foreign::exponential(words, rate);
}
template <foreign_generator G>
[[nodiscard]] bool bernoulli(G& g, double p) {
  detail::words_of<G> words(g);
  return detail::foreign::bernoulli(words, p);
}
template <foreign_generator G>
[[nodiscard]] double gamma(G& g, double shape, double scale) {
  detail::words_of<G> words(g);
  return detail::foreign::gamma(words, shape, scale);
}
template <foreign_generator G>
[[nodiscard]] std::uint64_t poisson(G& g, double mean) {
  detail::words_of<G> words(g);
  return detail::foreign::poisson(words, mean);
}
template <foreign_generator G>
[[nodiscard]] std::uint64_t uniform_below_64(G& g, std::uint64_t bound) {
  detail::words_of<G> words(g);
  return detail::foreign::uniform_below_64(words, bound);
}

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
