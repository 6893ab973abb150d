// SPDX-License-Identifier: MIT
#include <tessalvorin/engine.hpp>
#include <tessalvorin/state_io.hpp>

#include "core/state.hpp"
#include "core/twist.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <istream>
#include <ostream>
#include <random>
#include <span>
#include <utility>

namespace tessalvorin {

seed_key seed_key::from_entropy() {
  std::random_device device;
  static_assert(std::random_device::max() - std::random_device::min() == 0xFFFFFFFFU,
                "each draw of the device gives one word");
  seed_key key;
  for (std::uint32_t& word : key.words) {
    word = static_cast<std::uint32_t>(device() - std::random_device::min());
  }
  return key;
}

void mt19937::seed_from_words(generator& g, const std::array<std::uint32_t, state_size>& words) noexcept {
  g.seed = tessalvorin::default_seed;  // the generator's, not the engine's
  g.keys.reset();
  std::copy(words.begin(), words.end(), g.state.vector_n.begin());
  g.state.vector_n[state_size] = 0;
  // A state whose bits that the recurrence reads are all zero (of word 0 only
  // the upper bit) would draw zeros for ever.
  if (detail::is_degenerate(g.state)) {
    g.state.vector_n[0] = detail::upper_mask;
  }
  g.state.condition = block_used_up;
}

namespace {

// What a state can do next: draw, or raise for one of two reasons.
enum class readiness { drawable, never_seeded, negative_condition };

readiness readiness_of(const state_record& state) noexcept {
  if (state.condition == never_seeded) {
    return readiness::never_seeded;
  }
  return state.condition < 0 ? readiness::negative_condition : readiness::drawable;
}

// The untempered words of the next 624 draws: the rest of the block, then the
// start of the next one. They decide every later word (each word follows from
// the three words 624, 623 and 227 places before it).
std::array<std::uint32_t, block_words> next_block_words(const state_record& state) noexcept {
  const auto position = static_cast<std::size_t>(std::min(state.condition, block_used_up));
  std::array<std::uint32_t, block_words + 1> next = state.vector_n;
  detail::twist_block(next.data());
  std::array<std::uint32_t, block_words> words{};
  const std::span<const std::uint32_t> rest =
      std::span(state.vector_n).subspan(position, static_cast<std::size_t>(block_words) - position);
  std::copy(rest.begin(), rest.end(), words.begin());
  std::copy_n(next.begin(), position, words.begin() + static_cast<std::ptrdiff_t>(rest.size()));
  return words;
}

}  // namespace

bool mt19937::same_futures(const generator& a, const generator& b) noexcept {
  const readiness ra = readiness_of(a.state);
  if (ra != readiness_of(b.state)) {
    return false;
  }
  return ra != readiness::drawable || next_block_words(a.state) == next_block_words(b.state);
}

std::ostream& operator<<(std::ostream& out, const mt19937& e) { return out << e.generator_; }

std::istream& operator>>(std::istream& in, mt19937& e) {
  generator read;
  if (in >> read) {
    if (read.state.condition == never_seeded) {
      in.setstate(std::ios_base::failbit);
    } else {
      e.generator_ = std::move(read);
    }
  }
  return in;
}

}  // namespace tessalvorin
