// SPDX-License-Identifier: MIT
#pragma once

// The 64-bit Mersenne Twister as the C++ standard defines it ([rand.eng.mers],
// the parameters of std::mt19937_64): a random number engine whose words are
// the standard engine's for the same seed or seed sequence, under every
// standard library and on every platform.
//
//   tessalvorin::mt19937_64 e;                 // seeded with 5489, as the standard's default
//   std::uint_fast64_t first = e();            // 14514284786278117030
//   std::seed_seq seq{1, 2, 3};
//   e.seed(seq);                               // the standard's seeding from a seed sequence
//   e.discard(1'000'000);                      // a jump, not a million draws
//   std::normal_distribution<double> normal;
//   double x = normal(e);                      // any standard distribution or adaptor
//
// Its state is what the standard calls it: the last 312 words X(i - 312) ..
// X(i - 1) of the sequence before tempering. Of these only 19,937 bits decide
// the words to come (all of them but the low 31 bits of the oldest word), and
// no seeding leaves those all zero. An engine is always seeded: no operation
// on it can make it undrawable, and a draw never fails. Copies are
// independent; an engine is used by one thread at a time. A thread needs the
// stack generator.hpp gives for it, 16 KiB, but for jumps (discard, stream,
// stride_jump and its constructor): 32 KiB, and 44 KiB on the vpclmulqdq jump
// path (jump.hpp), as the generator's jumps. docs/mt19937_64.md describes it.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/engine.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/state_io.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <limits>
#include <locale>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tessalvorin {

/// The standard's 64-bit Mersenne Twister engine.
class mt19937_64 {
 public:
  using result_type = std::uint_fast64_t;

  /// The standard's parameters of std::mt19937_64 (Nishimura, 2000).
  static constexpr std::size_t word_size = 64;
  /// Words in the state (n); each regeneration serves this many draws.
  static constexpr std::size_t state_size = 312;
  /// The distance to the far word each new word mixes in (m).
  static constexpr std::size_t shift_size = 156;
  /// Bits of a word taken from the word after it (r).
  static constexpr std::size_t mask_bits = 31;
  /// The twist matrix's last row (a).
  static constexpr result_type xor_mask = 0xB5026F5AA96619E9U;
  /// Tempering: y ^= (y >> u) & d; y ^= (y << s) & b; y ^= (y << t) & c; y ^= y >> l.
  static constexpr std::size_t tempering_u = 29;
  static constexpr result_type tempering_d = 0x5555555555555555U;
  static constexpr std::size_t tempering_s = 17;
  static constexpr result_type tempering_b = 0x71D67FFFEDA60000U;
  static constexpr std::size_t tempering_t = 37;
  static constexpr result_type tempering_c = 0xFFF7EEE000000000U;
  static constexpr std::size_t tempering_l = 43;
  /// The multiplier of the seeding from one value (f).
  static constexpr result_type initialization_multiplier = 6364136223846793005U;
  /// The seed of a default-constructed engine and of `seed()`.
  static constexpr result_type default_seed = 5489U;

  static constexpr result_type min() noexcept { return 0; }
  static constexpr result_type max() noexcept { return 0xFFFFFFFFFFFFFFFFU; }

  /// As `mt19937_64(default_seed)`.
  mt19937_64() noexcept : mt19937_64(result_type{default_seed}) {}
  /// Seeded from `value` mod 2^64, as `seed(value)`.
  explicit mt19937_64(result_type value) noexcept { seed(value); }
  /// Seeded from the seed sequence `q`, as `seed(q)`. Throws what `q.generate` throws.
  template <seed_sequence Sseq>
  explicit mt19937_64(Sseq& q) {
    seed(q);
  }

  /// The standard's seeding from a value: X(-312) = value mod 2^64, and each
  /// X(j - 312) = f (X(j - 313) ^ (X(j - 313) >> 62)) + j mod 2^64 for j = 1 .. 311.
  TESSALVORIN_API void seed(result_type value = default_seed) noexcept;
  /// The standard's seeding from a seed sequence: `q.generate` fills 624
  /// 32-bit values a, and X(j - 312) = a(2 j) + a(2 j + 1) 2^32; if then no bit
  /// that decides the words to come is set, X(-312) becomes 2^63. When
  /// `q.generate` throws, the engine is unchanged.
  template <seed_sequence Sseq>
  void seed(Sseq& q) {
    std::array<std::uint32_t, 2 * state_size> values{};
    q.generate(values.data(), values.data() + values.size());
    seed_from_values(values);
  }

  /// The next word: the newest word of the state, tempered. Never fails.
  TESSALVORIN_ALWAYS_INLINE result_type operator()() noexcept {
    if (drawn_ == state_size) [[unlikely]] {
      regenerate();
    }
    return temper(words_[current_ + drawn_++]);
  }

  /// As `z` draws, in time that grows with log z (`tessalvorin::discard`).
  /// Throws std::bad_alloc as that `discard`.
  void discard(unsigned long long z);

  class stride_jump;

  /// The standard's tempering of one word.
  [[nodiscard]] static constexpr std::uint64_t temper(std::uint64_t y) noexcept {
    y ^= (y >> tempering_u) & tempering_d;
    y ^= (y << tempering_s) & tempering_b;
    y ^= (y << tempering_t) & tempering_c;
    y ^= y >> tempering_l;
    return y;
  }

  /// The state, oldest word first: X(i - 312) .. X(i - 1).
  [[nodiscard]] TESSALVORIN_API std::array<std::uint64_t, state_size> state() const noexcept;
  /// An engine whose state is `words`, oldest first, as `state()` gives it.
  /// Throws constraint_error (range), naming tessalvorin::mt19937_64::from_state,
  /// when no bit of `words` that decides the words to come is set.
  [[nodiscard]] TESSALVORIN_API static mt19937_64 from_state(
      const std::array<std::uint64_t, state_size>& words);

  /// True exactly when the two draw the same sequence for ever: their states
  /// are the same but for the low 31 bits of the oldest word, which decide no
  /// later word.
  friend TESSALVORIN_API bool operator==(const mt19937_64& a, const mt19937_64& b) noexcept;

  friend TESSALVORIN_API void discard(mt19937_64& e, const draw_count& n);
  friend TESSALVORIN_API void fill_words(mt19937_64& e, std::span<std::uint64_t> out);
  friend TESSALVORIN_API void fill_doubles(mt19937_64& e, std::span<double> out);

  /// As `fill_words`, for 32-bit words by the library's word rule for a range of
  /// 2^64 (generator_words.hpp): each draw gives two, its high 32 bits first,
  /// then its low 32 bits. A fill of odd length ends with the high half of one
  /// more draw, whose low half is dropped: ceil(out.size() / 2) draws in all.
  /// Throws as `fill_words`.
  TESSALVORIN_API void fill_words(mt19937_64& e, std::span<std::uint32_t> out);

  /// As the 32-bit `fill_words`, for the value `to_real` (generator.hpp) of
  /// each of those words, in (0, 1], bit for bit. Throws as `fill_words`.
  TESSALVORIN_API void fill_reals(mt19937_64& e, std::span<float> out);
  friend TESSALVORIN_API void fill_words(mt19937_64& e, std::span<std::uint32_t> out);
  friend TESSALVORIN_API void fill_reals(mt19937_64& e, std::span<float> out);

 private:
  /// Writes the values of the next words into `out`, a block at a time on the
  /// fill path's kernels: one a word, or two for a 32-bit `Value`; see `fill_words`.
  template <typename Value>
  void fill_with(std::span<Value> out) noexcept;
  /// As `z` draws, regenerating block after block.
  TESSALVORIN_API void step(std::uint64_t z) noexcept;
  /// Seeds from the values a seed sequence generated; see `seed(Sseq&)`.
  TESSALVORIN_API void seed_from_values(const std::array<std::uint32_t, 2 * state_size>& values) noexcept;
  /// Writes the next 312 words of the sequence after the current block into
  /// the other one, and draws from it next.
  TESSALVORIN_API void regenerate() noexcept;

  // Two blocks of 312 words, one after the other in the sequence: the state
  // is the current one's words drawn and the other one's from `drawn_` on.
  std::array<std::uint64_t, 2 * state_size> words_{};
  std::size_t current_ = 0;  // 0 or 312: where the current block starts
  std::size_t drawn_ = 0;    // words of the current block drawn, 0 to 312
};

/// Leaves `e` exactly as `n` draws would have, at a cost that grows with
/// log n; short distances are stepped. Jumps take the jump path chosen
/// (jump.hpp: generic, pclmulqdq, vpclmulqdq), which gives the same state on
/// every path. Throws std::bad_alloc, with `e` unchanged, where a jump's
/// scratch (80 KiB; 166 KiB on the carry-less paths), or on the first jump by
/// about a power of two a shared read-only table (519,168 bytes), cannot be had.
TESSALVORIN_API void discard(mt19937_64& e, const draw_count& n);

inline void mt19937_64::discard(unsigned long long z) {
  static_assert(std::numeric_limits<unsigned long long>::digits == 64);
  tessalvorin::discard(*this, draw_count(static_cast<std::uint64_t>(z)));
}

/// Writes the next `out.size()` words of `e` into `out`: the words `e()` would
/// return one after another, and leaves `e` equal (`==`) to what those draws
/// would leave, at every position in the block. Whole blocks are twisted at
/// once and tempered straight into `out`, on the fill path chosen (fill.hpp:
/// generic, avx2), which gives the same words on every path. An empty `out`
/// changes nothing.
/// Throws constraint_error (range), with `e` and `out` unchanged, when `out`
/// overlaps `e` itself.
TESSALVORIN_API void fill_words(mt19937_64& e, std::span<std::uint64_t> out);

/// As `fill_words`, for doubles in [0, 1): each is (x >> 11) 2^-53 of the next
/// word x, exactly, its 53 upper bits; one draw each. Not `next_double`
/// (portable.hpp), which takes its bits from two 32-bit words. Throws as
/// `fill_words`.
TESSALVORIN_API void fill_doubles(mt19937_64& e, std::span<double> out);

/// As `fill_words`, for 32-bit words by the library's word rule for a range of
/// 2^64 (generator_words.hpp): each draw gives two, its high 32 bits first,
/// then its low 32 bits. A fill of odd length ends with the high half of one
/// more draw, whose low half is dropped: ceil(out.size() / 2) draws in all.
/// Throws as `fill_words`.
TESSALVORIN_API void fill_words(mt19937_64& e, std::span<std::uint32_t> out);

/// As the 32-bit `fill_words`, for the value `to_real` (generator.hpp) of
/// each of those words, in (0, 1], bit for bit. Throws as `fill_words`.
TESSALVORIN_API void fill_reals(mt19937_64& e, std::span<float> out);

/// As above, for a count of 64 bits.
inline void discard(mt19937_64& e, std::uint64_t n) { discard(e, draw_count(n)); }

#if defined(__SIZEOF_INT128__)
/// As above, for a compiler's unsigned 128-bit count.
template <typename Count>
requires std::is_same_v<Count, uint128>
void discard(mt19937_64& e, Count n) { discard(e, draw_count::from_uint128(n)); }
#endif

/// A copy of `base` advanced by index x 2^128 draws: stream 0 is `base`
/// itself, and 2^64 streams of one base do not overlap within 2^128 draws
/// each. Throws std::bad_alloc as `discard`.
[[nodiscard]] TESSALVORIN_API mt19937_64 stream(const mt19937_64& base, std::uint64_t index);

/// Advances an engine by one stream stride, 2^128 draws, with the work that
/// depends only on the distance done once, in the constructor: applying it
/// costs less than `discard`, and calls on one object may run in several
/// threads at once.
class TESSALVORIN_API mt19937_64::stride_jump {
 public:
  /// Precomputes the jump. Throws std::bad_alloc.
  stride_jump();
  ~stride_jump();
  stride_jump(const stride_jump&) = delete;
  stride_jump& operator=(const stride_jump&) = delete;
  stride_jump(stride_jump&& other) noexcept;
  stride_jump& operator=(stride_jump&& other) noexcept;

  /// As `discard(e, draw_count::power_of_two(128))`. Throws std::bad_alloc as
  /// `discard`, and constraint_error (range) on a moved-from object.
  void operator()(mt19937_64& e) const;

 private:
  struct residue;
  std::unique_ptr<const residue> residue_;
};

// Saving and restoring: versioned text of fixed layout (docs/mt19937_64.md),
// the same bytes whatever the stream's flags, locale or platform, as the
// generator's saved form (state_io.hpp) and read by the same rules.

/// The first line of the saved form names the engine and the form's version.
inline constexpr std::string_view mt19937_64_form_name = "tessalvorin-mt19937_64";

/// The version of the form that `save` writes and `load_mt19937_64` reads.
inline constexpr std::uint32_t mt19937_64_form_version = 1;

/// Writes the saved form of `e` to `out` in one write, and flushes `out`:
/// its first line, then the state, oldest word first, eight words a line.
/// Throws std::ios_base::failure when `out` refuses the write, and std::bad_alloc.
TESSALVORIN_API void save(const mt19937_64& e, std::ostream& out);

/// Reads one saved form of a 64-bit engine from `in`, which must end with it,
/// by the rules of `load` (state_io.hpp): its lines all ended by line feeds,
/// or all by carriage returns and line feeds; the stream's flags and locale
/// play no part and its state flags are left as they were. Throws
/// format_error at the first fault: an empty or unreadable stream, a wrong
/// format line (another form of this library is named, with what it holds)
/// or version, a word that is missing, not a plain decimal number or above
/// 2^64 - 1, a misplaced blank or line end, a state of which no bit that
/// decides a later word is set (reported on the first line of the words as
/// field "words"), data after the form; std::bad_alloc, and whatever the
/// stream buffer throws.
[[nodiscard]] TESSALVORIN_API mt19937_64 load_mt19937_64(std::istream& in);

/// As `save`, with the stream conventions of an engine: no flush, and a
/// refused write sets the stream's badbit rather than throwing.
TESSALVORIN_API std::ostream& operator<<(std::ostream& out, const mt19937_64& e);

/// Reads a saved form, as `load_mt19937_64` does but stopping after its final
/// line feed, or, where the input starts with a digit, the standard's textual
/// representation (`read_standard_text`); leading white space is skipped when
/// the stream's `skipws` flag is set. On a fault sets failbit (and eofbit if
/// the input ended) and leaves `e` unchanged. Throws std::bad_alloc, and
/// whatever the stream buffer throws.
TESSALVORIN_API std::istream& operator>>(std::istream& in, mt19937_64& e);

/// `<<` for a stream of another character type (std::wostream, ...): the text
/// of the char `<<`, each character widened by the stream's locale. Throws as
/// the char `<<`, and std::bad_cast when the locale has no std::ctype<CharT>.
template <typename CharT, typename Traits>
std::basic_ostream<CharT, Traits>& operator<<(std::basic_ostream<CharT, Traits>& out, const mt19937_64& e) {
  return detail::write_widened(out, [&e](std::ostream& text) { text << e; });
}

/// `>>` for a stream of another character type: as the char `>>`, each
/// character narrowed by the stream's locale; skips leading white space when
/// `skipws` is set. On a fault sets failbit (and eofbit if the input ended)
/// and leaves `e` unchanged. Throws as the char `>>`, and std::bad_cast as `<<`.
template <typename CharT, typename Traits>
std::basic_istream<CharT, Traits>& operator>>(std::basic_istream<CharT, Traits>& in, mt19937_64& e) {
  return detail::read_narrowed(in, [&e](std::istream& text) { text >> e; });
}

/// Writes the standard's textual representation of `e`'s state: X(i - 312) ..
/// X(i - 1) as decimal numbers, a blank between two, nothing after the last.
/// The stream's flags and locale play no part. Sets badbit where the stream
/// refuses the write.
TESSALVORIN_API std::ostream& write_standard_text(std::ostream& out, const mt19937_64& e);

/// Reads the standard's textual representation: 312 decimal numbers of 64
/// bits, each after white space (before the first too where the stream's
/// `skipws` is set), and leaves the character after the last unread. On a
/// number that is missing, out of range or not plain decimal digits, or on a
/// state of which no bit that decides the words to come is set, sets failbit
/// (and eofbit if the input ended) and leaves `e` unchanged. Throws what the
/// stream buffer throws.
TESSALVORIN_API std::istream& read_standard_text(std::istream& in, mt19937_64& e);

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
