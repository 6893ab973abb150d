// SPDX-License-Identifier: MIT
#pragma once

// Values that are the same on every platform, compiler and standard library.
//
// The standard distributions (std::uniform_int_distribution and the rest) are
// implementation-defined, so one seed gives different numbers under different
// standard libraries. The forms here are specified to the bit, so that another
// implementation can match them word for word:
//
//   form                 interval   words drawn
//   mersenne_twister(g)  (0, 1]     1: (y + 0.5) / 2^32 rounded once to float;
//                                      exactly 1.0 for the 128 largest words
//   next_double(g)       [0, 1)     2: 53 random bits
//   next_word_64(g)      [0, 2^64)  2: the first word high
//   uniform_below(g, n)  [0, n)     1, or more when a draw is rejected
//
// Each takes a standard engine too (engine.hpp), drawing from its generator.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/generator_words.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace tessalvorin {

/// A double in [0, 1) with 53 random bits from the next two words a and b:
/// ((a >> 5) * 2^26 + (b >> 6)) / 2^53, exact. Throws as `next_word`; when the
/// first draw throws, `g` is unchanged.
[[nodiscard]] inline double next_double(generator& g) {
  const std::uint64_t high = next_word(g) >> 5U;  // 27 bits
  const std::uint64_t low = next_word(g) >> 6U;   // 26 bits
  return static_cast<double>((high << 26U) | low) * 0x1p-53;
}

/// A 64-bit word from the next two words a and b, the first high:
/// a x 2^32 + b, the order `uniform_below_64` draws them in. Throws as
/// `next_word`; when the first draw throws, `g` is unchanged.
[[nodiscard]] inline std::uint64_t next_word_64(generator& g) {
  const std::uint64_t high = next_word(g);
  return (high << 32U) | next_word(g);
}

/// Rejections in a row after which a draw loop checks, and then again after
/// every as many, that its generator is not degenerate (`is_degenerate`): from
/// a valid state a run that long has a chance of about 2^-64, and the check
/// changes no value.
inline constexpr std::uint32_t rejections_between_checks = 64;

namespace detail {
/// uniform_below's method over `next` (the next word) and `rejected(count)`
/// (called with the rejections in a row so far, before each draw again).
template <class Next, class Rejected>
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE std::uint32_t uniform_below_of(std::uint32_t bound, Next next,
                                                                       Rejected rejected) {
  if (bound == 0) {
    detail::raise(constraint_error(check::range, "tessalvorin::uniform_below"));
  }
  std::uint64_t m = std::uint64_t{next()} * bound;
  auto l = static_cast<std::uint32_t>(m);
  // t is below bound and at most 2^32 - bound, so only an l below both can be
  // rejected; and 2^32 - bound is divided only where it is not below bound.
  if (const std::uint32_t rest = 0U - bound; l < (rest < bound ? rest : bound)) {
    const std::uint32_t t = rest < bound ? rest : rest % bound;  // (2^32 - bound) mod bound
    for (std::uint32_t count = 1; l < t; ++count) {
      rejected(count);
      m = std::uint64_t{next()} * bound;
      l = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32U);
}

/// Two indices, below `first` and below `second` (first x second below 2^32),
/// from the words of one r = uniform_below_of(first x second, ...): r / second
/// and r mod second. Made without dividing: m = y first, m' = (m mod 2^32)
/// second give y first second = (r / second) 2^32 second + m', so the first
/// index is m / 2^32, the second m' / 2^32, and the low half of m' is l, which
/// the draw rejects as uniform_below_of does.
template <class Next, class Rejected>
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE std::pair<std::uint32_t, std::uint32_t> uniform_pair_below_of(
    std::uint32_t first, std::uint32_t second, Next next, Rejected rejected) {
  const std::uint32_t bound = first * second;
  for (std::uint32_t count = 1;; ++count) {
    const std::uint64_t m = std::uint64_t{next()} * first;
    const std::uint64_t low = (m & 0xFFFFFFFFU) * second;
    if (const auto l = static_cast<std::uint32_t>(low); l >= bound || l >= (0U - bound) % bound) {
      return {static_cast<std::uint32_t>(m >> 32U), static_cast<std::uint32_t>(low >> 32U)};
    }
    rejected(count);
  }
}
}  // namespace detail

/// An unbiased integer in [0, bound), by multiply-and-reject: draw y,
/// m = y * bound (64 bits), l = m mod 2^32; if l < bound, let
/// t = (2^32 - bound) mod bound and, while l < t, draw again and recompute m and
/// l; the result is m / 2^32. Throws constraint_error (range) when `bound` is 0,
/// before drawing, and when a run of rejections finds the generator degenerate
/// (whose every draw is 0: it would never end); otherwise throws as `next_word`.
[[nodiscard]] inline std::uint32_t uniform_below(generator& g, std::uint32_t bound) {
  return detail::uniform_below_of(
      bound, [&g] { return next_word(g); },
      [&g](std::uint32_t rejected) {
        if (rejected % rejections_between_checks == 0 && is_degenerate(g.state)) {
          detail::raise(constraint_error(check::range, "tessalvorin::uniform_below"));
        }
      });
}

/// `next_double(e.base())`.
[[nodiscard]] inline double next_double(engine& e) { return next_double(e.base()); }
/// `next_word_64(e.base())`.
[[nodiscard]] inline std::uint64_t next_word_64(engine& e) { return next_word_64(e.base()); }
/// `uniform_below(e.base(), bound)`.
[[nodiscard]] inline std::uint32_t uniform_below(engine& e, std::uint32_t bound) {
  return uniform_below(e.base(), bound);
}

/// The forms above from a foreign generator (generator_words.hpp), the same
/// formulas on the words its rule gives. uniform_below raises constraint_error
/// (range) after `detail::foreign_rejections_limit` rejections in a row.
template <foreign_generator G>
[[nodiscard]] double next_double(G& g) {
  detail::words_of<G> words(g);
  const std::uint64_t high = words.word() >> 5U;
  const std::uint64_t low = words.word() >> 6U;
  return static_cast<double>((high << 26U) | low) * 0x1p-53;
}
template <foreign_generator G>
[[nodiscard]] std::uint64_t next_word_64(G& g) {
  detail::words_of<G> words(g);
  const std::uint64_t high = words.word();
  return (high << 32U) | words.word();
}
namespace detail {
/// Throws constraint_error (range), naming uniform_below, at the
/// foreign_rejections_limit-th rejection in a row of a foreign generator's words.
inline void refuse_endless_rejection(std::uint32_t rejected) {
  if (rejected == foreign_rejections_limit) {
    detail::raise(constraint_error(check::range, "tessalvorin::uniform_below",
                                   {"the generator's words are not random: rejected 2^20 times in a row"}));
  }
}
/// uniform_below from a foreign generator's words.
[[nodiscard]] inline std::uint32_t uniform_below(word_source& words, std::uint32_t bound) {
  return uniform_below_of(
      bound, [&words] { return words.next(words); }, refuse_endless_rejection);
}
/// uniform_pair_below_of from a foreign generator's words.
[[nodiscard]] inline std::pair<std::uint32_t, std::uint32_t> uniform_pair_below(word_source& words,
                                                                                std::uint32_t first,
                                                                                std::uint32_t second) {
  return uniform_pair_below_of(
      first, second, [&words] { return words.next(words); }, refuse_endless_rejection);
}
}  // namespace detail
template <foreign_generator G>
[[nodiscard]] std::uint32_t uniform_below(G& g, std::uint32_t bound) {
  detail::words_of<G> words(g);
  return detail::uniform_below(words, bound);
}

namespace detail {
/// The next word of any generator: the library's own, an engine's, or by the
/// word rule from a foreign generator's outputs (`words` held for one call).
template <class G>
class any_words {
 public:
  explicit any_words(G& g) noexcept : words_(g) {}
  std::uint32_t word() { return words_.word(); }

 private:
  words_of<G> words_;
};
template <>
class any_words<generator> {
 public:
  explicit any_words(generator& g) noexcept : g_(g) {}
  std::uint32_t word() { return next_word(g_); }

 private:
  generator& g_;
};
template <>
class any_words<engine> : public any_words<generator> {
 public:
  explicit any_words(engine& e) noexcept : any_words<generator>(e.base()) {}
};
}  // namespace detail

/// A value in [0, 1) with b = max(1, min(bits, digits)) random bits, digits
/// being Real's (24 for float, 53 for double), the same everywhere (unlike
/// std::generate_canonical's): for b <= 32, (w >> (32 - b)) / 2^b from the
/// next word w; above, (m >> (53 - b)) / 2^b with m the 53 bits of
/// next_double's two words ((a >> 5) 2^26 + (b >> 6)), so that
/// generate_canonical<double, 53>(g) == next_double(g). Exact; never 1. For
/// any generator `g`: the library's, an engine, or a foreign generator by the
/// word rule. Throws as its words do.
template <class Real, std::size_t bits, class G>
requires(std::same_as<Real, float> || std::same_as<Real, double>) &&
    uniform_random_bit_generator<G> [[nodiscard]] Real generate_canonical(G& g) {
  constexpr std::size_t digits = std::numeric_limits<Real>::digits;
  constexpr std::size_t b = bits == 0 ? 1 : (bits < digits ? bits : digits);
  constexpr Real scale = Real(1) / static_cast<Real>(std::uint64_t{1} << b);
  detail::any_words<G> words(g);
  if constexpr (b <= 32) {
    return static_cast<Real>(words.word() >> (32U - b)) * scale;
  } else {
    const std::uint64_t high = words.word() >> 5U;
    const std::uint64_t low = words.word() >> 6U;
    return static_cast<Real>(((high << 26U) | low) >> (53U - b)) * scale;
  }
}

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
