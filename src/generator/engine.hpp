// SPDX-License-Identifier: MIT
#pragma once

// A random number engine as the C++ standard defines one, over a generator:
// code written for the standard 32-bit Mersenne Twister engine takes it
// unchanged and draws the same sequence.
//
//   tessalvorin::mt19937 e;                  // seeded with 5489, as the standard engine's default
//   std::uint32_t first = e();               // 3499211612
//   std::seed_seq seq{1, 2, 3};
//   e.seed(seq);                             // the standard's seeding from a seed sequence
//   e.discard(1'000'000);                    // a jump, not a million draws
//   std::normal_distribution<double> normal;
//   double x = normal(e);                    // any standard distribution or adaptor
//   tessalvorin::fill_words(e, out);         // and everything the library does with a generator
//
// Every constructor and `seed` overload seeds an engine, and `min()`, `max()`,
// the named constants, `==`, `<<` and `>>` (for streams of any character
// type) are those the standard asks of an engine; `>>` also reads the
// standard's textual representation, which `write_standard_text` writes. Its
// state is its generator, `base()`: the state block and `condition`, and the
// `seed` and `keys` fields, which draws never read.
// Differences from the generator itself: an engine starts seeded, with 5489
// by default (a default-constructed generator refuses to draw, and its seed
// field defaults to 19650218), and `seed` is a member function rather than a
// field. docs/engine.md sets the two next to the standard engine.
//
// Every operation of the library on a generator takes an engine too, with the
// same values and the same effect on its generator: those of generator.hpp
// and jump.hpp here, those of portable.hpp, fill.hpp, state_io.hpp and
// distributions.hpp in their headers; what returns a generator for a
// generator (`stream`) returns an engine for an engine. `mt19937(g)` makes an
// engine of a generator, and `seed_key` seeds from the system's entropy with
// a key that can be logged and used again. `tessalvorin::engine` is the same
// class under the name it had before 3.0.0.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ios>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>

namespace tessalvorin {

/// A type an engine takes as a seed sequence: it has `q.generate(first, last)`
/// over 32-bit words, and does not convert to a seed value (so that integers
/// always take the seed-value overloads).
template <typename Sseq>
concept seed_sequence =
    !std::is_convertible_v<Sseq, std::uint_fast32_t> && requires(Sseq & q, std::uint32_t* words) {
  q.generate(words, words);
};

/// A standard random number engine, the same sequence as the standard's
/// 32-bit Mersenne Twister engine for the same seed or seed sequence. Copies
/// are independent; an engine is used by one thread at a time. A moved-from
/// engine, as a moved-from generator, refuses to draw until it is seeded again.
class mt19937 {
 public:
  using result_type = std::uint32_t;

  /// The standard's parameters of the 32-bit Mersenne Twister, `mt19937_parameters`.
  static constexpr std::size_t word_size = mt19937_parameters::word_size;
  static constexpr std::size_t state_size = mt19937_parameters::state_size;
  static constexpr std::size_t shift_size = mt19937_parameters::shift_size;
  static constexpr std::size_t mask_bits = mt19937_parameters::mask_bits;
  static constexpr result_type xor_mask = mt19937_parameters::xor_mask;
  static constexpr std::size_t tempering_u = mt19937_parameters::tempering_u;
  static constexpr result_type tempering_d = mt19937_parameters::tempering_d;
  static constexpr std::size_t tempering_s = mt19937_parameters::tempering_s;
  static constexpr result_type tempering_b = mt19937_parameters::tempering_b;
  static constexpr std::size_t tempering_t = mt19937_parameters::tempering_t;
  static constexpr result_type tempering_c = mt19937_parameters::tempering_c;
  static constexpr std::size_t tempering_l = mt19937_parameters::tempering_l;
  static constexpr result_type initialization_multiplier = mt19937_parameters::initialization_multiplier;
  /// The seed of a default-constructed engine and of `seed()`, the standard's:
  /// not the generator's `tessalvorin::default_seed`, 19650218.
  static constexpr result_type default_seed = 5489U;

  static constexpr result_type min() noexcept { return 0; }
  static constexpr result_type max() noexcept { return std::numeric_limits<result_type>::max(); }

  /// As `mt19937(default_seed)`.
  mt19937() noexcept : mt19937(std::uint_fast32_t{default_seed}) {}
  /// Seeded from `value` mod 2^32, as the standard engine, whose result_type
  /// (and seed) is std::uint_fast32_t, 64 bits wide on some platforms: the
  /// state of `generator(value mod 2^32)`. Code that seeds the standard engine
  /// from a std::uint_fast32_t compiles unchanged, also under -Wconversion.
  explicit mt19937(std::uint_fast32_t value) noexcept : generator_(static_cast<std::uint32_t>(value)) {}
  /// An engine over `g` as it is: its state, seed and key vector. From a
  /// never-seeded generator, an engine that refuses to draw until seeded.
  explicit mt19937(generator g) noexcept : generator_(std::move(g)) {}
  /// Seeded from the seed sequence `q`, as `seed(q)`. Throws what `q.generate` throws.
  template <seed_sequence Sseq>
  explicit mt19937(Sseq& q) {
    seed(q);
  }

  /// As if newly constructed from `value`: the state of `generator(value mod
  /// 2^32)`, with no key vector.
  void seed(std::uint_fast32_t value = default_seed) noexcept {
    generator_.seed = static_cast<std::uint32_t>(value);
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
    std::array<std::uint32_t, state_size> words{};
    q.generate(words.data(), words.data() + words.size());
    seed_from_words(generator_, words);
  }

  /// The next word of the sequence. Throws only when `base()` was made
  /// undrawable (never seeded, a negative `condition`), as `next_word`.
  TESSALVORIN_ALWAYS_INLINE result_type operator()() { return next_word(generator_); }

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
  friend bool operator==(const mt19937& a, const mt19937& b) noexcept {
    return same_futures(a.generator_, b.generator_);
  }

  /// Writes the saved form of `base()` (state_io.hpp): versioned text that
  /// reads back with `>>` on any platform and standard library. The stream's
  /// flags and fill play no part and are left as they were. Throws as the
  /// generator's `<<`. (Streams of other character types: below.)
  friend TESSALVORIN_API std::ostream& operator<<(std::ostream& out, const mt19937& e);
  /// Reads into `e` one saved form, as the generator's `>>`, or the standard's
  /// text (`write_standard_text`), told apart by their first character (after
  /// the white space skipped where `skipws` is set): a digit begins the
  /// standard's text, and the rest is 623 more decimal numbers, each at most
  /// 2^32 - 1 and after white space; reading stops after the last digit,
  /// setting eofbit if the input ends there. The text's words become
  /// the block, used up, so that the next draw is the word that follows them.
  /// On input that is neither form, the form of a never-seeded generator, or
  /// text whose state is degenerate (`is_degenerate`), sets failbit (and eofbit
  /// if the input ended) and leaves `e` unchanged. Throws std::bad_alloc, and
  /// what the stream buffer throws.
  friend TESSALVORIN_API std::istream& operator>>(std::istream& in, mt19937& e);

 private:
  /// Makes the state of `g` that of an engine whose seed sequence generated
  /// `words` (see `seed(Sseq&)`), or that `>>` read from the standard's text.
  TESSALVORIN_API static void seed_from_words(generator& g,
                                              const std::array<std::uint32_t, state_size>& words) noexcept;
  /// Whether `a` and `b` draw the same sequence for ever; see `==`.
  TESSALVORIN_API static bool same_futures(const generator& a, const generator& b) noexcept;
  generator generator_;
};

/// The engine's name before 3.0.0, kept so that code written for it compiles.
using engine = mt19937;

/// Writes the standard's textual representation of the 32-bit Mersenne
/// Twister at the place of `g`: the 624 words X(i-624) ... X(i-1) that precede
/// X(i), the untempered word of its next draw, in that order, in decimal,
/// separated by single blanks, with nothing after the last; the standard
/// engine's `>>` and this engine's read it back to the same sequence. Where
/// the block is used up, they are the block's words. Elsewhere the words that
/// its regeneration wrote over are found again by running the twist
/// backwards, but for the low 31 bits of X(i-624) when no word of the block
/// has been drawn (`condition` 0), which nothing keeps and no later word
/// reads: they are written as 0. The text is that of the standard engine at the same place but
/// for those bits, and a degenerate state's is one `>>` refuses. One write, with
/// a standard engine's conventions: the stream's flags, width and fill play no
/// part, and a refused write sets badbit. Throws PROBLEME when never seeded,
/// constraint_error (index) for a negative `condition`, constraint_error
/// (range) for a block that the twist does not make (words written by hand) at
/// a `condition` from 0 to 623, as no words lead to its draws, and std::bad_alloc.
TESSALVORIN_API std::ostream& write_standard_text(std::ostream& out, const generator& g);

/// `write_standard_text(out, e.base())`.
inline std::ostream& write_standard_text(std::ostream& out, const mt19937& e) {
  return write_standard_text(out, e.base());
}

namespace detail {

/// A char stream buffer that reads a stream buffer of another character type,
/// each character narrowed by `ctype` (one no form holds where it has no
/// narrow form), and takes from the source only the characters read from it.
/// `finish()` takes the last one read.
template <typename CharT, typename Traits>
class narrowing_buffer : public std::streambuf {
 public:
  narrowing_buffer(std::basic_streambuf<CharT, Traits>& source, const std::ctype<CharT>& ctype)
      : source_(source), ctype_(ctype) {}

  void finish() {
    if (held_ && gptr() == egptr()) {
      source_.sbumpc();
      held_ = false;
    }
  }

 protected:
  int_type underflow() override {
    if (held_) {
      source_.sbumpc();  // read through the buffer
      held_ = false;
    }
    const typename Traits::int_type c = source_.sgetc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      return traits_type::eof();
    }
    current_ = ctype_.narrow(Traits::to_char_type(c), '\0');
    held_ = true;
    setg(&current_, &current_, &current_ + 1);
    return traits_type::to_int_type(current_);
  }

 private:
  std::basic_streambuf<CharT, Traits>& source_;
  const std::ctype<CharT>& ctype_;
  char current_ = '\0';
  bool held_ = false;
};

/// Writes to `out` in one write the text that `write` writes to a char
/// stream, each character widened by `out`'s locale.
template <typename CharT, typename Traits, typename Write>
std::basic_ostream<CharT, Traits>& write_widened(std::basic_ostream<CharT, Traits>& out, Write write) {
  std::ostringstream text;
  write(static_cast<std::ostream&>(text));
  const std::string narrow = std::move(text).str();
  std::basic_string<CharT, Traits> wide(narrow.size(), CharT{});
  std::use_facet<std::ctype<CharT>>(out.getloc())
      .widen(narrow.data(), narrow.data() + narrow.size(), wide.data());
  return out.write(wide.data(), static_cast<std::streamsize>(wide.size()));
}

/// Reads from `in` what `read` reads from a char stream over it, each
/// character narrowed by `in`'s locale, taking from `in` only the characters
/// read; skips leading white space when `skipws` is set. Sets failbit where
/// the sentry fails, and `read`'s failbit and eofbit on `in`.
template <typename CharT, typename Traits, typename Read>
std::basic_istream<CharT, Traits>& read_narrowed(std::basic_istream<CharT, Traits>& in, Read read) {
  const typename std::basic_istream<CharT, Traits>::sentry ready(in);
  if (!ready || in.rdbuf() == nullptr) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  narrowing_buffer<CharT, Traits> narrowed(*in.rdbuf(), std::use_facet<std::ctype<CharT>>(in.getloc()));
  std::istream text(&narrowed);
  text >> std::noskipws;
  read(text);
  narrowed.finish();
  in.setstate(text.rdstate() & (std::ios_base::failbit | std::ios_base::eofbit));
  return in;
}

}  // namespace detail

/// `<<` for a stream of another character type (std::wostream, ...): the text
/// of the char `<<`, each character widened by the stream's locale. Throws as
/// the char `<<`, and std::bad_cast when the locale has no std::ctype<CharT>.
template <typename CharT, typename Traits>
std::basic_ostream<CharT, Traits>& operator<<(std::basic_ostream<CharT, Traits>& out, const mt19937& e) {
  return detail::write_widened(out, [&e](std::ostream& text) { text << e; });
}

/// `write_standard_text` for a stream of another character type: the char
/// text widened, as `<<`. Throws as the char `write_standard_text`, and
/// std::bad_cast as `<<`.
template <typename CharT, typename Traits>
std::basic_ostream<CharT, Traits>& write_standard_text(std::basic_ostream<CharT, Traits>& out,
                                                       const mt19937& e) {
  return detail::write_widened(out, [&e](std::ostream& text) { write_standard_text(text, e); });
}

/// `>>` for a stream of another character type: reads one saved form or the
/// standard's text as the char `>>` does, each character narrowed by the
/// stream's locale, and stops after the form's final line feed or the text's
/// last digit; skips leading white space when `skipws` is set. On a fault sets
/// failbit (and eofbit if the input ended) and leaves `e` unchanged. Throws as
/// the char `>>`, and std::bad_cast as `<<`.
template <typename CharT, typename Traits>
std::basic_istream<CharT, Traits>& operator>>(std::basic_istream<CharT, Traits>& in, mt19937& e) {
  return detail::read_narrowed(in, [&e](std::istream& text) { text >> e; });
}

/// A key for the key seeding drawn from the system's entropy, kept so that a
/// run can log it and be repeated exactly:
///   const auto key = tessalvorin::seed_key::from_entropy();
///   log(key.words);                                     // eight words
///   tessalvorin::mt19937 e = key.seeded_engine();       // or key.seeded_generator()
///   ... later, the same draws again:
///   tessalvorin::seed_key again{{w0, w1, w2, w3, w4, w5, w6, w7}};
struct seed_key {
  /// 256 bits: keys drawn at random do not repeat.
  static constexpr std::size_t word_count = 8;
  std::array<std::uint32_t, word_count> words{};

  /// Eight words, each one draw of a std::random_device. Throws what it throws
  /// (std::system_error where the system has no entropy source).
  [[nodiscard]] TESSALVORIN_API static seed_key from_entropy();

  /// `generator(words)`: the key seeding from `default_seed`. Throws std::bad_alloc.
  [[nodiscard]] generator seeded_generator() const {
    return generator(std::span<const std::uint32_t>(words));
  }
  /// `mt19937(seeded_generator())`. Throws std::bad_alloc.
  [[nodiscard]] mt19937 seeded_engine() const { return mt19937(seeded_generator()); }

  bool operator==(const seed_key&) const = default;
};

// The operations of generator.hpp and jump.hpp on an engine: each acts on
// `e.base()` as on a generator, with the same values, and throws the same.

/// `next_word(e.base())`, as `e()`.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE std::uint32_t next_word(mt19937& e) { return next_word(e.base()); }
/// `mersenne_twister(e.base())`: the next value in (0, 1].
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE float mersenne_twister(mt19937& e) {
  return mersenne_twister(e.base());
}
/// `init_by_seed(e.base())`.
inline void init_by_seed(mt19937& e) noexcept { init_by_seed(e.base()); }
/// `init_by_keys(e.base())`.
inline void init_by_keys(mt19937& e) { init_by_keys(e.base()); }
/// `reset(e.base(), new_keys)`.
inline void reset(mt19937& e, access_vector new_keys) { reset(e.base(), std::move(new_keys)); }
/// `reset(e.base(), key_words)`.
inline void reset(mt19937& e, std::span<const std::uint32_t> key_words) { reset(e.base(), key_words); }
/// `reset(e.base(), key_words)`, for a braced list.
inline void reset(mt19937& e, std::initializer_list<std::uint32_t> key_words) { reset(e.base(), key_words); }

/// `discard(e.base(), n)`, as `e.discard(n)`.
inline void discard(mt19937& e, std::uint64_t n) { discard(e.base(), n); }
/// `discard(e.base(), n)`, for counts up to 2^192 - 1.
inline void discard(mt19937& e, const draw_count& n) { discard(e.base(), n); }
#if defined(__SIZEOF_INT128__)
/// `discard(e.base(), n)`, for a compiler's unsigned 128-bit count.
template <typename Count>
requires std::is_same_v<Count, uint128>
void discard(mt19937& e, Count n) { discard(e.base(), draw_count::from_uint128(n)); }
#endif
/// `mt19937(stream(base.base(), index))`: an engine advanced by index x 2^128 draws.
[[nodiscard]] inline mt19937 stream(const mt19937& base, std::uint64_t index) {
  return mt19937(stream(base.base(), index));
}

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
