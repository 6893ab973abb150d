#pragma once

// A random number engine as the C++ standard defines one, over a generator:
// code written for the standard 32-bit Mersenne Twister engine takes it
// unchanged and draws the same sequence.
//
//   tessalvorin::engine e;                   // seeded with 5489, as the standard engine's default
//   std::uint32_t first = e();               // 3499211612
//   std::seed_seq seq{1, 2, 3};
//   e.seed(seq);                             // the standard's seeding from a seed sequence
//   e.discard(1'000'000);                    // a jump, not a million draws
//   std::normal_distribution<double> normal;
//   double x = normal(e);                    // any standard distribution or adaptor
//   tessalvorin::fill_words(e.base(), out);  // and everything the library does with a generator
//
// Every constructor and `seed` overload seeds an engine, and `min()`, `max()`,
// the named constants, `==`, `<<` and `>>` are those the standard asks of an
// engine. Its state is its generator, `base()`: the state block and
// `condition`, and the `seed` and `keys` fields, which draws never read.
// Differences from the generator itself: an engine starts seeded, with 5489
// by default (a default-constructed generator refuses to draw, and its seed
// field defaults to 19650218), and `seed` is a member function rather than a
// field. docs/engine.md sets the two next to the standard engine.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <type_traits>

namespace tessalvorin {

/// A type an engine takes as a seed sequence: it has `q.generate(first, last)`
/// over 32-bit words, and does not convert to a seed value (so that integers
/// always take the seed-value overloads).
template <typename Sseq>
concept seed_sequence =
    !std::is_convertible_v<Sseq, std::uint32_t> && requires(Sseq & q, std::uint32_t* words) {
  q.generate(words, words);
};

/// A standard random number engine, the same sequence as the standard's
/// 32-bit Mersenne Twister engine for the same seed or seed sequence. Copies
/// are independent; an engine is used by one thread at a time. A moved-from
/// engine, as a moved-from generator, refuses to draw until it is seeded again.
class engine {
 public:
  using result_type = std::uint32_t;

  /// The standard's parameters of the 32-bit Mersenne Twister: those of `mt19937`.
  static constexpr std::size_t word_size = mt19937::word_size;
  static constexpr std::size_t state_size = mt19937::state_size;
  static constexpr std::size_t shift_size = mt19937::shift_size;
  static constexpr std::size_t mask_bits = mt19937::mask_bits;
  static constexpr result_type xor_mask = mt19937::xor_mask;
  static constexpr std::size_t tempering_u = mt19937::tempering_u;
  static constexpr result_type tempering_d = mt19937::tempering_d;
  static constexpr std::size_t tempering_s = mt19937::tempering_s;
  static constexpr result_type tempering_b = mt19937::tempering_b;
  static constexpr std::size_t tempering_t = mt19937::tempering_t;
  static constexpr result_type tempering_c = mt19937::tempering_c;
  static constexpr std::size_t tempering_l = mt19937::tempering_l;
  static constexpr result_type initialization_multiplier = mt19937::initialization_multiplier;
  /// The seed of a default-constructed engine and of `seed()`.
  static constexpr result_type default_seed = 5489U;

  static constexpr result_type min() noexcept { return 0; }
  static constexpr result_type max() noexcept { return std::numeric_limits<result_type>::max(); }

  /// As `engine(default_seed)`.
  engine() noexcept : engine(default_seed) {}
  /// Seeded from `value`: the state of `generator(value)`.
  explicit engine(result_type value) noexcept : generator_(value) {}
  /// Seeded from the seed sequence `q`, as `seed(q)`. Throws what `q.generate` throws.
  template <seed_sequence Sseq>
  explicit engine(Sseq& q) {
    seed(q);
  }

  /// As if newly constructed from `value`: the state of `generator(value)`,
  /// with no key vector.
  void seed(result_type value = default_seed) noexcept {
    generator_.seed = value;
    generator_.keys.reset();
    init_by_seed(generator_);
  }
  /// The standard's seeding from a seed sequence: `q.generate` fills the 624
  /// state words; if they are all zero but for the low 31 bits of word 0, word
  /// 0 becomes 2^31; the next draw regenerates the block. `base().seed` and
  /// `base().keys` become those of a default-constructed generator, and word
  /// 624, which no draw reads, 0. When `q.generate` throws, the engine is unchanged.
  template <seed_sequence Sseq>
  void seed(Sseq& q) {
    std::array<std::uint32_t, mt19937::state_size> words{};
    q.generate(words.data(), words.data() + words.size());
    seed_from_words(generator_, words);
  }

  /// The next word of the sequence. Throws only when `base()` was made
  /// undrawable (never seeded, a negative `condition`), as `next_word`.
  TESSALVORIN_HOT_INLINE result_type operator()() { return next_word(generator_); }

  /// As `z` draws, in time that grows with log z (`tessalvorin::discard`).
  /// Throws as that `discard`: std::bad_alloc, or when `base()` was made undrawable.
  void discard(unsigned long long z) {
    static_assert(std::numeric_limits<unsigned long long>::digits == 64);
    tessalvorin::discard(generator_, static_cast<std::uint64_t>(z));
  }

  /// The generator the engine draws from: fills, jumps, streams, saving and
  /// the portable values work on it, and leave the engine where they leave it.
  [[nodiscard]] generator& base() noexcept { return generator_; }
  [[nodiscard]] const generator& base() const noexcept { return generator_; }

  /// True exactly when the two draw the same sequence for ever: the next 624
  /// words (which decide every later one) are the same, or neither can draw for
  /// the same reason (never seeded; a negative `condition`). The seed, the key
  /// vector, word 624 and the words already drawn play no part. (The
  /// generators' own `==` compares their fields.)
  friend bool operator==(const engine& a, const engine& b) noexcept {
    return same_futures(a.generator_, b.generator_);
  }

  /// Writes the saved form of `base()` (state_io.hpp): versioned text that
  /// reads back with `>>` on any platform and standard library. The stream's
  /// flags and fill play no part and are left as they were. Throws as the
  /// generator's `<<`.
  friend TESSALVORIN_API std::ostream& operator<<(std::ostream& out, const engine& e);
  /// Reads one saved form into `e`, as the generator's `>>`. On input that is
  /// not a saved form, or the form of a never-seeded generator, sets failbit
  /// and leaves `e` unchanged. Throws std::bad_alloc, and what the stream buffer throws.
  friend TESSALVORIN_API std::istream& operator>>(std::istream& in, engine& e);

 private:
  /// Makes the state of `g` that of an engine whose seed sequence generated
  /// `words`; see `seed(Sseq&)`.
  TESSALVORIN_API static void seed_from_words(
      generator& g, const std::array<std::uint32_t, mt19937::state_size>& words) noexcept;
  /// Whether `a` and `b` draw the same sequence for ever; see `==`.
  TESSALVORIN_API static bool same_futures(const generator& a, const generator& b) noexcept;
  generator generator_;
};

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
