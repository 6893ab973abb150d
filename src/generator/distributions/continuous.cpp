#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/bulk.hpp>

#include "distributions/elementary.hpp"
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

}  // namespace

double uniform_real(generator& g, double a, double b) {
  constexpr const char* place = "tessalvorin::uniform_real";
  require(std::isfinite(a) && std::isfinite(b) && a < b, place);
  const double width = b - a;
  const bool halved = !std::isfinite(width);
  const double half_a = a / 2.0;
  const double half_width = b / 2.0 - half_a;
  detail::generator_words words(g);
  detail::rejection_count rejections(place);
  for (;;) {
    const double u = detail::unit(words);
    const double x = halved ? 2.0 * (half_a + half_width * u) : a + width * u;
    if (x < b) {
      return x;
    }
    rejections.rejected(g.state);
  }
}

double normal(generator& g) {
  detail::generator_words words(g);
  return detail::normal_from(words);
}

double normal(generator& g, double mean, double stddev) {
  require(std::isfinite(mean) && std::isfinite(stddev) && stddev >= 0.0, "tessalvorin::normal");
  return mean + stddev * normal(g);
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
  require(std::isfinite(rate) && rate > 0.0, "tessalvorin::exponential");
  return exponential(g) / rate;
}

bool bernoulli(generator& g, double p) {
  require(p >= 0.0 && p <= 1.0, "tessalvorin::bernoulli");
  detail::generator_words words(g);
  return detail::unit(words) < p;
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
  require(std::isfinite(shape) && shape > 0.0 && std::isfinite(scale) && scale > 0.0, "tessalvorin::gamma");
  if (shape >= 1.0) {
    return gamma_at_least_one(g, shape) * scale;
  }
  const double y = gamma_at_least_one(g, shape + 1.0);
  detail::generator_words words(g);
  const double u = detail::open_unit(words);
  return y * detail::natural_exp(detail::natural_log(u) / shape) * scale;
}

}  // namespace tessalvorin
