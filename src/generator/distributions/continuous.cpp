#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/fill.hpp>

#include "distributions/elementary.hpp"
#include "distributions/ieee_environment.hpp"
#include "distributions/words.hpp"
#include "distributions/ziggurat_samplers.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tessalvorin {
namespace {

void require(bool holds, const char* place) {
  if (!holds) {
    throw constraint_error(check::range, place);
  }
}

// Words for fill_normal: taken from the generator in blocks, each no larger
// than the values still to be made need (every value takes at least two words,
// and a value under way at least one more), so that the generator ends where
// the single draws would leave it.
class buffered_words {
 public:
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
  void value_made() noexcept { --values_left_; }

 private:
  static constexpr std::size_t capacity = 1024;

  void refill() {
    filled_ = std::min(capacity, 2 * values_left_ - 1);
    position_ = 0;
    fill_words(g_, std::span(buffer_).first(filled_));
  }

  generator& g_;
  std::size_t values_left_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::array<std::uint32_t, capacity> buffer_;
};

// uniform_real's value for u, and whether a step of it met a value that
// flush-to-zero would have changed (zero or subnormal; a and b as checked).
struct uniform_point {
  double x;
  bool met_subnormal;
};

uniform_point uniform_value(double a, double b, double u) noexcept {
  const double width = b - a;
  if (std::isfinite(width)) {
    const double offset = width * u;
    const double x = a + offset;
    return {x, detail::zero_or_subnormal(width) || detail::zero_or_subnormal(offset) ||
                   detail::zero_or_subnormal(x)};
  }
  const double half_a = a / 2.0;
  const double half_width = b / 2.0 - half_a;
  const double offset = half_width * u;
  const double half_x = half_a + offset;
  return {2.0 * half_x, detail::zero_or_subnormal(half_a) || detail::zero_or_subnormal(offset) ||
                            detail::zero_or_subnormal(half_x)};
}

}  // namespace

namespace {

constexpr const char* uniform_real_place = "tessalvorin::uniform_real";

// uniform_real where a bound is subnormal: all of it with subnormals kept.
double uniform_real_keeping_subnormals(generator& g, double a, double b) {
  const detail::ieee_environment environment;
  const double low = detail::opaque(a);
  const double high = detail::opaque(b);
  require(detail::opaque(std::isfinite(low) && std::isfinite(high) && low < high), uniform_real_place);
  detail::generator_words words(g);
  detail::rejection_count rejections(uniform_real_place);
  for (;;) {
    const double x = detail::opaque(uniform_value(low, high, detail::unit(words)).x);
    if (detail::opaque(x < high)) {
      return x;
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

double uniform_real(generator& g, double a, double b) {
  if (detail::subnormal(a) || detail::subnormal(b)) [[unlikely]] {
    return uniform_real_keeping_subnormals(g, a, b);
  }
  require(std::isfinite(a) && std::isfinite(b) && a < b, uniform_real_place);
  detail::generator_words words(g);
  detail::rejection_count rejections(uniform_real_place);
  for (;;) {
    const double u = detail::unit(words);
    const uniform_point point = uniform_value(a, b, u);
    if (point.met_subnormal) [[unlikely]] {
      const detail::ieee_environment environment;
      const double again =
          detail::opaque(uniform_value(detail::opaque(a), detail::opaque(b), detail::opaque(u)).x);
      if (detail::opaque(again < detail::opaque(b))) {
        return again;
      }
    } else if (point.x < b) {
      return point.x;
    }
    rejections.rejected(g.state);
  }
}

double normal(generator& g) {
  detail::generator_words words(g);
  return detail::normal_from(words);
}

double normal(generator& g, double mean, double stddev) {
  const bool subnormal_argument = detail::subnormal(mean) || detail::subnormal(stddev);
  {
    const detail::conditional_ieee_environment environment(subnormal_argument);
    const double m = detail::opaque(mean);
    const double s = detail::opaque(stddev);
    require(detail::opaque(std::isfinite(m) && std::isfinite(s) && s >= 0.0), "tessalvorin::normal");
  }
  const double z = normal(g);
  const double x = mean + stddev * z;
  if (subnormal_argument || detail::zero_or_subnormal(stddev * z) || detail::zero_or_subnormal(x))
      [[unlikely]] {
    const detail::ieee_environment environment;
    return detail::opaque(detail::opaque(mean) + detail::opaque(stddev) * detail::opaque(z));
  }
  return x;
}

void fill_normal(generator& g, std::span<double> out) {
  if (out.empty()) {
    return;
  }
  buffered_words words(g, out.size());
  for (double& value : out) {
    value = detail::normal_from(words);
    words.value_made();
  }
}

double exponential(generator& g) {
  detail::generator_words words(g);
  return detail::exponential_from(words);
}

double exponential(generator& g, double rate) {
  const bool subnormal_rate = detail::subnormal(rate);
  {
    const detail::conditional_ieee_environment environment(subnormal_rate);
    const double r = detail::opaque(rate);
    require(detail::opaque(std::isfinite(r) && r > 0.0), "tessalvorin::exponential");
  }
  const double e = exponential(g);
  const double x = e / rate;
  if (subnormal_rate || detail::zero_or_subnormal(x)) [[unlikely]] {
    const detail::ieee_environment environment;
    return detail::opaque(detail::opaque(e) / detail::opaque(rate));
  }
  return x;
}

bool bernoulli(generator& g, double p) {
  const detail::conditional_ieee_environment environment(detail::subnormal(p));
  const double q = detail::opaque(p);
  require(detail::opaque(q >= 0.0 && q <= 1.0), "tessalvorin::bernoulli");
  detail::generator_words words(g);
  return detail::opaque(detail::unit(words) < q);
}

namespace {

// Marsaglia and Tsang's method for shape >= 1, in units of scale 1.
double gamma_at_least_one(generator& g, double shape) {
  const double d = shape - 1.0 / 3.0;
  const double c = 1.0 / std::sqrt(9.0 * d);
  detail::generator_words words(g);
  detail::rejection_count rejections("tessalvorin::gamma");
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

}  // namespace

double gamma(generator& g, double shape, double scale) {
  // Values below 2^-1022 are common here (small shapes, small scales).
  const detail::ieee_environment environment;
  const double a = detail::opaque(shape);
  const double s = detail::opaque(scale);
  require(detail::opaque(std::isfinite(a) && a > 0.0 && std::isfinite(s) && s > 0.0), "tessalvorin::gamma");
  if (a >= 1.0) {
    return detail::opaque(gamma_at_least_one(g, a) * s);
  }
  const double y = gamma_at_least_one(g, a + 1.0);
  detail::generator_words words(g);
  const double u = detail::open_unit(words);
  return detail::opaque(y * detail::natural_exp(detail::natural_log(u) / a) * s);
}

}  // namespace tessalvorin
