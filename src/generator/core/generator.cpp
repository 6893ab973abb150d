// SPDX-License-Identifier: MIT
#include <tessalvorin/generator.hpp>

#include "core/require.hpp"
#include "core/state.hpp"
#include "core/twist.hpp"

#include <algorithm>
#include <utility>

namespace tessalvorin {

namespace {

// Multipliers of the two seeding routines (Knuth's and the 2002 array seeding).
constexpr std::uint32_t seed_multiplier = mt19937_parameters::initialization_multiplier;
constexpr std::uint32_t key_multiplier = 1664525U;
constexpr std::uint32_t mix_multiplier = 1566083941U;

using state_words = decltype(state_record::vector_n);

// The word with its top two bits folded into its lowest, before each multiplication.
constexpr std::uint32_t folded(std::uint32_t word) noexcept { return word ^ (word >> 30U); }

// Steps the mixing index through words 1 to 623; word 0 follows word 623.
void advance(state_words& v, std::size_t& i) noexcept {
  ++i;
  // The recurrence reads v[i - 1], so on wrapping, word 0 takes the value of word 623, and the
  // step at i = 1 continues from the word mixed last.
  if (i >= mt19937_parameters::state_size) {
    v[0] = v[mt19937_parameters::state_size - 1];
    i = 1;
  }
}

}  // namespace

generator::generator(std::uint32_t initial_seed) noexcept : seed(initial_seed) { init_by_seed(*this); }

generator::generator(std::span<const std::uint32_t> key) { reset(*this, key); }

// The key vector is copied, not shared, so reseeding one generator leaves the other's key alone.
generator::generator(const generator& other)
    : state(other.state),
      seed(other.seed),
      keys(other.keys ? std::make_unique<vector>(*other.keys) : nullptr) {}

generator& generator::operator=(const generator& other) {
  if (this != &other) {
    // The copy is made first because it may throw when it allocates; the moves after it do not, so
    // a failure leaves this generator unchanged.
    generator copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// The source is left with a fresh state_record, the default seed and no key, rather than a
// duplicate of the sequence.
generator::generator(generator&& other) noexcept
    : state(std::exchange(other.state, state_record{})),
      seed(std::exchange(other.seed, default_seed)),
      keys(std::move(other.keys)) {}

generator& generator::operator=(generator&& other) noexcept {
  if (this != &other) {
    state = std::exchange(other.state, state_record{});
    seed = std::exchange(other.seed, default_seed);
    keys = std::move(other.keys);
  }
  return *this;
}

bool operator==(const generator& a, const generator& b) noexcept {
  // Two keys are compared by content. If either is missing, the pointers are compared, which gives
  // equality only when both are null.
  const bool same_keys = a.keys && b.keys ? *a.keys == *b.keys : a.keys == b.keys;
  return same_keys && a.seed == b.seed && a.state == b.state;
}

void init_by_seed(generator& g) noexcept {
  state_words& v = g.state.vector_n;
  v[0] = g.seed;
  for (std::uint32_t i = 1; i < v.size(); ++i) {
    // Arithmetic is modulo 2^32. Adding i keeps a zero seed from giving all zeros: v[0] = 0 gives
    // v[1] = 1.
    v[i] = seed_multiplier * folded(v[i - 1]) + i;
  }
  // The seeded words are not drawn themselves; marking the block as used up makes the next draw
  // twist it first.
  g.state.condition = block_used_up;
}

// The words are first filled from g.seed, so the result depends on the seed as well as the key.
// Without a key that filling is the whole result; an empty key throws after it has been done.
void init_by_keys(generator& g) {
  init_by_seed(g);
  if (!g.keys) {
    return;
  }
  const vector& key = *g.keys;
  detail::require(!key.empty(), check::index, "tessalvorin::init_by_keys");
  state_words& v = g.state.vector_n;
  std::size_t i = 1;
  std::size_t j = 0;
  // The longer of state and key sets the number of rounds, so every key word is used and words 1
  // to 623 are all mixed. A key of 3 words is repeated 208 times over 624 rounds, which leaves i
  // at 2.
  for (std::size_t k = std::max(mt19937_parameters::state_size, key.size()); k > 0; --k) {
    // The index is added modulo 2^32, like every other term.
    v[i] = (v[i] ^ (folded(v[i - 1]) * key_multiplier)) + key[j] + static_cast<std::uint32_t>(j);
    advance(v, i);
    if (++j >= key.size()) {
      j = 0;
    }
  }
  // The second pass goes on from wherever i stopped and, in 623 rounds, visits each of words 1 to
  // 623 once, without the key.
  for (std::size_t k = mt19937_parameters::state_size - 1; k > 0; --k) {
    v[i] = (v[i] ^ (folded(v[i - 1]) * mix_multiplier)) - static_cast<std::uint32_t>(i);
    advance(v, i);
  }
  // Word 0 was only a copy of word 623 by now. Setting its top bit guarantees a state that is not
  // all zero.
  v[0] = detail::upper_mask;
}

// Takes ownership of the key. A null key reseeds from g.seed alone.
void reset(generator& g, access_vector new_keys) {
  g.keys = std::move(new_keys);
  init_by_keys(g);
}

void reset(generator& g, std::span<const std::uint32_t> key_words) {
  // The words are copied before the old key is released, so key_words may view g's own key, and a
  // failed allocation leaves g unchanged.
  reset(g, std::make_unique<vector>(key_words.begin(), key_words.end()));
}

void reset(generator& g, std::initializer_list<std::uint32_t> key_words) {
  reset(g, std::span<const std::uint32_t>(key_words.begin(), key_words.size()));
}

void detail::check_drawable(const state_record& state, std::string_view place) {
  // Tested before the sign, so that a never-seeded generator always raises PROBLEME.
  if (state.condition == never_seeded) {
    throw PROBLEME(place);
  }
  require(state.condition >= 0, check::index, place);
}

bool is_degenerate(const state_record& state) noexcept {
  const auto& v = state.vector_n;
  // Only the top bit of word 0 enters the next twist, so its lower 31 bits are ignored: 0x7FFFFFFF
  // followed by zeros is degenerate too.
  return (v[0] & detail::upper_mask) == 0 &&
         std::all_of(v.begin() + 1, v.begin() + block_words, [](std::uint32_t word) { return word == 0; });
}

void detail::refuse_degenerate(const state_record& state, std::string_view place) {
  if (is_degenerate(state)) {
    throw constraint_error(check::range, place,
                           {"the generator's state is all zero (degenerate): its draws never end"});
  }
}

void detail::refuse_foreign_rejections(std::string_view place) {
  throw constraint_error(check::range, place,
                         {"the generator's words are not random: rejected 2^20 times in a row"});
}

void refill(state_record& state) {
  // Checked before the twist, so a throw leaves the block and its position as they were.
  detail::check_drawable(state, "tessalvorin::next_word");
  detail::twist_block(state.vector_n.data());
  state.condition = 0;
}

}  // namespace tessalvorin
