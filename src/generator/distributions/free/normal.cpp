// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"
#include "fill/kernels.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"
#include "platform/config.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view normal_place = "tessalvorin::normal";
constexpr std::string_view fill_normal_place = "tessalvorin::fill_normal";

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

}  // namespace

namespace {
template <class Source>
double normal_of(Source& g) {
  detail::words_on<normal_place, Source> words(g);
  return detail::draw_normal(words);
}
}  // namespace

double normal(generator& g) { return normal_of(g); }

double detail::foreign::normal(detail::word_source& words) { return normal_of(words); }

namespace {

TESSALVORIN_COLD void check_normal_parameters(double mean, double stddev) {
  detail::require_finite(normal_place, "mean", mean);
  detail::require_finite(normal_place, "stddev", stddev);
  if (detail::below(stddev, 0.0)) {
    detail::refuse_negative(normal_place, "stddev", number_text(stddev));
  }
  detail::require_normal_limits(normal_place, "mean", mean, "stddev", stddev);
}

// |mean| < 2^1023 and 0 <= stddev < 2^1019 (or -0), by their bits.
bool normal_parameters_hold(double mean, double stddev) noexcept {
  constexpr std::uint64_t mean_limit = detail::power_of_two_bits(detail::mean_limit_exponent);
  constexpr std::uint64_t stddev_limit = detail::power_of_two_bits(detail::stddev_limit_exponent);
  const auto m = std::bit_cast<std::uint64_t>(mean) & ~detail::sign_bit;
  const auto s = std::bit_cast<std::uint64_t>(stddev);
  return m < mean_limit && (s < stddev_limit || s == detail::sign_bit);
}

}  // namespace

namespace {
template <class Source>
double normal_of(Source& g, double mean, double stddev) {
  if (!normal_parameters_hold(mean, stddev)) [[unlikely]] {
    check_normal_parameters(mean, stddev);
  }
  detail::words_on<normal_place, Source> words(g);
  const double z = detail::draw_normal(words);
  const double x = mean + stddev * z;
  if (detail::subnormal(mean) || detail::subnormal(stddev) || detail::zero_or_subnormal(stddev * z) ||
      detail::zero_or_subnormal(x)) [[unlikely]] {
    const detail::ieee_environment environment;
    return detail::opaque(detail::opaque(mean) + detail::opaque(stddev) * detail::opaque(z));
  }
  return x;
}
}  // namespace

double normal(generator& g, double mean, double stddev) { return normal_of(g, mean, stddev); }

double detail::foreign::normal(detail::word_source& words, double mean, double stddev) {
  return normal_of(words, mean, stddev);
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
      out[made] = detail::draw_normal(words);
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

}  // namespace tessalvorin
