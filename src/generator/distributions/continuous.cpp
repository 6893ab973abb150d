// SPDX-License-Identifier: MIT
#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/fill.hpp>

#include "distributions/elementary.hpp"
#include "distributions/ieee_environment.hpp"
#include "distributions/parameters.hpp"
#include "distributions/uniform_real.hpp"
#include "distributions/words.hpp"
#include "distributions/ziggurat_samplers.hpp"
#include "fill/kernels.hpp"
#include "platform/config.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view uniform_real_place = "tessalvorin::uniform_real";
constexpr std::string_view normal_place = "tessalvorin::normal";
constexpr std::string_view fill_normal_place = "tessalvorin::fill_normal";
constexpr std::string_view exponential_place = "tessalvorin::exponential";
constexpr std::string_view bernoulli_place = "tessalvorin::bernoulli";
constexpr std::string_view gamma_place = "tessalvorin::gamma";

// Words for fill_normal: taken from the generator in blocks, each to the end
// of the state's block and no larger than the values still to be made need
// (every value takes at least two words, and a value under way at least one
// more), so that the generator ends where the single draws would leave it.
class buffered_words {
 public:
  static constexpr std::size_t capacity = mt19937_parameters::state_size;

  buffered_words(generator& g, std::size_t values) noexcept : g_(g), values_left_(values) {}

  std::uint32_t next() {
    if (position_ == filled_) [[unlikely]] {
      refill();
    }
    return buffer_[position_++];
  }
  detail::word_pair next_pair() {
    if (filled_ - position_ >= 2) [[likely]] {
      position_ += 2;
      return {buffer_[position_ - 2], buffer_[position_ - 1]};
    }
    const std::uint32_t first = next();
    return {first, next()};
  }
  [[nodiscard]] const state_record& state() const noexcept { return g_.state; }
  [[nodiscard]] static std::string_view place() noexcept { return fill_normal_place; }
  void value_made() noexcept { --values_left_; }
  /// The words in the buffer not yet taken.
  [[nodiscard]] std::span<const std::uint32_t> ready() const noexcept {
    return std::span(buffer_).subspan(position_, filled_ - position_);
  }
  /// Takes `count` of the ready words, which made `values` values.
  void take(std::size_t count, std::size_t values) noexcept {
    position_ += count;
    values_left_ -= values;
  }

 private:
  void refill() {
    // To the end of the state's block: fill_words then tempers the words
    // left in it, or twists and tempers a whole block in one pass.
    const auto next = static_cast<std::size_t>(g_.state.condition);
    filled_ = std::min(next < capacity ? capacity - next : capacity, 2 * values_left_ - 1);
    position_ = 0;
    fill_words(g_, std::span(buffer_).first(filled_));
  }

  generator& g_;
  std::size_t values_left_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::array<std::uint32_t, capacity> buffer_;
};

TESSALVORIN_COLD void check_uniform_bounds(double a, double b) {
  detail::require_finite(uniform_real_place, "a", a);
  detail::require_finite(uniform_real_place, "b", b);
  if (!detail::below(a, b)) {
    detail::refuse(uniform_real_place, {"b ", number_text(b), " is not above a ", number_text(a)});
  }
}

// uniform_real where a bound is subnormal: all of it with subnormals kept.
double uniform_real_keeping_subnormals(generator& g, double a, double b) {
  detail::generator_words<uniform_real_place> words(g);
  detail::rejection_count rejections(uniform_real_place);
  for (;;) {
    if (const std::optional<double> x = detail::uniform_value_kept(a, b, detail::unit(words))) {
      return *x;
    }
    rejections.rejected(g.state);
  }
}

// uniform_real beyond its usual draw, in the caller's environment: a step
// that met a subnormal, or rounded to b, is done again under the assumed
// environment before it is rejected.
TESSALVORIN_NOINLINE double uniform_real_in_any_environment(generator& g, double a, double b) {
  if (detail::subnormal(a) || detail::subnormal(b)) [[unlikely]] {
    return uniform_real_keeping_subnormals(g, a, b);
  }
  detail::generator_words<uniform_real_place> words(g);
  detail::rejection_count rejections(uniform_real_place);
  for (;;) {
    const double u = detail::unit(words);
    const detail::uniform_point point = detail::uniform_value(a, b, u);
    if (!point.met_subnormal && point.x < b) [[likely]] {
      return point.x;
    }
    // Flush-to-zero or another rounding mode may have made this value, or
    // rounding gave b: which one, the value under the assumed environment says.
    if (const std::optional<double> x = detail::uniform_value_kept(a, b, u)) {
      return *x;
    }
    rejections.rejected(g.state);
  }
}

// uniform_real for bounds that the usual draw does not take: a refusal, huge
// or subnormal bounds.
TESSALVORIN_NOINLINE double uniform_real_of_any_bounds(generator& g, double a, double b) {
  check_uniform_bounds(a, b);
  return uniform_real_in_any_environment(g, a, b);
}

}  // namespace

double uniform_real(generator& g, double a, double b) {
  // a < b is exact for bounds that are not subnormal, whatever the environment.
  if (!(a < b && detail::plain_bounds(a, b))) [[unlikely]] {
    return uniform_real_of_any_bounds(g, a, b);
  }
  // In the caller's rounding mode, as the rest of it (its last step may differ in the last bit).
  return detail::uniform_real_value<uniform_real_in_any_environment, detail::rounding::callers>(g, a, b);
}

double normal(generator& g) {
  detail::generator_words<normal_place> words(g);
  return detail::normal_from(words);
}

namespace {

// The bounds within which mean + stddev z is finite for every z the ziggurat
// gives (|z| < 13.72): |mean| < 2^1023 and stddev < 2^1019.
constexpr int mean_limit_exponent = 1023;
constexpr int stddev_limit_exponent = 1019;

TESSALVORIN_COLD void check_normal_parameters(double mean, double stddev) {
  detail::require_finite(normal_place, "mean", mean);
  detail::require_finite(normal_place, "stddev", stddev);
  if (detail::below(stddev, 0.0)) {
    detail::refuse(normal_place, {"stddev ", number_text(stddev), " is negative"});
  }
  if (!detail::magnitude_below_power_of_two(mean, mean_limit_exponent)) {
    detail::refuse(normal_place,
                   {"mean ", number_text(mean),
                    " is not below 2^1023 in magnitude, the largest that keeps every value finite"});
  }
  if (!detail::magnitude_below_power_of_two(stddev, stddev_limit_exponent)) {
    detail::refuse(normal_place, {"stddev ", number_text(stddev),
                                  " is not below 2^1019, the largest that keeps every value finite"});
  }
}

// |mean| < 2^1023 and 0 <= stddev < 2^1019 (or -0), by their bits.
bool normal_parameters_hold(double mean, double stddev) noexcept {
  constexpr std::uint64_t mean_limit = 0x7FE0000000000000U;    // 2^1023
  constexpr std::uint64_t stddev_limit = 0x7FA0000000000000U;  // 2^1019
  const auto m = std::bit_cast<std::uint64_t>(mean) & ~detail::sign_bit;
  const auto s = std::bit_cast<std::uint64_t>(stddev);
  return m < mean_limit && (s < stddev_limit || s == detail::sign_bit);
}

}  // namespace

double normal(generator& g, double mean, double stddev) {
  if (!normal_parameters_hold(mean, stddev)) [[unlikely]] {
    check_normal_parameters(mean, stddev);
  }
  detail::generator_words<normal_place> words(g);
  const double z = detail::normal_from(words);
  const double x = mean + stddev * z;
  if (detail::subnormal(mean) || detail::subnormal(stddev) || detail::zero_or_subnormal(stddev * z) ||
      detail::zero_or_subnormal(x)) [[unlikely]] {
    const detail::ieee_environment environment;
    return detail::opaque(detail::opaque(mean) + detail::opaque(stddev) * detail::opaque(z));
  }
  return x;
}

namespace {

// A run of fill_normal: the pairs of words it took and the values it made.
struct normal_run {
  std::size_t pairs;
  std::size_t values;
};

constexpr std::size_t bitmap_bits = 64;
// The bits of a run's pairs, as the fill kernels take them.
using pair_bits = std::array<std::uint64_t, (buffered_words::capacity / 2 + bitmap_bits - 1) / bitmap_bits>;

// fill_normal's values from the pairs of `words` (as many pairs as `values`
// has doubles), written to the front of `values`: the points of all pairs, by
// the fill path's kernel; then the attempts of the points outside their boxes
// in a wedge, each with the pair after it for its unit, one after the other,
// so that their e^x overlap rather than each wait on the one before; last, the
// kernel drops the pairs taken as units and the attempts their wedges rejected
// (the pair after the unit then makes the same value, as in normal_beyond_box's
// loop). No rejection is counted: only a degenerate state could reject without
// end, and its words, all zero, fall inside the base layer's box. A run stops
// before a pair that needs words past it: a point beyond the base layer's box
// (the tail), or a wedge's at the last pair.
normal_run run_of_pairs(const detail::fill_kernels& kernels, std::span<const std::uint32_t> words,
                        std::span<double> values) {
  const std::size_t pairs = values.size();
  pair_bits outside{};
  kernels.normal_points(words.data(), values.data(), pairs, outside.data());
  pair_bits kept{};
  // Bit 0 where the first pair of the next word of bits is taken as a unit.
  std::uint64_t unit_ahead = 0;
  for (std::size_t w = 0; w * bitmap_bits < pairs; ++w) {
    kept[w] = ~(outside[w] | unit_ahead);
    std::uint64_t attempts = outside[w] & ~unit_ahead;
    unit_ahead = 0;
    while (attempts != 0U) {
      const auto bit = static_cast<unsigned>(std::countr_zero(attempts));
      const std::size_t q = w * bitmap_bits + bit;
      const std::size_t i = words[2 * q] & detail::layer_mask;
      if (i == 0 || q + 1 == pairs) [[unlikely]] {
        return {q, kernels.keep_values(values.data(), q, kept.data())};
      }
      const auto x = std::bit_cast<double>(std::bit_cast<std::uint64_t>(values[q]) & ~detail::sign_bit);
      const bool taken =
          detail::normal_wedge_takes(i, x, detail::unit_of(words[2 * q + 2], words[2 * q + 3]));
      const std::uint64_t attempt = std::uint64_t{1} << bit;
      const std::uint64_t unit = attempt << 1U;  // none here for bit 63: the next word's first
      kept[w] = (kept[w] & ~unit) | (taken ? attempt : 0U);
      attempts &= ~(attempt | unit);
      unit_ahead = attempt >> (bitmap_bits - 1);
    }
  }
  return {pairs, kernels.keep_values(values.data(), pairs, kept.data())};
}

// fill_normal's values from the pairs of `words`, for a path without a
// points kernel: one pair at a time in a loop of its own, its counters in
// registers, while the points lie inside their boxes. It stops before the
// first that does not.
normal_run run_of_boxes(std::span<const std::uint32_t> words, std::span<double> values) noexcept {
  std::size_t inside = 0;
  while (inside < values.size() &&
         detail::normal_box(words[2 * inside], words[2 * inside + 1], values[inside])) {
    ++inside;
  }
  return {inside, inside};
}

// fill_normal's values from `words`, each run of pairs made by
// `run_of(words, values)`, which stops before a pair that needs the rest of
// the method; that pair is done here, as is a pair that spans two blocks.
template <class Run>
void fill_normal_by_runs(buffered_words& words, std::span<double> out, Run run_of) {
  const std::size_t n = out.size();
  std::size_t made = 0;
  while (made < n) {
    const std::span<const std::uint32_t> ready = words.ready();
    const std::size_t pairs = std::min(ready.size() / 2, n - made);
    if (pairs == 0) {
      // Fewer than two words ready: through the buffer's refill.
      out[made] = detail::normal_from(words);
      words.value_made();
      ++made;
      continue;
    }
    const normal_run run = run_of(ready.first(2 * pairs), out.subspan(made, pairs));
    words.take(2 * run.pairs, run.values);
    made += run.values;
    if (run.pairs < pairs) {
      // The pair the run stopped before: the rest of the method, from it.
      const std::uint32_t a = ready[2 * run.pairs];
      const std::uint32_t b = ready[2 * run.pairs + 1];
      words.take(2, 0);
      out[made] = detail::normal_beyond_box(words, a, b);
      words.value_made();
      ++made;
    }
  }
}

}  // namespace

void fill_normal(generator& g, std::span<double> out) {
  if (out.empty()) {
    return;
  }
  detail::require_drawable(g.state, fill_normal_place);
  buffered_words words(g, out.size());
  const detail::fill_kernels& kernels = detail::chosen_fill_kernels();
  if (kernels.normal_points == nullptr) {
    fill_normal_by_runs(words, out, run_of_boxes);
    return;
  }
  fill_normal_by_runs(words, out, [&kernels](std::span<const std::uint32_t> ready, std::span<double> values) {
    return run_of_pairs(kernels, ready, values);
  });
}

double exponential(generator& g) {
  detail::generator_words<exponential_place> words(g);
  return detail::exponential_from(words);
}

namespace {

// The least rate for which every value is finite in practice: e / rate
// overflows only for e > 2^24, after some two million tails in a row.
constexpr double least_rate = 0x1p-1000;

TESSALVORIN_COLD void check_rate(double rate) {
  detail::require_positive(exponential_place, "rate", rate);
  detail::refuse(exponential_place,
                 {"rate ", number_text(rate), " is below 2^-1000, the least that keeps every value finite"});
}

}  // namespace

double exponential(generator& g, double rate) {
  // 2^-1000 <= rate < +inf, by its bits.
  constexpr auto least = std::bit_cast<std::uint64_t>(least_rate);
  if (std::bit_cast<std::uint64_t>(rate) - least >= detail::exponent_field - least) [[unlikely]] {
    check_rate(rate);
  }
  detail::generator_words<exponential_place> words(g);
  return detail::quotient_keeping_subnormals(detail::exponential_from(words), rate);
}

namespace {

TESSALVORIN_COLD void refuse_probability(double p) {
  if (detail::not_a_number(p)) {
    detail::require_finite(bernoulli_place, "p", p);
  }
  detail::refuse(bernoulli_place, {"p ", number_text(p), " is outside [0, 1]"});
}

// unit < p for the unit of bits m: exact in every environment where p is
// normal (the unit is 0 or at least 2^-53, and exact), else in integers,
// which no flush can reach.
bool unit_below(std::uint64_t m, double p) noexcept {
  if (detail::zero_or_subnormal(p)) [[unlikely]] {
    return m < detail::unit_threshold(p);
  }
  return static_cast<double>(static_cast<std::int64_t>(m)) * 0x1p-53 < p;
}

TESSALVORIN_NOINLINE bool bernoulli_across_blocks(generator& g, double p) {
  detail::generator_words<bernoulli_place> words(g);
  return unit_below(detail::unit_bits_of(words.next_pair()), p);
}

}  // namespace

bool bernoulli(generator& g, double p) {
  // 0 <= p <= 1 (or -0), by its bits.
  constexpr auto one = std::bit_cast<std::uint64_t>(1.0);
  const auto bits = std::bit_cast<std::uint64_t>(p);
  if (bits > one && bits != detail::sign_bit) [[unlikely]] {
    refuse_probability(p);
  }
  detail::word_pair pair;
  if (!detail::take_pair_in_block(g.state, pair)) [[unlikely]] {
    return bernoulli_across_blocks(g, p);
  }
  return unit_below(detail::unit_bits_of(pair), p);
}

namespace {

// 1 / sqrt(9 d), 0 where 9 d rounds to infinity, told without computing it
// (9 d / 16 rounds to 2^1020 or more exactly then).
double gamma_c(double d) noexcept {
  if (d * 0.5625 >= 0x1p1020) [[unlikely]] {
    return 0.0;
  }
  return 1.0 / std::sqrt(9.0 * detail::unknown(d));  // behind the test, as in uniform_value
}

// Marsaglia and Tsang's method for shape >= 1, in units of scale 1.
double gamma_at_least_one(generator& g, double shape) {
  const double d = shape - 1.0 / 3.0;
  const double c = gamma_c(d);
  detail::generator_words<gamma_place> words(g);
  detail::rejection_count rejections(gamma_place);
  for (;;) {
    const double z = detail::normal_from(words);
    double v = 1.0 + c * z;
    if (v > 0.0) {
      v = (v * v) * v;
      const double u = detail::open_unit(words);
      const double z2 = z * z;
      if (u < 1.0 - 0.0331 * (z2 * z2)) {
        return d * v;
      }
      if (detail::natural_log(u) < 0.5 * z2 + d * (1.0 - v + detail::natural_log(v))) {
        return d * v;
      }
    }
    rejections.rejected(g.state);
  }
}

// e^(ln u / shape) for shape < 1. Below 2^-1017 the quotient could overflow;
// there it is 0 unless ln u is 0 (u = 1), and e^x of it is 0 or 1.
double gamma_small_shape_factor(double ln_u, double shape) noexcept {
  constexpr int quotient_could_overflow = -1017;
  if (detail::magnitude_below_power_of_two(shape, quotient_could_overflow)) [[unlikely]] {
    return ln_u < 0.0 ? 0.0 : 1.0;
  }
  return detail::natural_exp(detail::unknown(ln_u) / shape);  // behind the test, as in uniform_value
}

// Every value is below 384 max(shape, 1) scale, so below 2^1023 for
// max(shape, 1) scale up to 2^1014.
TESSALVORIN_COLD void check_gamma_parameters(double shape, double scale) {
  detail::require_positive(gamma_place, "shape", shape);
  detail::require_positive(gamma_place, "scale", scale);
  const double at_least_one = shape < 1.0 ? 1.0 : shape;
  if ((at_least_one * 0x1p-600) * scale > 0x1p414) {
    detail::refuse(gamma_place, {"shape ", number_text(shape), " and scale ", number_text(scale),
                                 " can give an infinite value: max(shape, 1) scale must not exceed 2^1014"});
  }
}

// Both positive and finite, and max(shape, 1) scale <= 2^1014, told at once
// where both are below 2^507.
void require_gamma_parameters(double shape, double scale) {
  constexpr std::uint64_t at_once = 0x5FA0000000000000U;  // 2^507
  const auto a = std::bit_cast<std::uint64_t>(shape);
  const auto s = std::bit_cast<std::uint64_t>(scale);
  if (a - 1U >= at_once - 1U || s - 1U >= at_once - 1U) [[unlikely]] {
    check_gamma_parameters(shape, scale);
  }
}

double gamma_value(generator& g, double shape, double scale) {
  if (shape >= 1.0) {
    return gamma_at_least_one(g, shape) * scale;
  }
  const double y = gamma_at_least_one(g, shape + 1.0);
  detail::generator_words<gamma_place> words(g);
  const double u = detail::open_unit(words);
  return y * gamma_small_shape_factor(detail::natural_log(u), shape) * scale;
}

}  // namespace

double gamma(generator& g, double shape, double scale) {
  // Values below 2^-1022 are common here (small shapes, small scales): all of
  // it is done in the assumed environment.
  return detail::in_assumed_environment([&] {
    require_gamma_parameters(shape, scale);
    return gamma_value(g, shape, scale);
  });
}

}  // namespace tessalvorin
