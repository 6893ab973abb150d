// SPDX-License-Identifier: MIT
#pragma once

// Any uniform random bit generator as a source of 32-bit words: the
// distributions take their words from a generator of any kind (a standard
// engine or adaptor, a third-party or hand-written generator) by the rule
// below, so that their values depend only on the generator's outputs, never
// on the platform, the standard library or `result_type`'s width.
//
//   std::minstd_rand jitter(7);
//   double x = tessalvorin::normal(jitter);         // the same x everywhere
//
// The words of a generator `g` of range R = g.max() - g.min() + 1, each
// output taken as u = g() - g.min():
//  - R = 2^32: one output a word, u.
//  - R = 2^64: one output two words, u's high half first, then its low half;
//    a low half not taken by the time the call that drew it returns is
//    dropped, so that a call never leaves a word behind.
//  - any other R: each word is made as the standard's
//    independent_bits_engine<G, 32, std::uint32_t> makes a value: with
//    m = floor(log2 R) and n = ceil(32 / m), w0 = floor(32 / n),
//    y0 = 2^w0 floor(R / 2^w0), and n one more where R - y0 > floor(y0 / n)
//    (w0 and y0 then computed again); n0 = n - 32 mod n and
//    y1 = 2^(w0 + 1) floor(R / 2^(w0 + 1)). S = 0; n0 times: draw u until
//    u < y0, S = S 2^w0 + (u mod 2^w0); then n - n0 times: draw u until
//    u < y1, S = S 2^(w0 + 1) + (u mod 2^(w0 + 1)). The word is S: uniform
//    over the 2^32 words when the outputs are uniform over the R values.
//    An output drawn again 1024 times in a row for one word raises
//    constraint_error (range): the generator is not uniform.
// The library's own `generator` and `engine` give their words themselves,
// one a call (R = 2^32), by the faster paths of their own overloads.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tessalvorin {

/// The standard's uniform random bit generator, as <random> defines
/// std::uniform_random_bit_generator, without the weight of <random>: an
/// unsigned result of g(), and constant min() < max() of that type.
template <class G>
concept uniform_random_bit_generator =
    std::invocable<G&> && std::unsigned_integral<std::invoke_result_t<G&>> && requires {
  { G::min() } -> std::same_as<std::invoke_result_t<G&>>;
  { G::max() } -> std::same_as<std::invoke_result_t<G&>>;
  requires std::bool_constant<(G::min() < G::max())>::value;
};

/// A uniform random bit generator other than the library's `generator` and
/// `engine` (which have overloads of their own): its words are those of the
/// rule above.
template <class G>
concept foreign_generator =
    uniform_random_bit_generator<G> && !std::derived_from<G, generator> && !std::derived_from<G, engine>;

namespace detail {

/// The compiled draws' view of a generator's words: `next` gives the next
/// word, `next_pair` the next two in the order drawn.
struct word_source {
  std::uint32_t (*next)(word_source& self);
  std::pair<std::uint32_t, std::uint32_t> (*next_pair)(word_source& self);
};

/// Raises constraint_error (range), naming the word rule: the generator's
/// outputs were drawn again 1024 times in a row for one word.
namespace foreign {
[[noreturn]] TESSALVORIN_API void refuse_non_uniform_outputs();
}  // namespace foreign

/// Rejections in a row after which a draw loop over a foreign generator
/// raises constraint_error (range), naming the function called: its words are
/// not random (from uniform words, no loop of the library comes near: each
/// rejects with a chance below 1/2). The library's own generator is checked
/// for its degenerate state instead (`rejections_between_checks`).
inline constexpr std::uint32_t foreign_rejections_limit = 0x100000;  // 2^20

/// The words of `G`'s generator, by the rule at the top of this header; for
/// one call of the library (a word left of a 64-bit output is dropped with
/// it).
template <foreign_generator G>
class words_of final : public word_source {
  using result = typename G::result_type;
  static_assert(G::min() < G::max(), "a generator of one value gives no bits");

  static constexpr std::uint64_t span =
      static_cast<std::uint64_t>(G::max()) - static_cast<std::uint64_t>(G::min());
  static constexpr bool one_word = span == 0xFFFFFFFFU;
  static constexpr bool two_words = span == ~std::uint64_t{0};

  /// The independent-bits constants for R = span + 1 (neither 2^32 nor 2^64).
  struct plan {
    unsigned n = 0;   // outputs a word
    unsigned n0 = 0;  // those of w0 bits, first
    unsigned w0 = 0;
    std::uint64_t y0 = 0;
    std::uint64_t y1 = 0;
  };
  static constexpr plan planned() noexcept {
    constexpr unsigned w = 32;
    const std::uint64_t range = span + 1U;  // below 2^64 here
    const auto m = static_cast<unsigned>(std::bit_width(range)) - 1U;
    plan p;
    p.n = (w + m - 1U) / m;
    p.w0 = w / p.n;
    p.y0 = (range >> p.w0) << p.w0;
    if (range - p.y0 > p.y0 / p.n) {
      ++p.n;
      p.w0 = w / p.n;
      p.y0 = (range >> p.w0) << p.w0;
    }
    p.n0 = p.n - w % p.n;
    p.y1 = (range >> (p.w0 + 1U)) << (p.w0 + 1U);
    return p;
  }

 public:
  explicit words_of(G& g) noexcept : word_source{&next_of, &next_pair_of}, g_(g) {}

  /// The next word.
  std::uint32_t word() {
    if constexpr (one_word) {
      return static_cast<std::uint32_t>(output());
    } else if constexpr (two_words) {
      if (holding_) {
        holding_ = false;
        return held_;
      }
      const std::uint64_t u = output();
      held_ = static_cast<std::uint32_t>(u);
      holding_ = true;
      return static_cast<std::uint32_t>(u >> 32U);
    } else {
      return assembled_word();
    }
  }

 private:
  std::uint64_t output() { return static_cast<std::uint64_t>(g_()) - static_cast<std::uint64_t>(G::min()); }

  std::uint32_t assembled_word() {
    constexpr plan p = planned();
    std::uint64_t s = 0;
    for (unsigned k = 0; k < p.n; ++k) {
      const bool narrow = k < p.n0;
      const unsigned bits = narrow ? p.w0 : p.w0 + 1U;
      s = (s << bits) | (below(narrow ? p.y0 : p.y1) & ((std::uint64_t{1} << bits) - 1U));
    }
    return static_cast<std::uint32_t>(s);
  }
  /// The next output below `limit`, drawn again at most 1023 times.
  std::uint64_t below(std::uint64_t limit) {
    constexpr int most_draws = 1024;
    for (int i = 0; i < most_draws; ++i) {
      if (const std::uint64_t u = output(); u < limit) {
        return u;
      }
    }
    foreign::refuse_non_uniform_outputs();
  }

  static std::uint32_t next_of(word_source& self) { return static_cast<words_of&>(self).word(); }
  static std::pair<std::uint32_t, std::uint32_t> next_pair_of(word_source& self) {
    auto& words = static_cast<words_of&>(self);
    const std::uint32_t first = words.word();
    return {first, words.word()};
  }

  G& g_;
  std::uint32_t held_ = 0;
  bool holding_ = false;
};

}  // namespace detail
}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
