// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>

#include "distributions/refusals.hpp"
#include "distributions/weights.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "platform/floating_point.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tessalvorin {
namespace {

constexpr std::string_view discrete_place = "tessalvorin::discrete";

constexpr std::uint64_t all_bits = ~std::uint64_t{0};

// An unsigned integer of 128 bits, for shares of n 2^64.
struct wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend bool operator==(const wide&, const wide&) = default;
  friend bool operator<(const wide& x, const wide& y) noexcept {
    return x.high < y.high || (x.high == y.high && x.low < y.low);
  }
  friend wide operator+(const wide& x, const wide& y) noexcept {
    const std::uint64_t sum = x.low + y.low;
    return {x.high + y.high + (sum < x.low ? 1U : 0U), sum};
  }
  friend wide operator-(const wide& x, const wide& y) noexcept {
    return {x.high - y.high - (x.low < y.low ? 1U : 0U), x.low - y.low};
  }
};

constexpr wide column{1, 0};  // 2^64: a column's whole

// The whole part of x (0 <= x < 2^64) as an integer, from its bits: no
// conversion, which from 2^63 on raises invalid where the compiler converts x
// and x - 2^63 both and keeps one (clang), trapping in a caller that traps it.
std::uint64_t word_of_whole(double x) noexcept {
  constexpr unsigned fraction_bits = 52;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto field = static_cast<int>((bits >> fraction_bits) & 0x7FFU);  // -0 as 0
  if (field == 0) {
    return 0;
  }
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << fraction_bits) - 1U)) | (std::uint64_t{1} << fraction_bits);
  const int shift = field - 1075;  // x = significand 2^shift
  if (shift <= -53) {
    return 0;  // below 1: its whole part, as the conversion truncates
  }
  return shift >= 0 ? significand << static_cast<unsigned>(shift)
                    : significand >> static_cast<unsigned>(-shift);
}

// The whole number x (0 <= x < 2^96) as a wide integer, exactly.
wide wide_of(double x) noexcept {
  if (x < 0x1p64) {
    return {0, word_of_whole(x)};
  }
  const double high = detail::whole_floor(x * 0x1p-64);
  return {word_of_whole(high), word_of_whole(x - high * 0x1p64)};
}

// numerator / denominator (numerator <= denominator, denominator > 0),
// rounded once to the nearest double, ties to even: by long division.
double quotient(wide numerator, wide denominator) noexcept {
  if (numerator == wide{}) {
    return 0.0;
  }
  if (numerator == denominator) {
    return 1.0;
  }
  // The quotient's bits after the binary point, from the first 1 on: 53 of
  // them, one more for rounding, and whether anything is left (sticky).
  constexpr int kept_bits = 54;
  std::uint64_t bits = 0;
  int exponent = 0;
  int taken = 0;
  wide remainder = numerator;
  while (taken < kept_bits) {
    // remainder = 2 remainder, compared with the denominator; 2 remainder can
    // need 129 bits only where the denominator needs 128, which n 2^64 never does.
    remainder = remainder + remainder;
    const bool one = !(remainder < denominator);
    if (one) {
      remainder = remainder - denominator;
    }
    --exponent;
    if (taken > 0 || one) {
      bits = (bits << 1U) | (one ? 1U : 0U);
      ++taken;
    }
  }
  const bool sticky = !(remainder == wide{});
  const std::uint64_t round_bit = bits & 1U;
  std::uint64_t significand = bits >> 1U;
  if (round_bit != 0U && (sticky || (significand & 1U) != 0U)) {
    ++significand;
  }
  // The value is significand 2^(exponent + 1); exact in a double (or one
  // binade up, when the rounding carried).
  return static_cast<double>(significand) * detail::scale_by_power_of_two(1.0, exponent + 1);
}

// Checks the weights (before anything is allocated) and returns the largest.
double checked_largest(std::span<const double> weights) {
  constexpr std::uint64_t most = 0xFFFFFFFFU;
  if (weights.empty()) {
    detail::refuse_empty(discrete_place, "weights");
  }
  if (weights.size() > most) {
    detail::refuse_condition(discrete_place,
                             {"weights number ", number_text(static_cast<std::uint64_t>(weights.size())),
                              ", more than the most, 4294967295"});
  }
  return detail::checked_weights(discrete_place, weights);
}

// Each weight's share, a whole number of units, n 2^64 of which fill the n
// columns: floor(r_i c), at least 1 for a weight above 0 (even where r_i
// underflowed to 0), where r_i is the
// weight divided by the largest and c = n 2^64 / (S (1 + 2^-50)), S the sum of
// the r_i (compensated). The factor 1 + 2^-50 bounds the sum's rounding, so
// that the shares never add up to more than the columns hold.
std::vector<double> shares_of(std::span<const double> weights, double largest) {
  std::vector<double> ratios(weights.size());
  double sum = 0.0;
  double compensation = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double r = weights[i] / largest;
    ratios[i] = r;
    const double t = sum + r;
    compensation += sum >= r ? (sum - t) + r : (r - t) + sum;
    sum = t;
  }
  sum += compensation;
  const double units = static_cast<double>(weights.size()) * 0x1p64;
  const double c = units / (sum * (1.0 + 0x1p-50));
  // A positive weight whose ratio to the largest underflowed to 0 still gets
  // its one unit.
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0.0) {
      ratios[i] = std::max(1.0, detail::whole_floor(ratios[i] * c));
    }
  }
  return ratios;
}

}  // namespace

discrete::discrete(std::span<const double> weights) {
  const detail::ieee_environment environment;
  const double largest = checked_largest(weights);
  share_ = shares_of(weights, largest);
  const std::size_t n = weights.size();
  const auto rejected = static_cast<std::uint32_t>(n);  // a column's part that draws again
  threshold_.assign(n, all_bits);
  alias_.resize(n);
  std::vector<wide> left(n);
  std::vector<std::uint32_t> small;
  std::vector<std::uint32_t> large;
  wide held{};
  for (std::size_t i = n; i-- > 0;) {
    left[i] = wide_of(share_[i]);
    held = held + left[i];
    alias_[i] = static_cast<std::uint32_t>(i);
    (left[i] < column ? small : large).push_back(static_cast<std::uint32_t>(i));
  }
  total_high_ = held.high;
  total_low_ = held.low;
  while (!small.empty()) {
    const std::uint32_t s = small.back();
    small.pop_back();
    threshold_[s] = left[s].low;
    if (!large.empty()) {
      const std::uint32_t l = large.back();
      alias_[s] = l;
      left[l] = left[l] - (column - left[s]);
      if (left[l] < column) {
        large.pop_back();
        small.push_back(l);
      }
    } else {
      // What the shares leave of the n columns fills the rest: drawn, it
      // draws again. It suffices exactly: the columns left hold it and the
      // small shares left.
      alias_[s] = rejected;
    }
  }
}

namespace {
// A weighted index from the table's thresholds and aliases (see the header).
template <class Source>
std::uint32_t draw_index(std::span<const std::uint64_t> thresholds, std::span<const std::uint32_t> aliases,
                         Source& g) {
  detail::words_on<discrete_place, Source> words(g);
  detail::rejection_count rejections(discrete_place);
  const auto n = static_cast<std::uint32_t>(aliases.size());
  for (;;) {
    // The column, as uniform_below(g, n) draws it.
    std::uint64_t m = std::uint64_t{words.next()} * n;
    if (static_cast<std::uint32_t>(m) < n) {
      const std::uint32_t t = (0U - n) % n;
      while (static_cast<std::uint32_t>(m) < t) {
        rejections.rejected(g);
        m = std::uint64_t{words.next()} * n;
      }
    }
    const auto c = static_cast<std::uint32_t>(m >> 32U);
    // Whether a uniform 64-bit fraction is below the column's threshold: the
    // second word only where the first ties.
    const std::uint64_t t = thresholds[c];
    const std::uint32_t w = words.next();
    const auto high = static_cast<std::uint32_t>(t >> 32U);
    bool own = w < high;
    if (w == high) [[unlikely]] {
      own = words.next() < static_cast<std::uint32_t>(t);
    }
    // The column or its alias chosen by the bits: a branch on `own` would
    // follow the draw, which no predictor learns.
    const std::uint32_t alias = aliases[c];
    const std::uint32_t index = alias ^ ((c ^ alias) & (0U - static_cast<std::uint32_t>(own)));
    if (index != n) {
      return index;
    }
    rejections.rejected(g);
  }
}
}  // namespace

std::uint32_t discrete::operator()(generator& g) const { return draw_index(threshold_, alias_, g); }

std::uint32_t discrete::draw(detail::word_source& words) const {
  return draw_index(threshold_, alias_, words);
}

double discrete::probability(std::size_t index) const {
  if (index >= share_.size()) {
    detail::refuse_not_below(
        "tessalvorin::discrete::probability", "index", number_text(static_cast<std::uint64_t>(index)),
        {"the number of weights, ", number_text(static_cast<std::uint64_t>(share_.size()))});
  }
  return quotient(wide_of(share_[index]), wide{total_high_, total_low_});
}

}  // namespace tessalvorin
