// SPDX-License-Identifier: MIT
#pragma once

// A 32-bit Mersenne Twister (MT19937) with its two classic seeding routines:
// from one 32-bit seed, and from that seed followed by a vector of key words.
//
//   tessalvorin::generator g;                        // never seeded yet
//   const std::array<std::uint32_t, 4> key{0x123, 0x234, 0x345, 0x456};
//   tessalvorin::reset(g, key);                      // copies the key, seeds
//   std::uint32_t word = g();                        // 1067595299
//   float value = tessalvorin::mersenne_twister(g);  // in (0, 1]
//
// The generator is a standard uniform random bit generator, so it also drives
// <algorithm> and <random> (std::shuffle, std::uniform_int_distribution, ...).
// Every operation takes the generator by reference and changes it in place; a
// generator is used by one thread at a time. A thread needs a stack of 16 KiB
// for any operation of the library, its own start included (optimised builds),
// but for jumps (jump.hpp: up to 44 KiB) and fills of 16 MiB or more (fill.hpp:
// 32 KiB). The free functions here take a standard engine too (engine.hpp).

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/failure.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessalvorin {

// Word arithmetic must wrap modulo 2^32: std::uint32_t may not promote to a
// wider signed int, whose overflow would be undefined.
static_assert(std::is_same_v<decltype(std::uint32_t{} * std::uint32_t{}), std::uint32_t>);

/// A key vector: the words mixed into the state by `init_by_keys`.
using vector = std::vector<std::uint32_t>;

/// The generator's owning, nullable reference to its key vector.
using access_vector = std::unique_ptr<vector>;

/// The parameters of MT19937 (Matsumoto and Nishimura, 1998), under the names
/// and types the standard library gives them; every path of the library uses
/// these, and the engine `mt19937` (engine.hpp) has them as its static members.
struct mt19937_parameters {
  static constexpr std::size_t word_size = 32;
  /// Words in the state block (n); each regeneration serves this many draws.
  static constexpr std::size_t state_size = 624;
  /// The distance to the far word each new word mixes in (m).
  static constexpr std::size_t shift_size = 397;
  /// Bits of a word taken from the word after it (r).
  static constexpr std::size_t mask_bits = 31;
  /// The twist matrix's last row (a).
  static constexpr std::uint32_t xor_mask = 0x9908B0DFU;
  /// Tempering: y ^= (y >> u) & d; y ^= (y << s) & b; y ^= (y << t) & c; y ^= y >> l.
  static constexpr std::size_t tempering_u = 11;
  static constexpr std::uint32_t tempering_d = 0xFFFFFFFFU;
  static constexpr std::size_t tempering_s = 7;
  static constexpr std::uint32_t tempering_b = 0x9D2C5680U;
  static constexpr std::size_t tempering_t = 15;
  static constexpr std::uint32_t tempering_c = 0xEFC60000U;
  static constexpr std::size_t tempering_l = 18;
  /// The multiplier of the seeding from one word (f).
  static constexpr std::uint32_t initialization_multiplier = 1812433253U;
};

/// The seed both seeding routines start from, unless a caller sets another: the
/// default of a generator's `seed` field. (The engine's `mt19937::default_seed`,
/// the standard's, is 5489.)
inline constexpr std::uint32_t default_seed = 19650218;  // 0x012BD6AA

/// Words in one block of the state, as a `condition`: `mt19937_parameters::state_size`.
inline constexpr auto block_words = static_cast<std::int32_t>(mt19937_parameters::state_size);

/// `condition` of a generator whose block is used up and is regenerated next.
inline constexpr std::int32_t block_used_up = block_words;

/// `condition` of a generator that was never seeded.
inline constexpr std::int32_t never_seeded = block_words + 1;

/// The state of one generator.
struct TESSALVORIN_API state_record {
  /// Words 0 to 623 are the state block; seeding also computes word 624.
  std::array<std::uint32_t, block_words + 1> vector_n{};
  /// Index of the next word to output (0 to 623); `block_used_up`; or
  /// `never_seeded`. Any value may be written: a draw then either regenerates
  /// the block (above 623, except `never_seeded`) or raises (below 0).
  std::int32_t condition = never_seeded;

  /// Equal states yield the same sequence.
  bool operator==(const state_record&) const = default;
};

/// Whether the 19,937 bits of `state` that decide every later word (bit 31 of
/// `vector_n[0]` and all of words 1 to 623) are all zero: every word drawn from
/// such a state is then 0, from the next block on. No seeding reaches it and
/// `load` refuses it (but for a never-seeded generator's zeros, which never
/// draw); only words written into `vector_n` make one. Draw loops
/// that repeat until a condition holds (`uniform_below`) raise constraint_error
/// on it rather than loop forever.
[[nodiscard]] TESSALVORIN_API bool is_degenerate(const state_record& state) noexcept;

/// One generator. Copies are independent: each owns its own key vector.
struct TESSALVORIN_API generator {
  using result_type = std::uint32_t;

  state_record state{};
  std::uint32_t seed = default_seed;
  /// The key vector `init_by_keys` mixes in; null means none.
  access_vector keys{};

  /// A never-seeded generator with the default seed and no keys.
  generator() = default;
  /// The defaults with `initial_seed` as `seed`, then `init_by_seed`: as a standard engine's
  /// `Engine e(seed)`. Seed 5489 gives the usual default MT19937 sequence.
  explicit generator(std::uint32_t initial_seed) noexcept;
  /// The defaults, then `reset` with a copy of `key`. Throws as that `reset`.
  explicit generator(std::span<const std::uint32_t> key);
  /// As the span constructor, for a braced list of key words or a C array:
  /// `generator g({0x123, 0x234, 0x345, 0x456})`. A list of one word is a seed,
  /// as it has always been: `generator g({5})` is `generator g(5)` (clang warns
  /// of the braces); for a key of one word write `generator g(std::array{5U})`.
  template <std::size_t N>
  explicit generator(const std::uint32_t (&key)[N]) : generator(std::span<const std::uint32_t>(key)) {}
  /// Copies the state and seed, and deep-copies the key vector. Throws std::bad_alloc.
  generator(const generator& other);
  /// As the copy constructor; leaves `*this` unchanged if the copy throws.
  generator& operator=(const generator& other);
  /// Takes over `other`'s state, seed and key vector, and leaves `other` as a
  /// default-constructed generator: never seeded, so it refuses to draw rather
  /// than repeat the sequence it handed over.
  generator(generator&& other) noexcept;
  /// As the move constructor.
  generator& operator=(generator&& other) noexcept;
  ~generator() = default;

  static constexpr result_type min() noexcept { return 0; }
  static constexpr result_type max() noexcept { return std::numeric_limits<result_type>::max(); }

  /// The next tempered word, as `next_word(*this)`.
  result_type operator()();

  /// Equal generators have equal states, seeds and key vectors (compared by
  /// their words; a null key vector differs from an empty one), so they draw
  /// the same sequence and reseed alike.
  friend TESSALVORIN_API bool operator==(const generator& a, const generator& b) noexcept;
};

/// Seeds the state from `g.seed` alone; the first draw then regenerates the block.
/// Leaves `seed` and `keys` unchanged. Never fails.
TESSALVORIN_API void init_by_seed(generator& g) noexcept;

/// Seeds from `g.seed`, then mixes in `*g.keys` when `keys` is not null.
/// Throws constraint_error (index) on an empty key vector; the generator is then
/// seeded from its seed alone.
TESSALVORIN_API void init_by_keys(generator& g);

/// Replaces the key vector (releasing the one held before) and reseeds with
/// `init_by_keys`. `new_keys` may be null. Throws as `init_by_keys`.
TESSALVORIN_API void reset(generator& g, access_vector new_keys);

/// Copies `key_words` into a new key vector the generator owns, then reseeds as
/// the overload above. Throws std::bad_alloc (the generator is then unchanged),
/// or constraint_error (index) when `key_words` is empty.
TESSALVORIN_API void reset(generator& g, std::span<const std::uint32_t> key_words);

/// As the span overload, for a braced list: `reset(g, {0x123, 0x234})`.
TESSALVORIN_API void reset(generator& g, std::initializer_list<std::uint32_t> key_words);

/// The MT19937 tempering of one state word.
[[nodiscard]] constexpr std::uint32_t temper(std::uint32_t y) noexcept {
  y ^= (y >> mt19937_parameters::tempering_u) & mt19937_parameters::tempering_d;
  y ^= (y << mt19937_parameters::tempering_s) & mt19937_parameters::tempering_b;
  y ^= (y << mt19937_parameters::tempering_t) & mt19937_parameters::tempering_c;
  y ^= y >> mt19937_parameters::tempering_l;
  return y;
}

/// (y + 0.5) / 2^32, exact in double, rounded once to float (ties to even).
/// The result lies in (0, 1]: 0 gives 2^-33, and every y from 2^32 - 128 up gives 1.
[[nodiscard]] constexpr float to_real(std::uint32_t y) noexcept {
  return static_cast<float>((static_cast<double>(y) + 0.5) * 0x1p-32);
}

/// The slow path of `next_word`: regenerates the block of a state whose block
/// is used up (or whose `condition` lies above 624) and sets `condition` to 0.
/// Throws PROBLEME when never seeded, constraint_error (index) when `condition`
/// is negative, naming tessalvorin::next_word; `state` is then unchanged.
TESSALVORIN_API void refill(state_record& state);

namespace detail {
/// Whether the next word is not in the block: the block is used up, or
/// `condition` is invalid (negative, never seeded). One unsigned test.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool position_outside_block(const state_record& state) noexcept {
  return static_cast<std::uint32_t>(state.condition) >= static_cast<std::uint32_t>(block_words);
}
}  // namespace detail

/// The next word of the MT19937 output sequence. Throws PROBLEME when `g` was never
/// seeded (and leaves it unchanged), constraint_error (index) when a caller has
/// written a negative `condition`.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE std::uint32_t next_word(generator& g) {
  state_record& state = g.state;
  if (detail::position_outside_block(state)) [[unlikely]] {
    refill(state);
  }
  const std::uint32_t y = state.vector_n[static_cast<std::size_t>(state.condition)];
  ++state.condition;
  return temper(y);
}

/// The next value in (0, 1]: `to_real(next_word(g))`. Throws as `next_word`.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE float mersenne_twister(generator& g) { return to_real(next_word(g)); }

TESSALVORIN_ALWAYS_INLINE generator::result_type generator::operator()() { return next_word(*this); }

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
