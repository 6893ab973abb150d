#include <tessalvorin/engine.hpp>
#include <tessalvorin/state_io.hpp>

#include "core/state.hpp"
#include "core/twist.hpp"

#include <algorithm>
#include <istream>
#include <ostream>
#include <random>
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

void engine::seed_from_words(generator& g,
                             const std::array<std::uint32_t, mt19937::state_size>& words) noexcept {
  g.seed = tessalvorin::default_seed;  // the generator's, not the engine's
  g.keys.reset();
  std::copy(words.begin(), words.end(), g.state.vector_n.begin());
  g.state.vector_n[mt19937::state_size] = 0;
  // A state whose bits that the recurrence reads are all zero (of word 0 only
  // the upper bit) would draw zeros for ever.
  if (detail::is_degenerate(g.state)) {
    g.state.vector_n[0] = detail::upper_mask;
  }
  g.state.condition = block_used_up;
}

std::ostream& operator<<(std::ostream& out, const engine& e) { return out << e.generator_; }

std::istream& operator>>(std::istream& in, engine& e) {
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
