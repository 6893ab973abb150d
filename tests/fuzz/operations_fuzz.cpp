// SPDX-License-Identifier: MIT
// Runs arbitrary sequences of operations on one generator (seeding, draws of
// every kind, fills into arrays at any byte offset, discards by every method,
// streams, saving and loading, copies, and writes into the public fields) and
// holds every result, every failure and the whole generator after each
// operation to a model written here from the algorithm alone: a 625-word array
// stepped one word at a time. Streams, too far for the model to step, are held
// to each other. Anything else aborts.
//
// The paths are the library's own choice; TESSALVORIN_FILL_PATH and
// TESSALVORIN_JUMP_PATH name others for a run.

#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/state_io.hpp>

#include "fuzz_input.hpp"
#include "jump/advance.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using tessalvorin::generator;

void require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "operations_fuzz: property broken: %s\n", property);
    std::abort();
  }
}

// ---- The model: MT19937 as published, one word at a time.

// The model's stepping is left out of the fuzzer's coverage: it is the
// measure, not the code under test, and tracing its comparisons took most of
// each run.
#if defined(__clang__)
#define MODEL_STEP __attribute__((no_sanitize("coverage")))
#else
#define MODEL_STEP
#endif

constexpr std::size_t n = 624;
constexpr std::int32_t unseeded = 625;

struct model {
  std::array<std::uint32_t, n + 1> words{};
  std::int32_t condition = unseeded;
  std::uint32_t seed = 19650218U;
  std::optional<std::vector<std::uint32_t>> keys;
};

// How an operation ends.
enum class outcome { done, probleme, index, range, format };

MODEL_STEP void regenerate(model& m) {
  std::uint32_t* const w = m.words.data();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t next = k + 1 == n ? 0 : k + 1;
    const std::size_t far = k + 397 < n ? k + 397 : k + 397 - n;
    const std::uint32_t y = (w[k] & 0x80000000U) | (w[next] & 0x7FFFFFFFU);
    w[k] = w[far] ^ (y >> 1U) ^ ((y & 1U) != 0 ? 0x9908B0DFU : 0U);
  }
}

MODEL_STEP std::uint32_t tempered(std::uint32_t y) {
  y ^= y >> 11U;
  y ^= (y << 7U) & 0x9D2C5680U;
  y ^= (y << 15U) & 0xEFC60000U;
  y ^= y >> 18U;
  return y;
}

// Why the model cannot draw, if it cannot.
outcome refusal(const model& m) {
  if (m.condition == unseeded) {
    return outcome::probleme;
  }
  return m.condition < 0 ? outcome::index : outcome::done;
}

// The next word; the model must be able to draw.
MODEL_STEP std::uint32_t draw(model& m) {
  if (m.condition >= static_cast<std::int32_t>(n)) {
    regenerate(m);
    m.condition = 0;
  }
  return tempered(m.words[static_cast<std::size_t>(m.condition++)]);
}

MODEL_STEP void skip(model& m, std::uint64_t count) {
  while (count > 0) {
    if (m.condition >= static_cast<std::int32_t>(n)) {
      regenerate(m);
      m.condition = 0;
    }
    const std::uint64_t taken = std::min<std::uint64_t>(count, n - static_cast<std::size_t>(m.condition));
    m.condition += static_cast<std::int32_t>(taken);
    count -= taken;
  }
}

void seed_from_word(model& m) {
  m.words[0] = m.seed;
  for (std::uint32_t i = 1; i <= n; ++i) {
    const std::uint32_t before = m.words[i - 1];
    m.words[i] = 1812433253U * (before ^ (before >> 30U)) + i;
  }
  m.condition = static_cast<std::int32_t>(n);
}

outcome seed_from_keys(model& m) {
  seed_from_word(m);
  if (!m.keys) {
    return outcome::done;
  }
  const std::vector<std::uint32_t>& key = *m.keys;
  if (key.empty()) {
    return outcome::index;
  }
  auto& w = m.words;
  std::size_t i = 1;
  std::size_t j = 0;
  const auto next_i = [&] {
    if (++i >= n) {
      w[0] = w[n - 1];
      i = 1;
    }
  };
  for (std::size_t k = std::max(n, key.size()); k > 0; --k) {
    const std::uint32_t before = w[i - 1];
    w[i] = (w[i] ^ ((before ^ (before >> 30U)) * 1664525U)) + key[j] + static_cast<std::uint32_t>(j);
    next_i();
    j = j + 1 >= key.size() ? 0 : j + 1;
  }
  for (std::size_t k = n - 1; k > 0; --k) {
    const std::uint32_t before = w[i - 1];
    w[i] = (w[i] ^ ((before ^ (before >> 30U)) * 1566083941U)) - static_cast<std::uint32_t>(i);
    next_i();
  }
  w[0] = 0x80000000U;
  return outcome::done;
}

// Every later word 0: the upper bit of word 0 and words 1 to 623 all clear.
bool all_zero(const model& m) {
  if ((m.words[0] >> 31U) != 0) {
    return false;
  }
  return std::all_of(m.words.begin() + 1, m.words.begin() + n, [](std::uint32_t w) { return w == 0; });
}

// The model's value of a word: (y + 0.5) / 2^32, rounded once to float.
MODEL_STEP float value_of(std::uint32_t y) {
  return static_cast<float>((static_cast<double>(y) + 0.5) / 4294967296.0);
}

MODEL_STEP bool same_bits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
MODEL_STEP bool same_bits(std::uint32_t a, std::uint32_t b) { return a == b; }

bool same(const generator& g, const model& m) {
  const bool same_keys = g.keys ? m.keys && *g.keys == *m.keys : !m.keys;
  return same_keys && g.seed == m.seed && g.state.condition == m.condition &&
         std::equal(m.words.begin(), m.words.end(), g.state.vector_n.begin());
}

// ---- The input, read a little at a time (fuzz_input.hpp).

// The input's bytes, and how many slow operations it may still take.
class input : public tessalvorin::fuzzing::input_bytes {
 public:
  using input_bytes::input_bytes;
  // The slow operations, of which an input takes a few, so that none runs
  // long: counts of the two long classes (four; the model steps every block
  // of them), fills that stream around the caches (two: of words and of
  // values), and streams held to a stride (one; it jumps twice).
  enum class slow : std::uint8_t { long_count, large_fill, stride };
  bool may_take(slow kind) {
    int& left = slow_left_.at(static_cast<std::size_t>(kind));
    if (left == 0) {
      return false;
    }
    --left;
    return true;
  }

 private:
  std::array<int, 3> slow_left_{4, 2, 1};
};

// A count of a size class chosen by the input: a few, a few blocks, up to 2^18
// (past the switch from stepping to jumping of the fastest path), or near the
// switch of any path (300, 600 and 1800 blocks, before the squarings'); the
// two long classes a few blocks once the input has taken its long counts.
std::uint64_t count(input& in) {
  std::uint8_t size_class = in.byte() % 4;
  const std::uint32_t w = in.word();
  if (size_class >= 2 && !in.may_take(input::slow::long_count)) {
    size_class = 1;
  }
  switch (size_class) {
    case 0:
      return w % 16;
    case 1:
      return w % 4000;
    case 2:
      return w % (std::uint32_t{1} << 18U);
    default: {
      constexpr std::array<std::uint64_t, 3> switches{300, 600, 1800};
      return switches[(w >> 16U) % switches.size()] * n - 1000 + (w & 0xFFFFU) % 2000;
    }
  }
}

// Runs `operation`, and tells how it ended.
outcome ending(const std::function<void()>& operation) {
  try {
    operation();
    return outcome::done;
  } catch (const tessalvorin::PROBLEME&) {
    return outcome::probleme;
  } catch (const tessalvorin::constraint_error& e) {
    return e.failed_check() == tessalvorin::check::index ? outcome::index : outcome::range;
  } catch (const tessalvorin::format_error&) {
    return outcome::format;
  }
}

// ---- The operations.

void draws(generator& g, model& m, input& in) {
  const std::uint8_t kind = in.byte();
  const int times = in.byte() % 8 + 1;
  for (int t = 0; t < times; ++t) {
    const outcome expected = refusal(m);
    switch (kind % 4) {
      case 0: {
        std::uint32_t word = 0;
        require(ending([&] { word = tessalvorin::next_word(g); }) == expected,
                "next_word fails as the model");
        require(expected != outcome::done || word == draw(m), "next_word gives the model's word");
        break;
      }
      case 1: {
        float value = 0;
        require(ending([&] { value = tessalvorin::mersenne_twister(g); }) == expected,
                "a value fails as the model");
        if (expected == outcome::done) {
          require(same_bits(value, value_of(draw(m))), "a value is (y + 0.5) / 2^32");
        }
        break;
      }
      case 2: {
        double value = 0;
        require(ending([&] { value = tessalvorin::next_double(g); }) == expected,
                "next_double fails as the model");
        if (expected == outcome::done) {
          const std::uint64_t a = draw(m) >> 5U;
          const std::uint64_t b = draw(m) >> 6U;
          require(same_bits(value, static_cast<double>(a * 67108864U + b) / 9007199254740992.0),
                  "next_double's 53 bits");
        }
        break;
      }
      default: {
        const std::uint32_t bound = in.word();
        std::uint32_t value = 0;
        const outcome found = ending([&] { value = tessalvorin::uniform_below(g, bound); });
        if (bound == 0 || expected != outcome::done) {
          require(found == (bound == 0 ? outcome::range : expected), "uniform_below refuses as the model");
          break;
        }
        std::uint64_t product = std::uint64_t{draw(m)} * bound;
        const std::uint32_t threshold = (std::uint32_t{0} - bound) % bound;
        bool endless = false;
        for (std::uint32_t rejected = 1; static_cast<std::uint32_t>(product) < threshold; ++rejected) {
          if (rejected % 64 == 0 && all_zero(m)) {
            endless = true;
            break;
          }
          product = std::uint64_t{draw(m)} * bound;
        }
        require(found == (endless ? outcome::range : outcome::done), "uniform_below ends as the model");
        require(endless || value == static_cast<std::uint32_t>(product >> 32U), "uniform_below's value");
      }
    }
    require(same(g, m), "draws leave the generator as the model");
  }
}

// Whether the `length` words or values at byte `offset` of `bytes` are the
// model's next, which it draws.
template <class Value>
MODEL_STEP bool drawn_by_the_model(const std::vector<unsigned char>& bytes, std::size_t offset,
                                   std::size_t length, model& m) {
  bool same_values = true;
  for (std::size_t i = 0; i < length; ++i) {
    Value written{};
    std::memcpy(&written, bytes.data() + offset + i * sizeof(Value), sizeof(Value));
    const std::uint32_t y = draw(m);
    if constexpr (std::is_same_v<Value, float>) {
      same_values &= same_bits(written, value_of(y));
    } else if constexpr (std::is_same_v<Value, double>) {
      const std::uint64_t a = y >> 5U;
      const std::uint64_t b = draw(m) >> 6U;
      same_values &= same_bits(written, static_cast<double>(a * 67108864U + b) / 9007199254740992.0);
    } else {
      same_values &= same_bits(written, y);
    }
  }
  return same_values;
}

// A fill of `length` words or values at byte `offset` of a buffer, whose bytes
// around it stay untouched.
template <class Value>
void fill(generator& g, model& m, std::size_t length, std::size_t offset) {
  std::vector<unsigned char> bytes(length * sizeof(Value) + 8, 0xA5);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): arrays at any byte offset
  const std::span<Value> out(reinterpret_cast<Value*>(bytes.data() + offset), length);
  const outcome expected = length == 0 ? outcome::done : refusal(m);
  const outcome found = ending([&] {
    if constexpr (std::is_same_v<Value, float>) {
      tessalvorin::fill_reals(g, out);
    } else if constexpr (std::is_same_v<Value, double>) {
      tessalvorin::fill_doubles(g, out);
    } else {
      tessalvorin::fill_words(g, out);
    }
  });
  require(found == expected, "a fill fails as the model");
  if (expected == outcome::done) {
    require(drawn_by_the_model<Value>(bytes, offset, length, m),
            std::is_same_v<Value, float>    ? "a filled value"
            : std::is_same_v<Value, double> ? "a filled double's 53 bits"
                                            : "a filled word");
  }
  const bool written_elsewhere =
      std::any_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  [](unsigned char b) { return b != 0xA5; }) ||
      std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(offset + length * sizeof(Value)), bytes.end(),
                  [](unsigned char b) { return b != 0xA5; });
  require(!written_elsewhere, "a fill writes nothing outside its array");
  require(expected == outcome::done || length == 0 ||
              std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0xA5; }),
          "a refused fill writes nothing");
  require(same(g, m), "a fill leaves the generator as the model");
}

// The kind's lowest bit picks values, else its upper bits doubles (a third of
// them) or words; the next two bits the byte offset; up to eight blocks, the
// words left in the block, whole blocks and a part of one in every mix; a
// kind of 31 in its upper bits, followed by a byte of 0xA5, fills about as
// much as starts to stream around the caches (rarely, and twice an input at
// most: such fills are slow).
void fills(generator& g, model& m, input& in) {
  const std::uint8_t kind = in.byte();
  const bool large = (kind >> 3U) == 31 && in.byte() == 0xA5 && in.may_take(input::slow::large_fill);
  auto length = static_cast<std::size_t>(count(in) % (8 * n));
  if (large) {
    length = (std::size_t{4} << 20U) - 1000 + length % 4000;
  }
  const std::size_t offset = (kind >> 1U) % 4;
  if ((kind & 1U) != 0) {
    fill<float>(g, m, length, offset);
  } else if ((kind >> 3U) % 3 == 2) {  // never a large kind: those stay word fills
    fill<double>(g, m, length, offset);
  } else {
    fill<std::uint32_t>(g, m, length, offset);
  }
}

void discards(generator& g, model& m, input& in) {
  const std::uint8_t method = in.byte();
  const std::uint64_t distance = count(in);
  const outcome expected = refusal(m);
  const outcome found = ending([&] {
    switch (method % 4) {
      case 0:
        tessalvorin::discard(g, distance);
        break;
      case 1:
        tessalvorin::discard(g, tessalvorin::draw_count(0, 0, distance));
        break;
      case 2:
        tessalvorin::detail::discard(g, distance, tessalvorin::detail::advance_method::jump);
        break;
      default:
        tessalvorin::detail::discard(g, distance, tessalvorin::detail::advance_method::step);
    }
  });
  require(found == expected, "a discard fails as the model");
  if (expected == outcome::done) {
    skip(m, distance);
  }
  require(same(g, m), "a discard leaves the generator as the model");
}

// Streams lie 2^128 draws apart, past the model: held to each other instead
// (stream 1 to a stride, once an input).
void streams(const generator& g, const model& m, input& in) {
  static const tessalvorin::stride_jump next_stream;
  const outcome expected = refusal(m);
  generator first;
  require(ending([&] { first = tessalvorin::stream(g, 0); }) == expected, "a stream fails as the model");
  if (expected != outcome::done) {
    return;
  }
  require(first == g, "stream 0 is the base");
  if (in.may_take(input::slow::stride)) {
    generator strided = g;
    next_stream(strided);
    require(strided == tessalvorin::stream(g, 1), "stream 1 is one stride on");
  }
}

void saves(generator& g, const model& m, input& in) {
  std::ostringstream out;
  const outcome saved = ending([&] { tessalvorin::save(g, out); });
  require(saved == (m.condition < 0 ? outcome::index : outcome::done), "save fails as the model");
  if (saved != outcome::done) {
    require(out.str().empty(), "a refused save writes nothing");
    return;
  }
  const bool refused = m.condition != unseeded && all_zero(m);
  std::istringstream form(out.str());
  generator loaded;
  require(ending([&] { loaded = tessalvorin::load(form); }) == (refused ? outcome::format : outcome::done),
          "load refuses exactly the degenerate seeded state");
  require(refused || loaded == g, "a saved form loads into an equal generator");
  std::istringstream again(out.str() + out.str());
  generator first(5489U);
  generator second(5489U);
  again >> first >> second;
  require(again.fail() == refused, "extraction refuses as load");
  require(refused ? first == generator(5489U) : first == g && second == g, "extraction reads each form");
  if (!refused && (in.byte() & 1U) != 0) {
    g = std::move(loaded);  // continues from the loaded copy
  }
}

// Writes into the public fields, as a caller may.
void writes(generator& g, model& m, input& in) {
  const std::uint8_t field = in.byte();
  const std::uint32_t value = in.word();
  switch (field % 8) {
    case 0: {
      constexpr std::array<std::int32_t, 8> conditions{-1, 0, 1, 623, 624, 625, 626, 0x7FFFFFFF};
      const auto condition =
          (value & 0x100U) != 0 ? static_cast<std::int32_t>(value) : conditions[value % conditions.size()];
      g.state.condition = condition;
      m.condition = condition;
      break;
    }
    case 1:
      g.state.vector_n[value % (n + 1)] = in.word();
      m.words[value % (n + 1)] = g.state.vector_n[value % (n + 1)];
      break;
    case 2:
      g.seed = value;
      m.seed = value;
      break;
    case 3:  // all but one word cleared: degenerate when that word is too
      g.state.vector_n.fill(0);
      m.words.fill(0);
      g.state.vector_n[value % (n + 1)] = value >> 24U;
      m.words[value % (n + 1)] = value >> 24U;
      break;
    case 4: {
      std::vector<std::uint32_t> key(value % 8);
      for (std::uint32_t& k : key) {
        k = in.word();
      }
      m.keys = key;
      const outcome found = ending([&] { tessalvorin::reset(g, key); });
      require(found == seed_from_keys(m), "reset fails as the model");
      break;
    }
    case 5:
      g.keys.reset();
      m.keys.reset();
      break;
    case 6:
      tessalvorin::init_by_seed(g);
      seed_from_word(m);
      break;
    default:
      require(ending([&] { tessalvorin::init_by_keys(g); }) == seed_from_keys(m),
              "init_by_keys fails as the model");
  }
  require(same(g, m), "a write leaves the generator as the model");
}

void copies(generator& g, model& m) {
  generator copy = g;
  require(copy == g, "a copy is equal");
  generator moved = std::move(copy);
  require(moved == g && copy == generator(),  // NOLINT(bugprone-use-after-move): moved-from state is defined
          "a move leaves a default generator behind");
  g = std::move(moved);
  require(same(g, m), "copies leave the generator as the model");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input in(std::span<const std::uint8_t>(data, size));
  generator g;
  model m;
  require(same(g, m), "a new generator is the model's");
  for (int operations = 0; operations < 64 && !in.empty(); ++operations) {
    switch (in.byte() % 7) {
      case 0:
        draws(g, m, in);
        break;
      case 1:
        fills(g, m, in);
        break;
      case 2:
        discards(g, m, in);
        break;
      case 3:
        streams(g, m, in);
        break;
      case 4:
        saves(g, m, in);
        break;
      case 5:
        copies(g, m);
        break;
      default:
        writes(g, m, in);
    }
  }
  return 0;
}
