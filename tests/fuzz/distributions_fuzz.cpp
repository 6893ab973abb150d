// SPDX-License-Identifier: MIT
// Runs arbitrary sequences of operations on one engine and the generator it
// holds (`engine::base()`): every distribution, with parameters from the input
// (hostile ones among them: NaN, infinities, zeros of both signs, subnormals,
// huge values, the documented limits and their neighbours), the engine's own
// operations and texts, fills, saving and loading, reseeding and writes into
// the state.
//
// A shadow generator, stepped with `next_word` alone, holds the words: after
// an operation whose word use is fixed the generator must equal the shadow
// stepped by exactly those words; after one whose use varies, the shadow
// stepped on one word at a time must come to equal it within a bound: the
// operation drew words of the sequence in order, skipping none. Where the
// contract gives the value exactly (uniform_real, bernoulli, uniform_below_64,
// shuffle, fill_normal) it is recomputed here; elsewhere values are held to
// their ranges. A refusal must leave the generator exactly as it was (but for
// a draw loop that raises on the degenerate all-zero state, which may have
// drawn) and name its function. Anything else aborts.
//
// Fills go into a 64-byte-aligned byte buffer, at every offset within its first
// 64 bytes that is a multiple of the element's alignment (16 offsets for 32-bit
// words and floats, 8 for doubles), each array's elements constructed there:
// only those are arrays of their elements. operations_fuzz covers the byte
// offsets that are not.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/engine.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/state_io.hpp>

#include "fuzz_input.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using tessalvorin::engine;
using tessalvorin::generator;

void require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "distributions_fuzz: property broken: %s\n", property);
    std::abort();
  }
}

// ---- The input, read a little at a time (fuzz_input.hpp).

using input = tessalvorin::fuzzing::input_bytes;

// A size up to `most`: mostly a few, sometimes any.
std::size_t size_up_to(input& in, std::size_t most) {
  const std::uint8_t size_class = in.byte();
  const std::uint32_t w = (std::uint32_t{in.byte()} << 8U) | in.byte();
  return (size_class & 7U) == 0 ? w % (most + 1) : w % 17;
}

// ---- Parameters: the limits each function documents, their neighbours, the
// special values, and any double at all.

double next_up(double x) {
  if (std::isnan(x) || x > std::numeric_limits<double>::max()) {
    return x;
  }
  if (!(x < 0.0) && !(x > 0.0)) {  // either zero
    return std::numeric_limits<double>::denorm_min();
  }
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return std::bit_cast<double>(x > 0.0 ? bits + 1U : bits - 1U);
}

double next_down(double x) { return -next_up(-x); }

constexpr std::array<double, 36> notable{
    0.0,
    1.0,
    0.5,
    2.0,
    1.0 / 3.0,
    3.5,
    10.0,  // poisson's switch of method
    100.0,
    1e6,
    0x1p44,  // poisson_mean_limit
    0x1p53,
    0x1p-1000,  // exponential's least rate
    0x1p-1017,  // gamma's smallest ordinary shape
    0x1p1014,   // gamma's largest max(shape, 1) scale
    0x1p1019,   // normal's stddev limit
    0x1p1023,   // normal's mean limit
    0x1p-600,
    0x1p414,
    0x1p-53,
    0x1p-26,
    1e-300,
    1e300,
    1e-10,
    13.72,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    0x1.8p-1060,              // subnormal
    0x1.fffffffffffffp-1023,  // the largest subnormal
    std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    3.6541528853610084,  // the normal ziggurat's r
    7.697117470131049,   // the exponential ziggurat's r
    0.931,
    4294967296.0,
    0.25,
};

double parameter(input& in) {
  const std::uint8_t pick = in.byte();
  const std::uint8_t variant = in.byte();
  if (pick == 0xFF) {
    return std::bit_cast<double>(in.wide());
  }
  if (pick >= 0xC0) {
    return static_cast<double>(static_cast<int>(pick & 0x3FU) - 16) / 8.0 +
           static_cast<double>(variant) / 2048.0;
  }
  double x = notable[pick % notable.size()];
  switch (variant % 5) {
    case 1:
      x = next_up(x);
      break;
    case 2:
      x = next_down(x);
      break;
    default:
      break;
  }
  return (variant & 0x80U) != 0 ? -x : x;
}

// A weight for `discrete`: mostly ordinary, sometimes hostile.
double weight(input& in) {
  const std::uint8_t pick = in.byte();
  if (pick < 0xE0) {
    return static_cast<double>(pick % 8);
  }
  constexpr std::array<double, 12> hostile{
      0.0,
      -0.0,
      -1.0,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min(),
      1e300,
      1e-300,
      std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),
      0x1p-1074 * 3.0,
      0x1p64,
  };
  return hostile[pick % hostile.size()];
}

bool finite(double x) { return std::isfinite(x); }

// x = y, for values neither NaN.
bool same_value(double x, double y) { return !(x < y) && !(x > y); }

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool same_bits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// ---- Failures, and how a call ends.

enum class ending { done, probleme, index, range, format };

// Runs `operation`; a failure's text must begin with `name` followed by ':' or
// a blank. Returns how it ended.
template <class Operation>
ending run(std::string_view name, Operation&& operation) {
  const auto named = [&](const char* text) {
    const std::string_view what(text);
    if (!(what.size() > name.size() && what.substr(0, name.size()) == name)) {
      std::fprintf(stderr, "distributions_fuzz: \"%s\" does not begin with %.*s\n", text,
                   static_cast<int>(name.size()), name.data());
    }
    require(what.size() > name.size() && what.substr(0, name.size()) == name &&
                (what[name.size()] == ':' || what[name.size()] == ' '),
            "a refusal names its function");
  };
  try {
    std::forward<Operation>(operation)();
    return ending::done;
  } catch (const tessalvorin::PROBLEME& e) {
    named(e.what());
    return ending::probleme;
  } catch (const tessalvorin::constraint_error& e) {
    named(e.what());
    return e.failed_check() == tessalvorin::check::index ? ending::index : ending::range;
  } catch (const tessalvorin::format_error& e) {
    named(e.what());
    return ending::format;
  }
}

// How a draw from `g` ends, its parameters valid.
ending drawing(const generator& g) {
  if (g.state.condition == tessalvorin::never_seeded) {
    return ending::probleme;
  }
  return g.state.condition < 0 ? ending::index : ending::done;
}

bool drawable(const generator& g) { return drawing(g) == ending::done; }

// ---- The subject: an engine, its generator, and the shadow.

struct subject {
  engine e;
  generator shadow{e.base()};
  generator& g() { return e.base(); }
  bool through_engine = false;  // whether draws go through the engine's overloads
  // Saves and loads cost far more than anything else here: a few an input.
  int costly_left = 1;
  bool costly() { return costly_left-- > 0; }
};

bool same_position(const generator& a, const generator& b) {
  return a.state.condition == b.state.condition && a.state.vector_n == b.state.vector_n;
}

// Steps the shadow one word at a time until it equals the generator; aborts if
// it has not within `limit` words. Returns the words stepped.
std::uint64_t catch_up(subject& s, std::uint64_t limit, const char* property) {
  std::uint64_t stepped = 0;
  while (!same_position(s.shadow, s.g())) {
    require(stepped < limit && drawable(s.shadow), property);
    static_cast<void>(tessalvorin::next_word(s.shadow));
    ++stepped;
  }
  require(s.shadow == s.g(), "draws change neither the seed nor the key vector");
  return stepped;
}

// Words any variable draw may take: generous, for states with long runs of
// zero words (near the degenerate one).
constexpr std::uint64_t catch_up_limit = std::uint64_t{1} << 20U;

// Holds a call that drew or refused to its outcome: `expected` is how it must
// end (a draw loop on the degenerate state may instead raise range after
// drawing); a refusal leaves the generator as `before`. Returns the words drawn.
std::uint64_t settle(subject& s, const generator& before, ending expected, ending found, bool loops,
                     const char* property) {
  const bool raised_on_degenerate =
      loops && expected == ending::done && found == ending::range && tessalvorin::is_degenerate(before.state);
  require(found == expected || raised_on_degenerate, property);
  if (found != ending::done && !raised_on_degenerate) {
    require(s.g() == before, "a refusal leaves the generator unchanged");
  }
  return catch_up(s, catch_up_limit, "a draw takes words of the sequence in order");
}

// ---- Exact recomputations of what the contracts give exactly.

// The two words as one double in [0, 1), as `next_double`.
double unit(generator& g) { return tessalvorin::next_double(g); }

// uniform_real's value from `g`'s words, as its contract writes it; nullopt
// where its loop would meet the degenerate check.
std::optional<double> uniform_real_model(generator& g, double a, double b) {
  for (std::uint32_t attempts = 1;; ++attempts) {
    const double u = unit(g);
    const double span = b - a;
    double x = 0;
    if (finite(span)) {
      const double scaled = span * u;
      x = a + scaled;
    } else {
      const double half_a = a / 2;
      const double half_span = b / 2 - half_a;
      const double scaled = half_span * u;
      x = 2 * (half_a + scaled);
    }
    if (x < b) {
      return x;
    }
    if (attempts % tessalvorin::rejections_between_checks == 0 && tessalvorin::is_degenerate(g.state)) {
      return std::nullopt;
    }
  }
}

struct wide_product {
  std::uint64_t high;
  std::uint64_t low;
};

wide_product multiply(std::uint64_t x, std::uint64_t y) {
  const std::uint64_t x0 = x & 0xFFFFFFFFU;
  const std::uint64_t x1 = x >> 32U;
  const std::uint64_t y0 = y & 0xFFFFFFFFU;
  const std::uint64_t y1 = y >> 32U;
  const std::uint64_t p00 = x0 * y0;
  const std::uint64_t p01 = x0 * y1;
  const std::uint64_t p10 = x1 * y0;
  const std::uint64_t p11 = x1 * y1;
  const std::uint64_t middle = (p00 >> 32U) + (p01 & 0xFFFFFFFFU) + (p10 & 0xFFFFFFFFU);
  return {p11 + (p01 >> 32U) + (p10 >> 32U) + (middle >> 32U), (middle << 32U) | (p00 & 0xFFFFFFFFU)};
}

// uniform_below_64's value; nullopt where it would meet the degenerate check.
std::optional<std::uint64_t> uniform_below_64_model(generator& g, std::uint64_t bound) {
  const auto wide_word = [&] {
    const std::uint64_t high = tessalvorin::next_word(g);
    return (high << 32U) | tessalvorin::next_word(g);
  };
  wide_product m = multiply(wide_word(), bound);
  const std::uint64_t t = (0U - bound) % bound;
  for (std::uint32_t rejected = 1; m.low < t; ++rejected) {
    if (rejected % tessalvorin::rejections_between_checks == 0 && tessalvorin::is_degenerate(g.state)) {
      return std::nullopt;
    }
    m = multiply(wide_word(), bound);
  }
  return m.high;
}

// ---- The distributions.

void uniform_reals(subject& s, input& in) {
  const double a = parameter(in);
  const double b = parameter(in);
  const generator before = s.g();
  const bool valid = finite(a) && finite(b) && a < b;
  double x = 0;
  const ending found = run("tessalvorin::uniform_real", [&] {
    x = s.through_engine ? tessalvorin::uniform_real(s.e, a, b) : tessalvorin::uniform_real(s.g(), a, b);
  });
  const ending expected = valid ? drawing(before) : ending::range;
  const std::uint64_t words =
      settle(s, before, expected, found, true, "uniform_real ends as its contract says");
  if (found == ending::done) {
    require(x >= a && x < b, "uniform_real is in [a, b)");
    generator model = before;
    const std::optional<double> modelled = uniform_real_model(model, a, b);
    require(modelled && same_bits(*modelled, x), "uniform_real's value is a + (b - a) u");
    require(model == s.g(), "uniform_real draws two words an attempt");
    require(words % 2 == 0, "uniform_real draws two words an attempt");
  }
}

void normals(subject& s, input& in) {
  const bool scaled = (in.byte() & 1U) != 0;
  const double mean = scaled ? parameter(in) : 0.0;
  const double stddev = scaled ? parameter(in) : 1.0;
  const bool valid =
      finite(mean) && finite(stddev) && !(stddev < 0) && std::abs(mean) < 0x1p1023 && stddev < 0x1p1019;
  const generator before = s.g();
  double x = 0;
  const ending found = run("tessalvorin::normal", [&] {
    if (scaled) {
      x = s.through_engine ? tessalvorin::normal(s.e, mean, stddev)
                           : tessalvorin::normal(s.g(), mean, stddev);
    } else {
      x = s.through_engine ? tessalvorin::normal(s.e) : tessalvorin::normal(s.g());
    }
  });
  const ending expected = valid ? drawing(before) : ending::range;
  const std::uint64_t words = settle(s, before, expected, found, true, "normal ends as its contract says");
  if (found == ending::done) {
    require(finite(x), "normal is finite");
    require(words >= 2 && words % 2 == 0, "normal draws two words at a time");
    if (!scaled) {
      require(std::abs(x) < 13.72, "a standard normal value is below 13.72 in magnitude");
    } else if (!(stddev > 0)) {
      require(same_value(x, mean), "normal with stddev 0 is the mean");
    }
  }
}

void exponentials(subject& s, input& in) {
  const bool scaled = (in.byte() & 1U) != 0;
  const double rate = scaled ? parameter(in) : 1.0;
  const bool valid = finite(rate) && rate >= 0x1p-1000;
  const generator before = s.g();
  double x = 0;
  const ending found = run("tessalvorin::exponential", [&] {
    if (scaled) {
      x = s.through_engine ? tessalvorin::exponential(s.e, rate) : tessalvorin::exponential(s.g(), rate);
    } else {
      x = s.through_engine ? tessalvorin::exponential(s.e) : tessalvorin::exponential(s.g());
    }
  });
  const ending expected = valid ? drawing(before) : ending::range;
  const std::uint64_t words =
      settle(s, before, expected, found, true, "exponential ends as its contract says");
  if (found == ending::done) {
    require(finite(x) && x >= 0 && !std::signbit(x), "exponential is finite and not negative");
    require(words >= 2 && words % 2 == 0, "exponential draws two words at a time");
  }
}

void bernoullis(subject& s, input& in) {
  const double p = parameter(in);
  const bool valid = p >= 0 && p <= 1;
  const generator before = s.g();
  bool x = false;
  const ending found = run("tessalvorin::bernoulli", [&] {
    x = s.through_engine ? tessalvorin::bernoulli(s.e, p) : tessalvorin::bernoulli(s.g(), p);
  });
  const ending expected = valid ? drawing(before) : ending::range;
  settle(s, before, expected, found, false, "bernoulli ends as its contract says");
  if (found == ending::done) {
    generator model = before;
    require(x == (unit(model) < p), "bernoulli is u < p");
    require(model == s.g(), "bernoulli draws two words");
  }
}

void gammas(subject& s, input& in) {
  const double shape = parameter(in);
  const double scale = parameter(in);
  const bool positive = finite(shape) && finite(scale) && shape > 0 && scale > 0;
  const bool valid = positive && std::max(shape, 1.0) * scale <= 0x1p1014;
  const generator before = s.g();
  double x = 0;
  const ending found = run("tessalvorin::gamma", [&] {
    x = s.through_engine ? tessalvorin::gamma(s.e, shape, scale) : tessalvorin::gamma(s.g(), shape, scale);
  });
  const ending expected = valid ? drawing(before) : ending::range;
  const std::uint64_t words = settle(s, before, expected, found, true, "gamma ends as its contract says");
  if (found == ending::done) {
    require(finite(x) && x >= 0 && !std::signbit(x), "gamma is finite and not negative");
    require(x < 384 * std::max(shape, 1.0) * scale, "gamma is below 384 max(shape, 1) scale");
    require(x > 0 || shape < 1 || std::max(shape, 1.0) * scale < 0x1p-900, "gamma is 0 only by underflow");
    require(words >= 4 && words % 2 == 0, "gamma draws two words at a time");
  }
}

void poissons(subject& s, input& in) {
  const double mean = parameter(in);
  const bool valid = mean >= 0 && mean <= tessalvorin::poisson_mean_limit;
  const generator before = s.g();
  std::uint64_t k = 0;
  const ending found = run("tessalvorin::poisson", [&] {
    k = s.through_engine ? tessalvorin::poisson(s.e, mean) : tessalvorin::poisson(s.g(), mean);
  });
  const ending expected = valid ? drawing(before) : ending::range;
  const std::uint64_t words = settle(s, before, expected, found, true, "poisson ends as its contract says");
  if (found == ending::done) {
    // Inversion ends where its sum stops growing, some 40 terms past 10; the
    // rejection takes any count below 2^53 where V is 0 (words may be zero).
    require(mean < 10 ? k <= 100 : k < (std::uint64_t{1} << 53U),
            "a poisson count is within its method's reach");
    require(mean > 0 || k == 0, "a poisson count of mean 0 is 0");
    require(mean < 10 ? words == 2 : words >= 4 && words % 4 == 0,
            "poisson's words: two, or four an attempt");
  }
}

void uniform_below_64s(subject& s, input& in) {
  std::uint64_t bound = in.wide();
  switch (in.byte() % 4) {
    case 0:
      bound %= 16;
      break;
    case 1:
      bound = (std::uint64_t{1} << (bound % 64)) + (bound >> 62U) - 1U;  // around powers of two
      break;
    case 2:
      bound = std::numeric_limits<std::uint64_t>::max() - bound % 4;
      break;
    default:
      break;
  }
  const generator before = s.g();
  std::uint64_t x = 0;
  const ending found = run("tessalvorin::uniform_below_64", [&] {
    x = s.through_engine ? tessalvorin::uniform_below_64(s.e, bound)
                         : tessalvorin::uniform_below_64(s.g(), bound);
  });
  const ending expected = bound != 0 ? drawing(before) : ending::range;
  settle(s, before, expected, found, true, "uniform_below_64 ends as its contract says");
  generator model = before;
  if (found == ending::done) {
    require(x < bound, "uniform_below_64 is below its bound");
    const std::optional<std::uint64_t> modelled = uniform_below_64_model(model, bound);
    require(modelled && *modelled == x && model == s.g(), "uniform_below_64's value and words");
  } else if (found == ending::range && bound != 0) {
    require(!uniform_below_64_model(model, bound), "uniform_below_64 raises only on the degenerate state");
  }
}

// The probabilities of a table against its weights.
void check_probabilities(const tessalvorin::discrete& table, std::span<const double> weights) {
  const std::size_t n = weights.size();
  const double largest = *std::max_element(weights.begin(), weights.end());
  std::vector<double> p(n);
  double sum = 0;
  double ratio_sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    p[i] = table.probability(i);
    require(p[i] >= 0 && p[i] <= 1, "a probability is in [0, 1]");
    require((p[i] > 0) == (weights[i] > 0), "exactly the positive weights have positive probabilities");
    sum += p[i];
    ratio_sum += weights[i] / largest;
  }
  require(std::abs(sum - 1) <= static_cast<double>(n + 4) * 0x1p-50, "the probabilities sum to 1");
  const double tolerance = static_cast<double>(n + 8) * 0x1p-50 / ratio_sum;
  for (std::size_t i = 0; i < n; ++i) {
    require(std::abs(p[i] - weights[i] / largest / ratio_sum) <= tolerance,
            "a probability is its weight's share");
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t i, std::size_t j) { return weights[i] < weights[j]; });
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t lighter = order[k - 1];
    const std::size_t heavier = order[k];
    require(
        weights[lighter] < weights[heavier] ? p[lighter] <= p[heavier] : same_value(p[lighter], p[heavier]),
        "probabilities follow their weights, equal weights alike");
  }
  double refused = 0;
  require(run("tessalvorin::discrete::probability",
              [&] { refused = table.probability(n + (n & 1U) * 1000U); }) == ending::range,
          "probability refuses an index past the weights");
}

void discretes(subject& s, input& in) {
  std::vector<double> weights(size_up_to(in, 1000));
  const std::uint8_t pattern = in.byte();
  for (std::size_t i = 0; i < weights.size(); ++i) {
    weights[i] = (pattern & 1U) != 0 && i >= 8 ? weights[i % 8] : weight(in);
  }
  const bool valid = !weights.empty() && std::all_of(weights.begin(), weights.end(), [](double w) {
    return finite(w) && w >= 0;
  }) && std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0; });
  std::optional<tessalvorin::discrete> table;
  require(
      run("tessalvorin::discrete", [&] { table.emplace(weights); }) == (valid ? ending::done : ending::range),
      "discrete refuses exactly the weights it documents");
  if (!table) {
    return;
  }
  require(table->size() == weights.size(), "a table has its weights' size");
  check_probabilities(*table, weights);
  const int draws = pattern % 8 + 1;
  for (int d = 0; d < draws; ++d) {
    const generator before = s.g();
    std::uint32_t index = 0;
    const ending found =
        run("tessalvorin::discrete", [&] { index = s.through_engine ? (*table)(s.e) : (*table)(s.g()); });
    const std::uint64_t words =
        settle(s, before, drawing(before), found, true, "a discrete draw ends as its contract says");
    if (found == ending::done) {
      require(index < weights.size() && weights[index] > 0,
              "a discrete draw is an index of a positive weight");
      require(words >= 2, "a discrete draw takes a column and a fraction");
    }
  }
}

void shuffles(subject& s, input& in) {
  std::vector<std::uint16_t> items(size_up_to(in, 1000));
  std::iota(items.begin(), items.end(), std::uint16_t{0});
  const generator before = s.g();
  const ending found = run("tessalvorin::shuffle", [&] {
    if (s.through_engine) {
      tessalvorin::shuffle(items.begin(), items.end(), s.e);
    } else {
      tessalvorin::shuffle(items.begin(), items.end(), s.g());
    }
  });
  ending expected = ending::done;
  if (items.size() >= 2) {
    expected = tessalvorin::is_degenerate(before.state) && drawable(before) ? ending::range : drawing(before);
  }
  settle(s, before, expected, found, false, "shuffle ends as its contract says");
  std::vector<std::uint16_t> model(items.size());
  std::iota(model.begin(), model.end(), std::uint16_t{0});
  if (found != ending::done) {
    require(items == model, "a refused shuffle leaves the range unchanged");
    return;
  }
  generator words = before;
  std::size_t i = model.empty() ? 0 : model.size() - 1;  // at most 999: two indices a draw
  for (; i >= 2; i -= 2) {
    const std::uint32_t r = tessalvorin::uniform_below(words, static_cast<std::uint32_t>((i + 1) * i));
    std::swap(model[i], model[r / i]);
    std::swap(model[i - 1], model[r % i]);
  }
  if (i == 1) {
    std::swap(model[1], model[tessalvorin::uniform_below(words, 2)]);
  }
  require(items == model && words == s.g(), "shuffle is Fisher-Yates over uniform_below, two indices a draw");
}

// ---- Fills, into a 64-byte-aligned buffer at every aligned offset.

constexpr std::size_t longest_fill = 3000;
constexpr std::size_t window = 64;
constexpr unsigned char untouched = 0xA5;

struct alignas(window) fill_buffer {
  std::array<unsigned char, longest_fill * sizeof(double) + 2 * window> bytes;
};

fill_buffer& buffer() {
  static const std::unique_ptr<fill_buffer> held = std::make_unique<fill_buffer>();
  return *held;
}

// `length` elements constructed at byte `offset` of the buffer, whose other
// bytes are `untouched`.
template <class Value>
std::span<Value> array_at(std::size_t offset, std::size_t length) {
  unsigned char* const bytes = buffer().bytes.data();
  std::memset(bytes, untouched, offset + length * sizeof(Value) + window);
  auto* const first = static_cast<Value*>(static_cast<void*>(bytes + offset));
  std::uninitialized_value_construct_n(first, length);
  return {first, length};
}

// Whether the bytes around `out` are untouched.
template <class Value>
bool only_inside(std::span<const Value> out) {
  const unsigned char* const bytes = buffer().bytes.data();
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the array's place in the buffer
  const auto offset = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(out.data()) - bytes);
  const std::size_t end = offset + out.size_bytes();
  return std::all_of(bytes, bytes + offset, [](unsigned char b) { return b == untouched; }) &&
         std::all_of(bytes + end, bytes + end + window, [](unsigned char b) { return b == untouched; });
}

void fills(subject& s, input& in) {
  const std::uint8_t kind = in.byte();
  const std::size_t length = size_up_to(in, longest_fill);
  const std::size_t slot = kind >> 2U;  // 0 to 63
  const generator before = s.g();
  const ending expected = length == 0 ? ending::done : drawing(before);
  switch (kind % 3) {
    case 0: {
      const std::span<std::uint32_t> out = array_at<std::uint32_t>(4 * (slot % 16), length);
      require(run("tessalvorin::fill_words", [&] { tessalvorin::fill_words(s.g(), out); }) == expected,
              "fill_words ends as next_word");
      for (const std::uint32_t w : out) {
        require(expected != ending::done || w == tessalvorin::next_word(s.shadow),
                "fill_words gives the next words");
      }
      require(expected == ending::done ||
                  std::all_of(out.begin(), out.end(), [](std::uint32_t w) { return w == 0; }),
              "a refused fill writes nothing");
      require(only_inside<std::uint32_t>(out), "fill_words writes only its array");
      break;
    }
    case 1: {
      const std::span<float> out = array_at<float>(4 * (slot % 16), length);
      require(run("tessalvorin::fill_reals", [&] { tessalvorin::fill_reals(s.g(), out); }) == expected,
              "fill_reals ends as next_word");
      for (const float x : out) {
        require(
            expected != ending::done || same_bits(x, tessalvorin::to_real(tessalvorin::next_word(s.shadow))),
            "fill_reals gives the next words' values");
      }
      require(expected == ending::done ||
                  std::all_of(out.begin(), out.end(), [](float x) { return same_bits(x, 0.0F); }),
              "a refused fill writes nothing");
      require(only_inside<float>(out), "fill_reals writes only its array");
      break;
    }
    default: {
      const std::span<double> out = array_at<double>(8 * (slot % 8), length);
      const ending found = run("tessalvorin::fill_normal", [&] {
        if (s.through_engine) {
          tessalvorin::fill_normal(s.e, out);
        } else {
          tessalvorin::fill_normal(s.g(), out);
        }
      });
      require(found == expected, "fill_normal ends as normal");
      generator single = before;
      for (const double x : out) {
        require(expected != ending::done || same_bits(x, tessalvorin::normal(single)),
                "fill_normal gives the values of single normal calls");
      }
      require(expected == ending::done ||
                  std::all_of(out.begin(), out.end(), [](double x) { return same_bits(x, 0.0); }),
              "a refused fill writes nothing");
      require(single == s.g(), "fill_normal leaves the generator as single normal calls");
      require(only_inside<double>(out), "fill_normal writes only its array");
    }
  }
  if (expected != ending::done) {
    require(s.g() == before, "a refused fill leaves the generator unchanged");
  }
  // The shadow has drawn the words of a fill; a normal fill's, it steps now.
  const std::uint64_t limit = kind % 3 == 2 ? catch_up_limit : 0;
  catch_up(s, limit, "a fill takes words of the sequence in order");
}

// ---- The engine.

void engine_draws(subject& s, input& in) {
  const int times = in.byte() % 16 + 1;
  for (int t = 0; t < times; ++t) {
    const generator before = s.g();
    std::uint32_t w = 0;
    require(run("tessalvorin::next_word", [&] { w = s.e(); }) == drawing(before),
            "an engine's draw ends as next_word");
    require(!drawable(before) || w == tessalvorin::next_word(s.shadow),
            "an engine draws the generator's words");
    require(catch_up(s, 0, "an engine's draw takes one word") == 0, "an engine's draw takes one word");
  }
}

// Short discards only: the jumps of long ones are operations_fuzz's, and cost
// more than all else here.
void engine_discards(subject& s, input& in) {
  const std::uint64_t z = size_up_to(in, 3000);
  const generator before = s.g();
  const ending found = run("tessalvorin::discard", [&] { s.e.discard(z); });
  require(found == drawing(before), "an engine's discard ends as discard");
  if (found != ending::done) {
    require(s.g() == before, "a refused discard leaves the generator unchanged");
    return;
  }
  for (std::uint64_t i = 0; i < z; ++i) {
    static_cast<void>(tessalvorin::next_word(s.shadow));
  }
  require(s.shadow == s.g(), "discard(z) is z draws");
}

// Engines equal by what they will draw: copies advanced alike, one that has
// regenerated its block early, and ones whose seed and keys differ.
void engine_comparisons(subject& s, input& in) {
  engine a = s.e;
  engine b = s.e;
  if (drawable(s.g())) {
    const std::size_t steps = size_up_to(in, 1500);
    for (std::size_t i = 0; i < steps; ++i) {
      static_cast<void>(a());
    }
    b.discard(steps);
    require(a.base() == b.base(), "an engine's discard(z) is z draws");
  }
  require(a == b, "an engine equals a copy advanced alike, or that cannot draw alike");
  b.base().seed ^= 1U;
  b.base().keys = std::make_unique<tessalvorin::vector>(1, in.word());
  b.base().state.vector_n[tessalvorin::mt19937_parameters::state_size] ^= 1U;
  require(a == b, "the seed, the keys and word 624 play no part in ==");
  if (!drawable(a.base())) {
    return;
  }
  if (a.base().state.condition >= tessalvorin::block_used_up) {
    tessalvorin::refill(b.base().state);
    require(a == b, "a regenerated block draws the same future");
  }
  static_cast<void>(b());
  require(a != b || tessalvorin::is_degenerate(a.base().state), "an engine a word ahead differs");
}

void engine_streams(subject& s, input& in) {
  if (!s.costly()) {
    return;
  }
  std::stringstream form;
  const ending written = run("tessalvorin::operator<<", [&] { form << s.e; });
  require(written == (s.g().state.condition < 0 ? ending::index : ending::done), "<< refuses as save");
  if (written != ending::done) {
    return;
  }
  engine read(in.word());
  const engine earlier = read;
  form >> read;
  const bool refused =
      s.g().state.condition == tessalvorin::never_seeded || tessalvorin::is_degenerate(s.g().state);
  require(form.fail() == refused, ">> refuses exactly the never-seeded and degenerate forms");
  require(refused ? read.base() == earlier.base() : read.base() == s.g() && read == s.e,
          "<< and >> carry an engine whole");
}

// The standard's text: written for every state a draw reaches from 624 words
// of the sequence, and read back to the same future.
void engine_standard_text(subject& s, input& in) {
  if (!s.costly()) {
    return;
  }
  std::stringstream text;
  const ending written =
      run("tessalvorin::write_standard_text", [&] { tessalvorin::write_standard_text(text, s.e); });
  const bool mid_block = s.g().state.condition >= 0 && s.g().state.condition < tessalvorin::block_used_up;
  require(written == drawing(s.g()) || (written == ending::range && mid_block),
          "write_standard_text refuses as a draw, or a block the twist does not make");
  if (written != ending::done) {
    require(text.str().empty(), "a refused write_standard_text writes nothing");
    return;
  }
  engine read(in.word());
  const engine earlier = read;
  text >> read;
  if (text.fail()) {
    require(read.base() == earlier.base(), "a refused standard text leaves the engine unchanged");
    // Only a degenerate state's text is refused: its future is all zero, as the
    // 624 words read are.
    engine zeros(tessalvorin::generator(1U));
    std::fill_n(zeros.base().state.vector_n.begin(), tessalvorin::block_words, 0U);
    require(s.e == zeros, ">> refuses only the standard text of a degenerate state");
  } else {
    require(read == s.e, "the standard text restarts the engine's sequence");
  }
}

// ---- Saving and loading midway, reseeding, and writes into the state.

void saves(subject& s, input& in) {
  if (!s.costly()) {
    return;
  }
  std::stringstream form;
  const ending saved = run("tessalvorin::save", [&] { tessalvorin::save(s.g(), form); });
  require(saved == (s.g().state.condition < 0 ? ending::index : ending::done),
          "save refuses a negative condition");
  if (saved != ending::done) {
    require(form.str().empty(), "a refused save writes nothing");
    return;
  }
  const bool refused =
      s.g().state.condition != tessalvorin::never_seeded && tessalvorin::is_degenerate(s.g().state);
  std::optional<generator> loaded;
  require(run("tessalvorin::load", [&] { loaded = tessalvorin::load(form); }) ==
              (refused ? ending::format : ending::done),
          "load refuses exactly the degenerate seeded state");
  if (loaded) {
    require(*loaded == s.g(), "a saved generator loads equal");
    if ((in.byte() & 1U) != 0) {
      s.g() = std::move(*loaded);  // continues from the loaded copy
    }
  }
}

void reseeds(subject& s, input& in) {
  const std::uint8_t how = in.byte();
  switch (how % 8) {
    case 0:
      s.e.seed(in.word());
      break;
    case 1:
      s.e.seed();
      break;
    case 2: {
      std::vector<std::uint32_t> key(how / 8 % 8 + 1);
      for (std::uint32_t& k : key) {
        k = in.word();
      }
      tessalvorin::reset(s.g(), key);
      break;
    }
    case 3:
      s.g() = generator();
      break;
    case 4: {
      constexpr std::array<std::int32_t, 8> conditions{-1, 0, 1, 623, 624, 625, 626, 0x7FFFFFFF};
      s.g().state.condition = conditions[how / 8 % conditions.size()];
      break;
    }
    case 5: {  // all but one word cleared: degenerate when that word is too
      const std::uint32_t w = in.word();
      s.g().state.vector_n.fill(0);
      s.g().state.vector_n[w % (tessalvorin::mt19937_parameters::state_size + 1)] = w >> 24U;
      break;
    }
    case 6:
      s.g().state.vector_n[in.word() % (tessalvorin::mt19937_parameters::state_size + 1)] = in.word();
      break;
    default:
      s.through_engine = !s.through_engine;
  }
  s.shadow = s.g();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input in(std::span<const std::uint8_t>(data, size));
  subject s;
  for (int operations = 0; operations < 64 && !in.empty(); ++operations) {
    switch (in.byte() % 16) {
      case 0:
        uniform_reals(s, in);
        break;
      case 1:
        normals(s, in);
        break;
      case 2:
        exponentials(s, in);
        break;
      case 3:
        bernoullis(s, in);
        break;
      case 4:
        gammas(s, in);
        break;
      case 5:
        poissons(s, in);
        break;
      case 6:
        uniform_below_64s(s, in);
        break;
      case 7:
        discretes(s, in);
        break;
      case 8:
        shuffles(s, in);
        break;
      case 9:
        fills(s, in);
        break;
      case 10:
        engine_draws(s, in);
        break;
      case 11:
        engine_discards(s, in);
        break;
      case 12:
        engine_comparisons(s, in);
        break;
      case 13:  // the engine's two texts
        if ((in.byte() & 1U) != 0) {
          engine_standard_text(s, in);
        } else {
          engine_streams(s, in);
        }
        break;
      case 14:
        saves(s, in);
        break;
      default:
        reseeds(s, in);
    }
  }
  return 0;
}
