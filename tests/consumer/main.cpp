// SPDX-License-Identifier: MIT
#include <tessalvorin/bulk.hpp>
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/engine.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/state_io.hpp>
#include <tessalvorin/version.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <sstream>

int main() {
  const std::array<std::uint32_t, 4> key{0x123, 0x234, 0x345, 0x456};
  tessalvorin::generator g(key);
  const std::uint32_t first = g();
  const std::uint32_t second = tessalvorin::next_word(g);
  const float value = tessalvorin::mersenne_twister(g);
  std::array<int, 8> cards{};
  std::iota(cards.begin(), cards.end(), 1);
  std::shuffle(cards.begin(), cards.end(), g);
  std::sort(cards.begin(), cards.end());
  const std::uint32_t die = tessalvorin::uniform_below(g, 6) + 1;

  // Every installed header: fills, jumps, saving and restoring.
  tessalvorin::generator h(key);
  std::array<std::uint32_t, 3> filled{};
  tessalvorin::fill_words(h, filled);
  tessalvorin::generator ahead(key);
  tessalvorin::discard(ahead, 19);
  std::stringstream saved;
  tessalvorin::save(ahead, saved);
  tessalvorin::generator restored = tessalvorin::load(saved);

  // The standard engine: seeded by value and by seed sequence, through a stream.
  std::seed_seq seq{1, 2, 3};
  const tessalvorin::engine from_sequence(seq);
  std::stringstream engine_saved;
  engine_saved << from_sequence;
  tessalvorin::engine engine_restored;
  engine_saved >> engine_restored;

  // A distribution, the same everywhere.
  tessalvorin::generator counted(13);
  const auto count = static_cast<unsigned>(tessalvorin::poisson(counted, 4.0));

  std::printf("%s %u %u %.7f %s %u %u %u %u %u %u\n", TESSALVORIN_VERSION_STRING, first, second,
              static_cast<double>(value),
              cards == std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8} ? "shuffled" : "lost cards", die, filled[2],
              restored == ahead ? restored() : 0U, tessalvorin::engine{}(), engine_restored(), count);
  return 0;  // said, for the plugin that builds this code as a function of another name
}
