// SPDX-License-Identifier: MIT
#pragma once

// The twenty distributions of <random>, by the standard's names and in its
// shape, whose values are the same to the bit on every processor, compiler,
// standard library and set of build flags.
//
//   tessalvorin::engine e;                                    // or a tessalvorin::generator
//   tessalvorin::normal_distribution<double> height(170.0, 8.0);
//   tessalvorin::poisson_distribution<int> arrivals(3.5);
//   double h = height(e);
//   int n = arrivals(e);
//
// Code written for <random> changes only the namespace and the include. Each
// distribution meets the standard's requirements of a random number
// distribution (result_type, param_type, reset, param, d(g) and d(g, p), min,
// max, ==, <<, >>) and has its parameter accessors and constructors; `g` is a
// tessalvorin::generator or a tessalvorin::engine, which gives the values of
// its generator `e.base()`.
//
// What differs from <random>:
//  - A value depends only on the parameters and the words drawn, and each
//    method is written out in docs/distributions.md: no hidden cache, so
//    `reset` does nothing, `d(g, p)` gives what a new distribution of `p`
//    gives, and a saved generator is a saved simulation.
//  - The arithmetic is compiled in the library (the templates here forward to
//    the functions of `laws`), with IEEE basic operations and the library's
//    own e^x and ln x, so that a caller's -ffast-math or -march cannot reach
//    it. The float distributions give the double value of the same parameters
//    rounded once to float, drawn again when the rounding leaves the law's
//    range (b for uniform_real and the piecewise intervals, infinity).
//  - Where a free function of distributions.hpp has the law, the double
//    distribution gives its values: normal_distribution<double>(m, s)(g) ==
//    normal(g, m, s), and so on for uniform_real, exponential, gamma,
//    poisson, bernoulli and discrete.
//  - Parameters outside the law's domain raise constraint_error (range) from
//    the constructors and `param(p)`, naming the distribution, the parameter,
//    its value and the condition, e.g. "tessalvorin::normal_distribution:
//    stddev -1 is not positive"; the object is left as it was. Drawing from a
//    never-seeded generator raises PROBLEME naming the distribution's operator().
//  - `<<` writes the parameters as decimal integers and C99 hexadecimal
//    floating-point numbers ("0x1.8p+1"), read back exactly by `>>` on any
//    platform, whatever the stream's locale; `>>` of anything else sets
//    failbit and leaves the distribution unchanged. Narrow and wide streams.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/engine.hpp>
#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/portable.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ios>
#include <istream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessalvorin {

/// The constants each law's method uses, computed once from the parameters
/// (held by the distributions' param_type), and the functions that check the
/// parameters, compute the constants and draw. All are compiled in the
/// library. Each check throws constraint_error (range) naming the
/// distribution, the parameter, its value and the condition. Each draw throws
/// PROBLEME naming the distribution's operator() on a never-seeded generator,
/// and otherwise as `next_word`; loops that draw again check for the
/// degenerate state as distributions.hpp says.
namespace detail::laws {

/// Values low + [0, span] (mod 2^64), span = b - a.
struct uniform_int_law {
  std::uint64_t low;
  std::uint64_t span;
};
/// Checks a <= b for uniform_int_distribution.
[[nodiscard]] TESSALVORIN_API uniform_int_law uniform_int(std::int64_t a, std::int64_t b);
[[nodiscard]] TESSALVORIN_API uniform_int_law uniform_int(std::uint64_t a, std::uint64_t b);

/// Throws as a first draw from `g` would, naming `place`: PROBLEME when never
/// seeded, constraint_error (index) when its condition is negative.
TESSALVORIN_API void refuse_to_draw(const generator& g, std::string_view place);

struct uniform_real_law {
  double a;
  double b;
};
[[nodiscard]] TESSALVORIN_API uniform_real_law uniform_real(double a, double b);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const uniform_real_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const uniform_real_law& law);

/// true when the 53-bit integer of unit(a, b) is below ceil(p 2^53): as
/// unit < p, in integers (so the draw is inline and exact).
struct bernoulli_law {
  double p;
  std::uint64_t threshold;
};
[[nodiscard]] TESSALVORIN_API bernoulli_law bernoulli(double p);

/// Inversion where t min(p, 1 - p) < 10, BTRD beyond; with p > 1/2 the count of
/// failures is drawn and t minus it given.
struct binomial_law {
  std::uint64_t t;
  bool flipped;                                       // p > 1/2: drawn with 1 - p
  bool inversion;                                     // t p' < 10
  double p;                                           // min(p, 1 - p)
  double odds;                                        // p / (1 - p)
  double q_to_t;                                      // (1 - p)^t, inversion
  double m, r, nr, npq, b, a, c, alpha, vr, urvr, h;  // BTRD's, as Hoermann names them
};
/// t >= 0 (at most 2^53), 0 <= p <= 1.
[[nodiscard]] TESSALVORIN_API binomial_law binomial(std::int64_t t, double p);
[[nodiscard]] TESSALVORIN_API binomial_law binomial(std::uint64_t t, double p);
[[nodiscard]] TESSALVORIN_API std::uint64_t sample(generator& g, const binomial_law& law);

/// `most`: the largest value of the result type; larger counts are drawn again.
struct geometric_law {
  double rate;  // -ln(1 - p)
  std::uint64_t most;
};
/// 0 < p <= 1, the mean (1 - p)/p at most `most` and 2^53.
[[nodiscard]] TESSALVORIN_API geometric_law geometric(double p, std::uint64_t most);
[[nodiscard]] TESSALVORIN_API std::uint64_t sample(generator& g, const geometric_law& law);

struct negative_binomial_law {
  double k;
  double scale;  // (1 - p) / p
  std::uint64_t most;
};
/// k > 0, 0 < p <= 1, the mean k (1 - p)/p at most `most` and 2^43.
[[nodiscard]] TESSALVORIN_API negative_binomial_law negative_binomial(std::int64_t k, double p,
                                                                      std::uint64_t most);
[[nodiscard]] TESSALVORIN_API negative_binomial_law negative_binomial(std::uint64_t k, double p,
                                                                      std::uint64_t most);
[[nodiscard]] TESSALVORIN_API std::uint64_t sample(generator& g, const negative_binomial_law& law);

struct poisson_law {
  double mean;
  std::uint64_t most;
};
/// 0 < mean <= poisson_mean_limit, mean <= `most`.
[[nodiscard]] TESSALVORIN_API poisson_law poisson(double mean, std::uint64_t most);
[[nodiscard]] TESSALVORIN_API std::uint64_t sample(generator& g, const poisson_law& law);

struct exponential_law {
  double lambda;
};
[[nodiscard]] TESSALVORIN_API exponential_law exponential(double lambda);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const exponential_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const exponential_law& law);

struct gamma_law {
  double alpha;
  double beta;
};
[[nodiscard]] TESSALVORIN_API gamma_law gamma(double alpha, double beta);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const gamma_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const gamma_law& law);

struct weibull_law {
  double inverse_a;  // 1 / a
  double b;
};
[[nodiscard]] TESSALVORIN_API weibull_law weibull(double a, double b);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const weibull_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const weibull_law& law);

struct extreme_value_law {
  double a;
  double b;
};
[[nodiscard]] TESSALVORIN_API extreme_value_law extreme_value(double a, double b);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const extreme_value_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const extreme_value_law& law);

struct normal_law {
  double mean;
  double stddev;
};
[[nodiscard]] TESSALVORIN_API normal_law normal(double mean, double stddev);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const normal_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const normal_law& law);

struct lognormal_law {
  double m;
  double s;
};
[[nodiscard]] TESSALVORIN_API lognormal_law lognormal(double m, double s);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const lognormal_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const lognormal_law& law);

struct chi_squared_law {
  double half_n;
};
[[nodiscard]] TESSALVORIN_API chi_squared_law chi_squared(double n);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const chi_squared_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const chi_squared_law& law);

struct cauchy_law {
  double a;
  double b;
};
[[nodiscard]] TESSALVORIN_API cauchy_law cauchy(double a, double b);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const cauchy_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const cauchy_law& law);

struct fisher_f_law {
  double m;
  double n;
  double half_m;
  double half_n;
};
[[nodiscard]] TESSALVORIN_API fisher_f_law fisher_f(double m, double n);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const fisher_f_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const fisher_f_law& law);

struct student_t_law {
  double n;
  double half_n;
};
[[nodiscard]] TESSALVORIN_API student_t_law student_t(double n);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const student_t_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const student_t_law& law);

/// The table of `tessalvorin::discrete` and the probabilities it draws with.
struct discrete_law {
  std::vector<double> probabilities;
  tessalvorin::discrete table;
};
/// Weights as `tessalvorin::discrete` takes them, at most `most` + 1 of them.
[[nodiscard]] TESSALVORIN_API discrete_law discrete(std::span<const double> weights, std::uint64_t most);
[[nodiscard]] TESSALVORIN_API std::uint32_t sample(generator& g, const discrete_law& law);

/// count + 1 boundaries low + k (high - low) / count, the last exactly high
/// (count 0 taken as 1); refuses unless low < high, both finite, naming `place`.
[[nodiscard]] TESSALVORIN_API std::vector<double> even_boundaries(std::string_view place, std::size_t count,
                                                                  double low, double high);
/// b[k] + (b[k+1] - b[k]) / 2 for each interval.
[[nodiscard]] TESSALVORIN_API std::vector<double> midpoints(std::span<const double> boundaries);

struct piecewise_constant_law {
  std::vector<double> boundaries;
  std::vector<double> densities;
  tessalvorin::discrete table;  // of the intervals, by weight
};
/// Boundaries finite and increasing (at least two), one weight per interval.
[[nodiscard]] TESSALVORIN_API piecewise_constant_law piecewise_constant(std::span<const double> boundaries,
                                                                        std::span<const double> weights);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const piecewise_constant_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const piecewise_constant_law& law);

/// Per interval k, with the weights w divided by the largest: w[k], w[k] + w[k+1]
/// and (w[k+1] - w[k]) (w[k+1] + w[k]).
struct piecewise_linear_law {
  std::vector<double> boundaries;
  std::vector<double> densities;
  std::vector<double> low_weight;
  std::vector<double> weight_sum;
  std::vector<double> weight_gap;
  tessalvorin::discrete table;  // of the intervals, by area
};
/// Boundaries finite and increasing (at least two), one weight per boundary.
[[nodiscard]] TESSALVORIN_API piecewise_linear_law piecewise_linear(std::span<const double> boundaries,
                                                                    std::span<const double> weights);
[[nodiscard]] TESSALVORIN_API double sample(generator& g, const piecewise_linear_law& law);
[[nodiscard]] TESSALVORIN_API float sample_float(generator& g, const piecewise_linear_law& law);

}  // namespace detail::laws

namespace detail {

/// The integer types the standard allows a distribution's IntType to be.
template <class T>
concept standard_integer = std::same_as<T, short> || std::same_as<T, int> || std::same_as<T, long> ||
    std::same_as<T, long long> || std::same_as<T, unsigned short> || std::same_as<T, unsigned int> ||
    std::same_as<T, unsigned long> || std::same_as<T, unsigned long long>;

/// The real types these distributions take.
template <class T>
concept standard_real = std::same_as<T, float> || std::same_as<T, double>;

/// x as a double, exactly, by its bits: a caller that treats subnormals as
/// zero (as -ffast-math programs do) still passes them on.
[[nodiscard]] inline double exact_double(float x) noexcept {
  constexpr unsigned float_fraction_bits = 23;
  constexpr std::uint32_t float_fraction = 0x7FFFFFU;
  constexpr std::uint32_t float_exponent = 0xFFU;
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint64_t sign = std::uint64_t{bits >> 31U} << 63U;
  const std::uint32_t exponent = (bits >> float_fraction_bits) & float_exponent;
  const std::uint32_t fraction = bits & float_fraction;
  std::uint64_t field = 0;
  std::uint64_t significand = std::uint64_t{fraction} << 29U;
  if (exponent == float_exponent) {
    field = 0x7FFU;
  } else if (exponent != 0U) {
    field = exponent + 1023U - 127U;
  } else if (fraction != 0U) {
    const auto top = static_cast<unsigned>(std::bit_width(fraction)) - 1U;  // fraction = 2^top + rest
    field = 1023U - 149U + top;
    significand = (std::uint64_t{fraction} - (std::uint64_t{1} << top)) << (52U - top);
  }
  return std::bit_cast<double>(sign | (field << 52U) | significand);
}
[[nodiscard]] inline double exact_double(double x) noexcept { return x; }

/// Whether x and y are the same value, reals by their bits (so that -0 and 0
/// differ, as they can in what a law gives).
template <class T>
[[nodiscard]] bool same_value(T x, T y) noexcept {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
  } else if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
  } else {
    return x == y;
  }
}
template <class T>
[[nodiscard]] bool same_values(const std::vector<T>& x, const std::vector<T>& y) noexcept {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), same_value<T>);
}

/// Integers as the library's checks take them: signed as int64, unsigned as uint64.
template <standard_integer I>
[[nodiscard]] auto widened(I x) noexcept {
  if constexpr (std::is_signed_v<I>) {
    return static_cast<std::int64_t>(x);
  } else {
    return static_cast<std::uint64_t>(x);
  }
}

/// x rounded to R; the library's values for R are already R's, so this is exact.
template <standard_real R>
[[nodiscard]] std::vector<R> as_reals(const std::vector<double>& xs) {
  std::vector<R> out(xs.size());
  std::transform(xs.begin(), xs.end(), out.begin(), [](double x) { return static_cast<R>(x); });
  return out;
}
template <standard_real R>
[[nodiscard]] std::vector<double> as_doubles(const std::vector<R>& xs) {
  std::vector<double> out(xs.size());
  std::transform(xs.begin(), xs.end(), out.begin(), [](R x) { return exact_double(x); });
  return out;
}

/// A value of a real law: the library's double or float draw.
template <standard_real R, class Law>
[[nodiscard]] R real_sample(generator& g, const Law& law) {
  if constexpr (std::is_same_v<R, float>) {
    return detail::laws::sample_float(g, law);
  } else {
    return detail::laws::sample(g, law);
  }
}

/// A parameter set as text: fields separated by one blank, integers in
/// decimal, reals as C99 hexadecimal ("-0x1.8p+1"), written character by
/// character, so that neither the locale nor the stream's flags play a part.
template <class CharT, class Traits>
class parameter_writer {
 public:
  explicit parameter_writer(std::basic_ostream<CharT, Traits>& out) noexcept : out_(out) {}

  template <standard_real R>
  void put(R x) {
    std::array<char, 40> text{};
    const auto bits =
        std::bit_cast<std::conditional_t<std::is_same_v<R, float>, std::uint32_t, std::uint64_t>>(x);
    const bool negative = (bits >> (sizeof(bits) * 8U - 1U)) != 0U;
    const R magnitude = negative ? -x : x;
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::hex).ptr;
    field(negative ? "-0x" : "0x",
          std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  template <std::integral I>
  void put(I x) {
    std::array<char, 24> text{};
    const char* const end = std::to_chars(text.data(), text.data() + text.size(), x).ptr;
    field("", std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  template <class T>
  void put_all(const std::vector<T>& xs) {
    put(xs.size());
    for (const T& x : xs) {
      put(x);
    }
  }

 private:
  void field(std::string_view prefix, std::string_view digits) {
    if (!first_) {
      out_.put(static_cast<CharT>(' '));
    }
    first_ = false;
    for (const char c : prefix) {
      out_.put(static_cast<CharT>(c));
    }
    for (const char c : digits) {
      out_.put(static_cast<CharT>(c));
    }
  }

  std::basic_ostream<CharT, Traits>& out_;
  bool first_ = true;
};

/// Reads what parameter_writer writes: fields separated by ASCII blanks. A
/// field that is not one of its forms makes `ok()` false for good.
template <class CharT, class Traits>
class parameter_reader {
 public:
  explicit parameter_reader(std::basic_istream<CharT, Traits>& in) noexcept : in_(in) {}

  [[nodiscard]] bool ok() const noexcept { return ok_; }

  template <standard_real R>
  void get(R& x) {
    std::string_view t = token();
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) {
      t.remove_prefix(1);
    }
    if (t.size() < 3 || t[0] != '0' || t[1] != 'x' || t[2] == '-' || t[2] == '+') {
      ok_ = false;
      return;
    }
    t.remove_prefix(2);
    R value{};
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::hex);
    if (error != std::errc{} || end != t.data() + t.size()) {
      ok_ = false;
      return;
    }
    x = negative ? -value : value;
  }
  template <std::integral I>
  void get(I& x) {
    const std::string_view t = token();
    I value{};
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || error != std::errc{} || end != t.data() + t.size()) {
      ok_ = false;
      return;
    }
    x = value;
  }
  /// A count and as many values; at most 2^32 - 1 of them.
  template <class T>
  void get_all(std::vector<T>& xs) {
    constexpr std::size_t most = 0xFFFFFFFFU;
    std::size_t count = 0;
    get(count);
    if (!ok_ || count > most) {
      ok_ = false;
      return;
    }
    xs.clear();
    for (std::size_t i = 0; i < count && ok_; ++i) {
      T x{};
      get(x);
      xs.push_back(x);
    }
  }

 private:
  static bool blank(typename Traits::int_type c) noexcept {
    return c == Traits::to_int_type(static_cast<CharT>(' ')) ||
           c == Traits::to_int_type(static_cast<CharT>('\t')) ||
           c == Traits::to_int_type(static_cast<CharT>('\n')) ||
           c == Traits::to_int_type(static_cast<CharT>('\r')) ||
           c == Traits::to_int_type(static_cast<CharT>('\v')) ||
           c == Traits::to_int_type(static_cast<CharT>('\f'));
  }

  // The next field, at most 63 characters of ASCII; empty at its end or when
  // there is none.
  std::string_view token() {
    if (!ok_) {
      return {};
    }
    auto* buffer = in_.rdbuf();
    typename Traits::int_type c = buffer->sgetc();
    while (!Traits::eq_int_type(c, Traits::eof()) && blank(c)) {
      c = buffer->snextc();
    }
    std::size_t size = 0;
    while (!Traits::eq_int_type(c, Traits::eof()) && !blank(c)) {
      const auto code = static_cast<std::uint64_t>(c);  // not eof, so not negative
      if (size == text_.size() || code > 0x7FU) {
        ok_ = false;
        return {};
      }
      text_[size++] = static_cast<char>(code);
      c = buffer->snextc();
    }
    if (Traits::eq_int_type(c, Traits::eof())) {
      in_.setstate(std::ios_base::eofbit);
    }
    if (size == 0) {
      ok_ = false;
    }
    return {text_.data(), size};
  }

  std::basic_istream<CharT, Traits>& in_;
  std::array<char, 63> text_{};
  bool ok_ = true;
};

/// What every distribution here shares: `param_type` holds the parameters
/// and the law's constants, and draws; the distribution holds a param_type.
template <class Distribution, class Param, class Result>
class distribution_base {
 public:
  using result_type = Result;
  using param_type = Param;

  /// Does nothing: no value depends on earlier draws.
  void reset() noexcept {}
  [[nodiscard]] param_type param() const { return param_; }
  /// Takes the parameters of `p` (already checked by its constructor).
  void param(const param_type& p) { param_ = p; }

  /// A value of the law, from `g`'s next words.
  result_type operator()(generator& g) { return param_.draw(g); }
  /// A value of the law of `p`: what a distribution of `p` would give.
  result_type operator()(generator& g, const param_type& p) { return p.draw(g); }
  /// As from the engine's generator, `e.base()`.
  result_type operator()(engine& e) { return param_.draw(e.base()); }
  result_type operator()(engine& e, const param_type& p) { return p.draw(e.base()); }

  /// Equal when their parameters are equal: they then give the same values
  /// from the same words.
  friend bool operator==(const Distribution& x, const Distribution& y) {
    return detail::same_value(x.param_, y.param_);
  }

  /// Writes the parameters (see the top of this header).
  template <class CharT, class Traits>
  friend std::basic_ostream<CharT, Traits>& operator<<(std::basic_ostream<CharT, Traits>& out,
                                                       const Distribution& d) {
    parameter_writer<CharT, Traits> writer(out);
    d.param_.write(writer);
    return out;
  }
  /// Reads parameters written by `<<`; on anything else, or parameters
  /// outside the law's domain, sets failbit and leaves `d` unchanged.
  template <class CharT, class Traits>
  friend std::basic_istream<CharT, Traits>& operator>>(std::basic_istream<CharT, Traits>& in,
                                                       Distribution& d) {
    const typename std::basic_istream<CharT, Traits>::sentry ready(in);
    if (!ready) {
      return in;
    }
    parameter_reader<CharT, Traits> reader(in);
    std::optional<param_type> read;
    try {
      read = param_type::read(reader);
    } catch (const constraint_error&) {
      read.reset();
    }
    if (read) {
      d.param_ = *read;
    } else {
      in.setstate(std::ios_base::failbit);
    }
    return in;
  }

 protected:
  distribution_base() = default;
  explicit distribution_base(param_type p) : param_(std::move(p)) {}

  param_type param_;  // NOLINT(misc-non-private-member-variables-in-classes)
};

/// The parameters of a law of real parameters only, for `Derived` (its
/// params class, constructible from those N reals): their values as given, the
/// law's constants computed once by the library, and what every such params
/// class does alike (==, the draw, the text form).
template <class Derived, standard_real RealType, class Law, std::size_t N>
class real_parameters {
 public:
  friend bool operator==(const Derived& x, const Derived& y) noexcept {
    return std::equal(x.values_.begin(), x.values_.end(), y.values_.begin(), same_value<RealType>);
  }

  /// A value of the law (see docs/distributions.md).
  [[nodiscard]] RealType draw(generator& g) const { return real_sample<RealType>(g, law_); }
  template <class Writer>
  void write(Writer& w) const {
    for (const RealType x : values_) {
      w.put(x);
    }
  }
  template <class Reader>
  static std::optional<Derived> read(Reader& r) {
    std::array<RealType, N> values{};
    for (RealType& x : values) {
      r.get(x);
    }
    if (!r.ok()) {
      return std::nullopt;
    }
    return std::apply([](auto... x) { return Derived(x...); }, values);
  }

 protected:
  real_parameters(const std::array<RealType, N>& values, Law law) : values_(values), law_(std::move(law)) {}

  /// The I-th parameter as given.
  template <std::size_t I>
  [[nodiscard]] RealType value() const noexcept {
    return std::get<I>(values_);
  }

 private:
  std::array<RealType, N> values_;
  Law law_;
};

}  // namespace detail

template <detail::standard_integer IntType = int>
class uniform_int_distribution;
template <detail::standard_real RealType = double>
class uniform_real_distribution;
class bernoulli_distribution;
template <detail::standard_integer IntType = int>
class binomial_distribution;
template <detail::standard_integer IntType = int>
class geometric_distribution;
template <detail::standard_integer IntType = int>
class negative_binomial_distribution;
template <detail::standard_integer IntType = int>
class poisson_distribution;
template <detail::standard_real RealType = double>
class exponential_distribution;
template <detail::standard_real RealType = double>
class gamma_distribution;
template <detail::standard_real RealType = double>
class weibull_distribution;
template <detail::standard_real RealType = double>
class extreme_value_distribution;
template <detail::standard_real RealType = double>
class normal_distribution;
template <detail::standard_real RealType = double>
class lognormal_distribution;
template <detail::standard_real RealType = double>
class chi_squared_distribution;
template <detail::standard_real RealType = double>
class cauchy_distribution;
template <detail::standard_real RealType = double>
class fisher_f_distribution;
template <detail::standard_real RealType = double>
class student_t_distribution;
template <detail::standard_integer IntType = int>
class discrete_distribution;
template <detail::standard_real RealType = double>
class piecewise_constant_distribution;
template <detail::standard_real RealType = double>
class piecewise_linear_distribution;

// uniform_int_distribution
namespace params {
/// The parameters of uniform_int_distribution, checked, with the constants of its method.
template <detail::standard_integer IntType>
class uniform_int {
 public:
  using distribution_type = uniform_int_distribution<IntType>;

  uniform_int() : uniform_int(IntType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit uniform_int(IntType a, IntType b = std::numeric_limits<IntType>::max())
      : a_(a), b_(b), law_(detail::laws::uniform_int(detail::widened(a), detail::widened(b))) {}

  [[nodiscard]] IntType a() const noexcept { return a_; }
  [[nodiscard]] IntType b() const noexcept { return b_; }
  friend bool operator==(const uniform_int& x, const uniform_int& y) noexcept {
    return detail::same_value(x.a_, y.a_) && detail::same_value(x.b_, y.b_);
  }

  /// The offset from a: uniform_below below 2^32 - 1 values, one word for 2^32,
  /// uniform_below_64 beyond, two words for 2^64.
  [[nodiscard]] IntType draw(generator& g) const {
    constexpr std::uint64_t one_word = 0xFFFFFFFFU;
    if (static_cast<std::uint32_t>(g.state.condition) >= static_cast<std::uint32_t>(block_words))
        [[unlikely]] {
      if (g.state.condition < 0 || g.state.condition == never_seeded) {
        detail::laws::refuse_to_draw(g, "tessalvorin::uniform_int_distribution::operator()");
      }
    }
    std::uint64_t offset = 0;
    if (law_.span < one_word) {
      offset = uniform_below(g, static_cast<std::uint32_t>(law_.span + 1U));
    } else if (law_.span == one_word) {
      offset = next_word(g);
    } else if (law_.span == ~std::uint64_t{0}) {
      const std::uint64_t high = next_word(g);
      offset = (high << 32U) | next_word(g);
    } else {
      offset = uniform_below_64(g, law_.span + 1U);
    }
    const std::uint64_t value = law_.low + offset;  // modulo 2^64
    return static_cast<IntType>(value);
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put(a_);
    w.put(b_);
  }
  template <class Reader>
  static std::optional<uniform_int> read(Reader& r) {
    IntType a{};
    r.get(a);
    IntType b{};
    r.get(b);
    if (!r.ok()) {
      return std::nullopt;
    }
    return uniform_int(a, b);
  }

 private:
  IntType a_;
  IntType b_;
  detail::laws::uniform_int_law law_;
};
}  // namespace params

/// Integers uniform on [a, b], a <= b: the offset from a is uniform_below(g, b - a + 1) below 2^32 - 1,
/// one word for 2^32 values, uniform_below_64 beyond, two words a * 2^32 + b for 2^64 values.
template <detail::standard_integer IntType>
class uniform_int_distribution : public detail::distribution_base<uniform_int_distribution<IntType>,
                                                                  params::uniform_int<IntType>, IntType> {
  using base =
      detail::distribution_base<uniform_int_distribution<IntType>, params::uniform_int<IntType>, IntType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  uniform_int_distribution() : uniform_int_distribution(IntType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit uniform_int_distribution(IntType a, IntType b = std::numeric_limits<IntType>::max())
      : base(param_type(a, b)) {}
  explicit uniform_int_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] IntType a() const noexcept { return this->param_.a(); }
  [[nodiscard]] IntType b() const noexcept { return this->param_.b(); }
  [[nodiscard]] result_type min() const noexcept { return a(); }
  [[nodiscard]] result_type max() const noexcept { return b(); }
};

// uniform_real_distribution
namespace params {
/// The parameters of uniform_real_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class uniform_real
    : public detail::real_parameters<uniform_real<RealType>, RealType, detail::laws::uniform_real_law, 2> {
 public:
  using distribution_type = uniform_real_distribution<RealType>;

  uniform_real() : uniform_real(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit uniform_real(RealType a, RealType b = 1)
      : detail::real_parameters<uniform_real<RealType>, RealType, detail::laws::uniform_real_law, 2>(
            {a, b}, detail::laws::uniform_real(detail::exact_double(a), detail::exact_double(b))) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Reals uniform on [a, b), a < b both finite: uniform_real(g, a, b).
template <detail::standard_real RealType>
class uniform_real_distribution : public detail::distribution_base<uniform_real_distribution<RealType>,
                                                                   params::uniform_real<RealType>, RealType> {
  using base = detail::distribution_base<uniform_real_distribution<RealType>, params::uniform_real<RealType>,
                                         RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  uniform_real_distribution() : uniform_real_distribution(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit uniform_real_distribution(RealType a, RealType b = 1) : base(param_type(a, b)) {}
  explicit uniform_real_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType a() const noexcept { return this->param_.a(); }
  [[nodiscard]] RealType b() const noexcept { return this->param_.b(); }
  [[nodiscard]] result_type min() const noexcept { return a(); }
  [[nodiscard]] result_type max() const noexcept { return b(); }
};

// bernoulli_distribution
namespace params {
/// The parameters of bernoulli_distribution, checked, with the constants of its method.
class bernoulli {
 public:
  using distribution_type = bernoulli_distribution;

  bernoulli() : bernoulli(0.5) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit bernoulli(double p) : p_(p), law_(detail::laws::bernoulli(p)) {}

  [[nodiscard]] double p() const noexcept { return p_; }
  friend bool operator==(const bernoulli& x, const bernoulli& y) noexcept {
    return detail::same_value(x.p_, y.p_);
  }

  /// A value of the law (see docs/distributions.md).
  /// Two words a, b: ((a >> 5) 2^26 + (b >> 6)) < ceil(p 2^53), which is unit < p.
  [[nodiscard]] bool draw(generator& g) const {
    if (static_cast<std::uint32_t>(g.state.condition) >= static_cast<std::uint32_t>(block_words))
        [[unlikely]] {
      if (g.state.condition < 0 || g.state.condition == never_seeded) {
        detail::laws::refuse_to_draw(g, "tessalvorin::bernoulli_distribution::operator()");
      }
    }
    const std::uint64_t high = next_word(g) >> 5U;
    const std::uint64_t low = next_word(g) >> 6U;
    return ((high << 26U) | low) < law_.threshold;
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put(p_);
  }
  template <class Reader>
  static std::optional<bernoulli> read(Reader& r) {
    double p{};
    r.get(p);
    if (!r.ok()) {
      return std::nullopt;
    }
    return bernoulli(p);
  }

 private:
  double p_;
  detail::laws::bernoulli_law law_;
};
}  // namespace params

/// true with probability p, 0 <= p <= 1: bernoulli(g, p).
class bernoulli_distribution
    : public detail::distribution_base<bernoulli_distribution, params::bernoulli, bool> {
  using base = detail::distribution_base<bernoulli_distribution, params::bernoulli, bool>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  bernoulli_distribution() : bernoulli_distribution(0.5) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit bernoulli_distribution(double p) : base(param_type(p)) {}
  explicit bernoulli_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] double p() const noexcept { return this->param_.p(); }
  [[nodiscard]] static constexpr result_type min() noexcept { return false; }
  [[nodiscard]] static constexpr result_type max() noexcept { return true; }
};

// binomial_distribution
namespace params {
/// The parameters of binomial_distribution, checked, with the constants of its method.
template <detail::standard_integer IntType>
class binomial {
 public:
  using distribution_type = binomial_distribution<IntType>;

  binomial() : binomial(IntType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit binomial(IntType t, double p = 0.5)
      : t_(t), p_(p), law_(detail::laws::binomial(detail::widened(t), p)) {}

  [[nodiscard]] IntType t() const noexcept { return t_; }
  [[nodiscard]] double p() const noexcept { return p_; }
  friend bool operator==(const binomial& x, const binomial& y) noexcept {
    return detail::same_value(x.t_, y.t_) && detail::same_value(x.p_, y.p_);
  }

  /// A value of the law (see docs/distributions.md).
  [[nodiscard]] IntType draw(generator& g) const {
    return static_cast<IntType>(detail::laws::sample(g, law_));
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put(t_);
    w.put(p_);
  }
  template <class Reader>
  static std::optional<binomial> read(Reader& r) {
    IntType t{};
    r.get(t);
    double p{};
    r.get(p);
    if (!r.ok()) {
      return std::nullopt;
    }
    return binomial(t, p);
  }

 private:
  IntType t_;
  double p_;
  detail::laws::binomial_law law_;
};
}  // namespace params

/// Successes in t trials of probability p (t >= 0, at most 2^53; 0 <= p <= 1): inversion for
/// t min(p, 1 - p) < 10, Hoermann's BTRD beyond.
template <detail::standard_integer IntType>
class binomial_distribution
    : public detail::distribution_base<binomial_distribution<IntType>, params::binomial<IntType>, IntType> {
  using base = detail::distribution_base<binomial_distribution<IntType>, params::binomial<IntType>, IntType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  binomial_distribution() : binomial_distribution(IntType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit binomial_distribution(IntType t, double p = 0.5) : base(param_type(t, p)) {}
  explicit binomial_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] IntType t() const noexcept { return this->param_.t(); }
  [[nodiscard]] double p() const noexcept { return this->param_.p(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return t(); }
};

// geometric_distribution
namespace params {
/// The parameters of geometric_distribution, checked, with the constants of its method.
template <detail::standard_integer IntType>
class geometric {
 public:
  using distribution_type = geometric_distribution<IntType>;

  geometric() : geometric(0.5) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit geometric(double p)
      : p_(p), law_(detail::laws::geometric(p, std::uint64_t{std::numeric_limits<IntType>::max()})) {}

  [[nodiscard]] double p() const noexcept { return p_; }
  friend bool operator==(const geometric& x, const geometric& y) noexcept {
    return detail::same_value(x.p_, y.p_);
  }

  /// A value of the law (see docs/distributions.md).
  [[nodiscard]] IntType draw(generator& g) const {
    return static_cast<IntType>(detail::laws::sample(g, law_));
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put(p_);
  }
  template <class Reader>
  static std::optional<geometric> read(Reader& r) {
    double p{};
    r.get(p);
    if (!r.ok()) {
      return std::nullopt;
    }
    return geometric(p);
  }

 private:
  double p_;
  detail::laws::geometric_law law_;
};
}  // namespace params

/// Failures before the first success of probability p, 0 < p <= 1: floor(exponential(g) / -ln(1 - p)).
template <detail::standard_integer IntType>
class geometric_distribution
    : public detail::distribution_base<geometric_distribution<IntType>, params::geometric<IntType>, IntType> {
  using base =
      detail::distribution_base<geometric_distribution<IntType>, params::geometric<IntType>, IntType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  geometric_distribution() : geometric_distribution(0.5) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit geometric_distribution(double p) : base(param_type(p)) {}
  explicit geometric_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] double p() const noexcept { return this->param_.p(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<IntType>::max(); }
};

// negative_binomial_distribution
namespace params {
/// The parameters of negative_binomial_distribution, checked, with the constants of its method.
template <detail::standard_integer IntType>
class negative_binomial {
 public:
  using distribution_type = negative_binomial_distribution<IntType>;

  negative_binomial() : negative_binomial(IntType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit negative_binomial(IntType k, double p = 0.5)
      : k_(k),
        p_(p),
        law_(detail::laws::negative_binomial(detail::widened(k), p,
                                             std::uint64_t{std::numeric_limits<IntType>::max()})) {}

  [[nodiscard]] IntType k() const noexcept { return k_; }
  [[nodiscard]] double p() const noexcept { return p_; }
  friend bool operator==(const negative_binomial& x, const negative_binomial& y) noexcept {
    return detail::same_value(x.k_, y.k_) && detail::same_value(x.p_, y.p_);
  }

  /// A value of the law (see docs/distributions.md).
  [[nodiscard]] IntType draw(generator& g) const {
    return static_cast<IntType>(detail::laws::sample(g, law_));
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put(k_);
    w.put(p_);
  }
  template <class Reader>
  static std::optional<negative_binomial> read(Reader& r) {
    IntType k{};
    r.get(k);
    double p{};
    r.get(p);
    if (!r.ok()) {
      return std::nullopt;
    }
    return negative_binomial(k, p);
  }

 private:
  IntType k_;
  double p_;
  detail::laws::negative_binomial_law law_;
};
}  // namespace params

/// Failures before the k-th success of probability p (k > 0, 0 < p <= 1): poisson(gamma(k, (1 - p) / p)).
template <detail::standard_integer IntType>
class negative_binomial_distribution
    : public detail::distribution_base<negative_binomial_distribution<IntType>,
                                       params::negative_binomial<IntType>, IntType> {
  using base = detail::distribution_base<negative_binomial_distribution<IntType>,
                                         params::negative_binomial<IntType>, IntType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  negative_binomial_distribution() : negative_binomial_distribution(IntType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit negative_binomial_distribution(IntType k, double p = 0.5) : base(param_type(k, p)) {}
  explicit negative_binomial_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] IntType k() const noexcept { return this->param_.k(); }
  [[nodiscard]] double p() const noexcept { return this->param_.p(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<IntType>::max(); }
};

// poisson_distribution
namespace params {
/// The parameters of poisson_distribution, checked, with the constants of its method.
template <detail::standard_integer IntType>
class poisson {
 public:
  using distribution_type = poisson_distribution<IntType>;

  poisson() : poisson(1.0) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit poisson(double mean)
      : mean_(mean), law_(detail::laws::poisson(mean, std::uint64_t{std::numeric_limits<IntType>::max()})) {}

  [[nodiscard]] double mean() const noexcept { return mean_; }
  friend bool operator==(const poisson& x, const poisson& y) noexcept {
    return detail::same_value(x.mean_, y.mean_);
  }

  /// A value of the law (see docs/distributions.md).
  [[nodiscard]] IntType draw(generator& g) const {
    return static_cast<IntType>(detail::laws::sample(g, law_));
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put(mean_);
  }
  template <class Reader>
  static std::optional<poisson> read(Reader& r) {
    double mean{};
    r.get(mean);
    if (!r.ok()) {
      return std::nullopt;
    }
    return poisson(mean);
  }

 private:
  double mean_;
  detail::laws::poisson_law law_;
};
}  // namespace params

/// Poisson counts of the given mean, 0 < mean <= 2^44: poisson(g, mean).
template <detail::standard_integer IntType>
class poisson_distribution
    : public detail::distribution_base<poisson_distribution<IntType>, params::poisson<IntType>, IntType> {
  using base = detail::distribution_base<poisson_distribution<IntType>, params::poisson<IntType>, IntType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  poisson_distribution() : poisson_distribution(1.0) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit poisson_distribution(double mean) : base(param_type(mean)) {}
  explicit poisson_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] double mean() const noexcept { return this->param_.mean(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<IntType>::max(); }
};

// exponential_distribution
namespace params {
/// The parameters of exponential_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class exponential
    : public detail::real_parameters<exponential<RealType>, RealType, detail::laws::exponential_law, 1> {
 public:
  using distribution_type = exponential_distribution<RealType>;

  exponential() : exponential(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit exponential(RealType lambda)
      : detail::real_parameters<exponential<RealType>, RealType, detail::laws::exponential_law, 1>(
            {lambda}, detail::laws::exponential(detail::exact_double(lambda))) {}

  [[nodiscard]] RealType lambda() const noexcept { return this->template value<0>(); }
};
}  // namespace params

/// Exponential of rate lambda > 0: exponential(g, lambda).
template <detail::standard_real RealType>
class exponential_distribution : public detail::distribution_base<exponential_distribution<RealType>,
                                                                  params::exponential<RealType>, RealType> {
  using base =
      detail::distribution_base<exponential_distribution<RealType>, params::exponential<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  exponential_distribution() : exponential_distribution(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit exponential_distribution(RealType lambda) : base(param_type(lambda)) {}
  explicit exponential_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType lambda() const noexcept { return this->param_.lambda(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// gamma_distribution
namespace params {
/// The parameters of gamma_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class gamma : public detail::real_parameters<gamma<RealType>, RealType, detail::laws::gamma_law, 2> {
 public:
  using distribution_type = gamma_distribution<RealType>;

  gamma() : gamma(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit gamma(RealType alpha, RealType beta = 1)
      : detail::real_parameters<gamma<RealType>, RealType, detail::laws::gamma_law, 2>(
            {alpha, beta}, detail::laws::gamma(detail::exact_double(alpha), detail::exact_double(beta))) {}

  [[nodiscard]] RealType alpha() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType beta() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Gamma of shape alpha > 0 and scale beta > 0: gamma(g, alpha, beta).
template <detail::standard_real RealType>
class gamma_distribution
    : public detail::distribution_base<gamma_distribution<RealType>, params::gamma<RealType>, RealType> {
  using base = detail::distribution_base<gamma_distribution<RealType>, params::gamma<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  gamma_distribution() : gamma_distribution(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit gamma_distribution(RealType alpha, RealType beta = 1) : base(param_type(alpha, beta)) {}
  explicit gamma_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType alpha() const noexcept { return this->param_.alpha(); }
  [[nodiscard]] RealType beta() const noexcept { return this->param_.beta(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// weibull_distribution
namespace params {
/// The parameters of weibull_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class weibull : public detail::real_parameters<weibull<RealType>, RealType, detail::laws::weibull_law, 2> {
 public:
  using distribution_type = weibull_distribution<RealType>;

  weibull() : weibull(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit weibull(RealType a, RealType b = 1)
      : detail::real_parameters<weibull<RealType>, RealType, detail::laws::weibull_law, 2>(
            {a, b}, detail::laws::weibull(detail::exact_double(a), detail::exact_double(b))) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Weibull of shape a > 0 and scale b > 0: b e^(ln(E) / a), E = exponential(g).
template <detail::standard_real RealType>
class weibull_distribution
    : public detail::distribution_base<weibull_distribution<RealType>, params::weibull<RealType>, RealType> {
  using base = detail::distribution_base<weibull_distribution<RealType>, params::weibull<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  weibull_distribution() : weibull_distribution(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit weibull_distribution(RealType a, RealType b = 1) : base(param_type(a, b)) {}
  explicit weibull_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType a() const noexcept { return this->param_.a(); }
  [[nodiscard]] RealType b() const noexcept { return this->param_.b(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// extreme_value_distribution
namespace params {
/// The parameters of extreme_value_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class extreme_value
    : public detail::real_parameters<extreme_value<RealType>, RealType, detail::laws::extreme_value_law, 2> {
 public:
  using distribution_type = extreme_value_distribution<RealType>;

  extreme_value() : extreme_value(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit extreme_value(RealType a, RealType b = 1)
      : detail::real_parameters<extreme_value<RealType>, RealType, detail::laws::extreme_value_law, 2>(
            {a, b}, detail::laws::extreme_value(detail::exact_double(a), detail::exact_double(b))) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Gumbel of location a and scale b > 0: a - b ln(E), E = exponential(g) > 0.
template <detail::standard_real RealType>
class extreme_value_distribution
    : public detail::distribution_base<extreme_value_distribution<RealType>, params::extreme_value<RealType>,
                                       RealType> {
  using base = detail::distribution_base<extreme_value_distribution<RealType>,
                                         params::extreme_value<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  extreme_value_distribution() : extreme_value_distribution(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit extreme_value_distribution(RealType a, RealType b = 1) : base(param_type(a, b)) {}
  explicit extreme_value_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType a() const noexcept { return this->param_.a(); }
  [[nodiscard]] RealType b() const noexcept { return this->param_.b(); }
  [[nodiscard]] result_type min() const noexcept { return std::numeric_limits<RealType>::lowest(); }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// normal_distribution
namespace params {
/// The parameters of normal_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class normal : public detail::real_parameters<normal<RealType>, RealType, detail::laws::normal_law, 2> {
 public:
  using distribution_type = normal_distribution<RealType>;

  normal() : normal(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit normal(RealType mean, RealType stddev = 1)
      : detail::real_parameters<normal<RealType>, RealType, detail::laws::normal_law, 2>(
            {mean, stddev}, detail::laws::normal(detail::exact_double(mean), detail::exact_double(stddev))) {}

  [[nodiscard]] RealType mean() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType stddev() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Normal of the given mean and stddev > 0: normal(g, mean, stddev).
template <detail::standard_real RealType>
class normal_distribution
    : public detail::distribution_base<normal_distribution<RealType>, params::normal<RealType>, RealType> {
  using base = detail::distribution_base<normal_distribution<RealType>, params::normal<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  normal_distribution() : normal_distribution(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit normal_distribution(RealType mean, RealType stddev = 1) : base(param_type(mean, stddev)) {}
  explicit normal_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType mean() const noexcept { return this->param_.mean(); }
  [[nodiscard]] RealType stddev() const noexcept { return this->param_.stddev(); }
  [[nodiscard]] result_type min() const noexcept { return std::numeric_limits<RealType>::lowest(); }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// lognormal_distribution
namespace params {
/// The parameters of lognormal_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class lognormal
    : public detail::real_parameters<lognormal<RealType>, RealType, detail::laws::lognormal_law, 2> {
 public:
  using distribution_type = lognormal_distribution<RealType>;

  lognormal() : lognormal(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit lognormal(RealType m, RealType s = 1)
      : detail::real_parameters<lognormal<RealType>, RealType, detail::laws::lognormal_law, 2>(
            {m, s}, detail::laws::lognormal(detail::exact_double(m), detail::exact_double(s))) {}

  [[nodiscard]] RealType m() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType s() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// e^x for x normal of mean m and stddev s > 0: e^normal(g, m, s).
template <detail::standard_real RealType>
class lognormal_distribution : public detail::distribution_base<lognormal_distribution<RealType>,
                                                                params::lognormal<RealType>, RealType> {
  using base =
      detail::distribution_base<lognormal_distribution<RealType>, params::lognormal<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  lognormal_distribution() : lognormal_distribution(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit lognormal_distribution(RealType m, RealType s = 1) : base(param_type(m, s)) {}
  explicit lognormal_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType m() const noexcept { return this->param_.m(); }
  [[nodiscard]] RealType s() const noexcept { return this->param_.s(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// chi_squared_distribution
namespace params {
/// The parameters of chi_squared_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class chi_squared
    : public detail::real_parameters<chi_squared<RealType>, RealType, detail::laws::chi_squared_law, 1> {
 public:
  using distribution_type = chi_squared_distribution<RealType>;

  chi_squared() : chi_squared(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit chi_squared(RealType n)
      : detail::real_parameters<chi_squared<RealType>, RealType, detail::laws::chi_squared_law, 1>(
            {n}, detail::laws::chi_squared(detail::exact_double(n))) {}

  [[nodiscard]] RealType n() const noexcept { return this->template value<0>(); }
};
}  // namespace params

/// Chi-squared of n > 0 degrees of freedom: gamma(g, n / 2, 2).
template <detail::standard_real RealType>
class chi_squared_distribution : public detail::distribution_base<chi_squared_distribution<RealType>,
                                                                  params::chi_squared<RealType>, RealType> {
  using base =
      detail::distribution_base<chi_squared_distribution<RealType>, params::chi_squared<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  chi_squared_distribution() : chi_squared_distribution(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit chi_squared_distribution(RealType n) : base(param_type(n)) {}
  explicit chi_squared_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType n() const noexcept { return this->param_.n(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// cauchy_distribution
namespace params {
/// The parameters of cauchy_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class cauchy : public detail::real_parameters<cauchy<RealType>, RealType, detail::laws::cauchy_law, 2> {
 public:
  using distribution_type = cauchy_distribution<RealType>;

  cauchy() : cauchy(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit cauchy(RealType a, RealType b = 1)
      : detail::real_parameters<cauchy<RealType>, RealType, detail::laws::cauchy_law, 2>(
            {a, b}, detail::laws::cauchy(detail::exact_double(a), detail::exact_double(b))) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Cauchy of location a and scale b > 0: a + b (z1 / z2), two normals, z2 != 0.
template <detail::standard_real RealType>
class cauchy_distribution
    : public detail::distribution_base<cauchy_distribution<RealType>, params::cauchy<RealType>, RealType> {
  using base = detail::distribution_base<cauchy_distribution<RealType>, params::cauchy<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  cauchy_distribution() : cauchy_distribution(RealType(0)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit cauchy_distribution(RealType a, RealType b = 1) : base(param_type(a, b)) {}
  explicit cauchy_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType a() const noexcept { return this->param_.a(); }
  [[nodiscard]] RealType b() const noexcept { return this->param_.b(); }
  [[nodiscard]] result_type min() const noexcept { return std::numeric_limits<RealType>::lowest(); }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// fisher_f_distribution
namespace params {
/// The parameters of fisher_f_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class fisher_f : public detail::real_parameters<fisher_f<RealType>, RealType, detail::laws::fisher_f_law, 2> {
 public:
  using distribution_type = fisher_f_distribution<RealType>;

  fisher_f() : fisher_f(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit fisher_f(RealType m, RealType n = 1)
      : detail::real_parameters<fisher_f<RealType>, RealType, detail::laws::fisher_f_law, 2>(
            {m, n}, detail::laws::fisher_f(detail::exact_double(m), detail::exact_double(n))) {}

  [[nodiscard]] RealType m() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType n() const noexcept { return this->template value<1>(); }
};
}  // namespace params

/// Fisher's F of m > 0 and n > 0 degrees of freedom: (x / m) / (y / n), x and y chi-squared.
template <detail::standard_real RealType>
class fisher_f_distribution : public detail::distribution_base<fisher_f_distribution<RealType>,
                                                               params::fisher_f<RealType>, RealType> {
  using base =
      detail::distribution_base<fisher_f_distribution<RealType>, params::fisher_f<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  fisher_f_distribution() : fisher_f_distribution(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit fisher_f_distribution(RealType m, RealType n = 1) : base(param_type(m, n)) {}
  explicit fisher_f_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType m() const noexcept { return this->param_.m(); }
  [[nodiscard]] RealType n() const noexcept { return this->param_.n(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// student_t_distribution
namespace params {
/// The parameters of student_t_distribution, checked, with the constants of its method.
template <detail::standard_real RealType>
class student_t
    : public detail::real_parameters<student_t<RealType>, RealType, detail::laws::student_t_law, 1> {
 public:
  using distribution_type = student_t_distribution<RealType>;

  student_t() : student_t(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit student_t(RealType n)
      : detail::real_parameters<student_t<RealType>, RealType, detail::laws::student_t_law, 1>(
            {n}, detail::laws::student_t(detail::exact_double(n))) {}

  [[nodiscard]] RealType n() const noexcept { return this->template value<0>(); }
};
}  // namespace params

/// Student's t of n > 0 degrees of freedom: z / sqrt(y / n), z normal, y chi-squared of n.
template <detail::standard_real RealType>
class student_t_distribution : public detail::distribution_base<student_t_distribution<RealType>,
                                                                params::student_t<RealType>, RealType> {
  using base =
      detail::distribution_base<student_t_distribution<RealType>, params::student_t<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  student_t_distribution() : student_t_distribution(RealType(1)) {}
  /// Throws constraint_error (range) unless the parameters are in the law's domain.
  explicit student_t_distribution(RealType n) : base(param_type(n)) {}
  explicit student_t_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] RealType n() const noexcept { return this->param_.n(); }
  [[nodiscard]] result_type min() const noexcept { return std::numeric_limits<RealType>::lowest(); }
  [[nodiscard]] result_type max() const noexcept { return std::numeric_limits<RealType>::max(); }
};

// discrete_distribution
namespace params {
/// The parameters of discrete_distribution: the weights as given, and the
/// table of `tessalvorin::discrete` made of them.
template <detail::standard_integer IntType>
class discrete {
 public:
  using distribution_type = discrete_distribution<IntType>;

  /// One weight: always 0.
  discrete() : discrete(std::vector<double>{1.0}) {}
  /// The weights [first, last); none is taken as one weight.
  template <std::input_iterator Iterator>
  discrete(Iterator first, Iterator last) : discrete(std::vector<double>(first, last)) {}
  discrete(std::initializer_list<double> weights) : discrete(std::vector<double>(weights)) {}
  /// count weights fw(x_k), x_k the midpoints of count even intervals of
  /// [xmin, xmax] (count 0 taken as 1), computed in the library.
  template <class UnaryOperation>
  discrete(std::size_t count, double xmin, double xmax, UnaryOperation fw)
      : discrete(weights_of(count, xmin, xmax, fw)) {}
  /// Throws constraint_error (range) on a negative, NaN or infinite weight,
  /// weights that sum to 0, or more weights than IntType has values from 0
  /// (and more than 2^32 - 1); std::bad_alloc.
  explicit discrete(std::vector<double> weights)
      : weights_(weights.empty() ? std::vector<double>{1.0} : std::move(weights)),
        law_(detail::laws::discrete(weights_, std::uint64_t{std::numeric_limits<IntType>::max()})) {}

  /// The probability each index is drawn with (that of the table, within
  /// 2^-32 of the weight's share).
  [[nodiscard]] std::vector<double> probabilities() const { return law_.probabilities; }
  /// Equal when made of the same weights.
  friend bool operator==(const discrete& x, const discrete& y) {
    return detail::same_value(x.weights_, y.weights_);
  }

  /// The table's draw: `tessalvorin::discrete`'s.
  [[nodiscard]] IntType draw(generator& g) const {
    return static_cast<IntType>(detail::laws::sample(g, law_));
  }
  template <class Writer>
  void write(Writer& w) const {
    w.put_all(weights_);
  }
  template <class Reader>
  static std::optional<discrete> read(Reader& r) {
    std::vector<double> weights;
    r.get_all(weights);
    if (!r.ok()) {
      return std::nullopt;
    }
    return discrete(std::move(weights));
  }

 private:
  template <class UnaryOperation>
  static std::vector<double> weights_of(std::size_t count, double xmin, double xmax, UnaryOperation fw) {
    const std::vector<double> xs = detail::laws::midpoints(
        detail::laws::even_boundaries("tessalvorin::discrete_distribution", count, xmin, xmax));
    std::vector<double> weights(xs.size());
    std::transform(xs.begin(), xs.end(), weights.begin(),
                   [&fw](double x) { return static_cast<double>(fw(x)); });
    return weights;
  }

  std::vector<double> weights_;
  detail::laws::discrete_law law_;
};
}  // namespace params

/// Indices 0 .. n-1 drawn with probabilities proportional to weights, by the
/// table of `tessalvorin::discrete`.
template <detail::standard_integer IntType>
class discrete_distribution
    : public detail::distribution_base<discrete_distribution<IntType>, params::discrete<IntType>, IntType> {
  using base = detail::distribution_base<discrete_distribution<IntType>, params::discrete<IntType>, IntType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  discrete_distribution() = default;
  template <std::input_iterator Iterator>
  discrete_distribution(Iterator first, Iterator last) : base(param_type(first, last)) {}
  discrete_distribution(std::initializer_list<double> weights) : base(param_type(weights)) {}
  template <class UnaryOperation>
  discrete_distribution(std::size_t count, double xmin, double xmax, UnaryOperation fw)
      : base(param_type(count, xmin, xmax, fw)) {}
  explicit discrete_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] std::vector<double> probabilities() const { return this->param_.probabilities(); }
  [[nodiscard]] result_type min() const noexcept { return 0; }
  [[nodiscard]] result_type max() const {
    return static_cast<result_type>(this->param_.probabilities().size() - 1U);
  }
};

namespace detail {
/// What the piecewise laws' parameters are made of: boundaries and weights as given.
template <standard_real RealType>
struct piecewise_parts {
  std::vector<RealType> boundaries;
  std::vector<double> weights;
};

/// The parts from iterators, `weights_per_boundary` 0 for one weight per
/// interval and 1 for one per boundary; fewer than two boundaries give `fallback`.
template <standard_real RealType, class BoundaryIterator, class WeightIterator>
piecewise_parts<RealType> parts_from(BoundaryIterator first_b, BoundaryIterator last_b,
                                     WeightIterator first_w, std::size_t weights_per_boundary,
                                     piecewise_parts<RealType> fallback) {
  std::vector<RealType> boundaries(first_b, last_b);
  if (boundaries.size() < 2) {
    return fallback;
  }
  std::vector<double> weights;
  const std::size_t count = boundaries.size() - 1U + weights_per_boundary;
  weights.reserve(count);
  for (std::size_t i = 0; i < count; ++i, ++first_w) {
    weights.push_back(static_cast<double>(*first_w));
  }
  return {std::move(boundaries), std::move(weights)};
}

/// Weights fw(x) of the points xs (computed in the library), in RealType.
template <standard_real RealType, class UnaryOperation>
std::vector<double> weights_at(const std::vector<double>& xs, UnaryOperation& fw) {
  std::vector<double> weights(xs.size());
  std::transform(xs.begin(), xs.end(), weights.begin(),
                 [&fw](double x) { return static_cast<double>(fw(static_cast<RealType>(x))); });
  return weights;
}
}  // namespace detail

// piecewise_constant_distribution
namespace params {
/// The parameters of piecewise_constant_distribution: boundaries b_0 < ... < b_n
/// and a weight per interval (its probability, once normalised).
template <detail::standard_real RealType>
class piecewise_constant {
 public:
  using distribution_type = piecewise_constant_distribution<RealType>;

  /// Boundaries {0, 1}, weight {1}: uniform on [0, 1).
  piecewise_constant() : piecewise_constant(fallback()) {}
  /// Boundaries [first_b, last_b) and as many weights as intervals from
  /// first_w; fewer than two boundaries give the default.
  template <std::input_iterator BoundaryIterator, std::input_iterator WeightIterator>
  piecewise_constant(BoundaryIterator first_b, BoundaryIterator last_b, WeightIterator first_w)
      : piecewise_constant(detail::parts_from<RealType>(first_b, last_b, first_w, 0, fallback())) {}
  /// Weight fw(midpoint) for each interval of `boundaries`.
  template <class UnaryOperation>
  piecewise_constant(std::initializer_list<RealType> boundaries, UnaryOperation fw)
      : piecewise_constant(at_midpoints(std::vector<RealType>(boundaries), fw)) {}
  /// count even intervals of [xmin, xmax] (count 0 taken as 1), weight
  /// fw(midpoint) each; the points computed in the library.
  template <class UnaryOperation>
  piecewise_constant(std::size_t count, RealType xmin, RealType xmax, UnaryOperation fw)
      : piecewise_constant(at_midpoints(detail::as_reals<RealType>(detail::laws::even_boundaries(
                                            "tessalvorin::piecewise_constant_distribution", count,
                                            detail::exact_double(xmin), detail::exact_double(xmax))),
                                        fw)) {}
  /// Throws constraint_error (range) unless the boundaries are finite and
  /// increasing and the weights (one per interval) are finite, not negative
  /// and not all 0; std::bad_alloc.
  explicit piecewise_constant(detail::piecewise_parts<RealType> parts)
      : parts_(std::move(parts)),
        law_(detail::laws::piecewise_constant(detail::as_doubles(parts_.boundaries), parts_.weights)) {}

  [[nodiscard]] std::vector<RealType> intervals() const { return parts_.boundaries; }
  /// The density on each interval: its weight / (sum of weights * its width).
  [[nodiscard]] std::vector<RealType> densities() const { return detail::as_reals<RealType>(law_.densities); }
  friend bool operator==(const piecewise_constant& x, const piecewise_constant& y) {
    return detail::same_values(x.parts_.boundaries, y.parts_.boundaries) &&
           detail::same_values(x.parts_.weights, y.parts_.weights);
  }

  /// An interval by the table of its weights, then uniform_real over it.
  [[nodiscard]] RealType draw(generator& g) const { return detail::real_sample<RealType>(g, law_); }
  template <class Writer>
  void write(Writer& w) const {
    w.put_all(parts_.boundaries);
    w.put_all(parts_.weights);
  }
  template <class Reader>
  static std::optional<piecewise_constant> read(Reader& r) {
    detail::piecewise_parts<RealType> parts;
    r.get_all(parts.boundaries);
    r.get_all(parts.weights);
    if (!r.ok()) {
      return std::nullopt;
    }
    return piecewise_constant(std::move(parts));
  }

 private:
  static detail::piecewise_parts<RealType> fallback() { return {{RealType(0), RealType(1)}, {1.0}}; }
  template <class UnaryOperation>
  static detail::piecewise_parts<RealType> at_midpoints(std::vector<RealType> boundaries,
                                                        UnaryOperation& fw) {
    if (boundaries.size() < 2) {
      return fallback();
    }
    std::vector<double> weights =
        detail::weights_at<RealType>(detail::laws::midpoints(detail::as_doubles(boundaries)), fw);
    return {std::move(boundaries), std::move(weights)};
  }

  detail::piecewise_parts<RealType> parts_;
  detail::laws::piecewise_constant_law law_;
};

/// The parameters of piecewise_linear_distribution: boundaries b_0 < ... < b_n
/// and a weight at each boundary, the density linear between.
template <detail::standard_real RealType>
class piecewise_linear {
 public:
  using distribution_type = piecewise_linear_distribution<RealType>;

  /// Boundaries {0, 1}, weights {1, 1}: uniform on [0, 1).
  piecewise_linear() : piecewise_linear(fallback()) {}
  /// Boundaries [first_b, last_b) and as many weights from first_w; fewer than
  /// two boundaries give the default.
  template <std::input_iterator BoundaryIterator, std::input_iterator WeightIterator>
  piecewise_linear(BoundaryIterator first_b, BoundaryIterator last_b, WeightIterator first_w)
      : piecewise_linear(detail::parts_from<RealType>(first_b, last_b, first_w, 1, fallback())) {}
  /// Weight fw(b) at each boundary b.
  template <class UnaryOperation>
  piecewise_linear(std::initializer_list<RealType> boundaries, UnaryOperation fw)
      : piecewise_linear(at_boundaries(std::vector<RealType>(boundaries), fw)) {}
  /// count even intervals of [xmin, xmax] (count 0 taken as 1), weight fw(b)
  /// at each boundary; the boundaries computed in the library.
  template <class UnaryOperation>
  piecewise_linear(std::size_t count, RealType xmin, RealType xmax, UnaryOperation fw)
      : piecewise_linear(at_boundaries(detail::as_reals<RealType>(detail::laws::even_boundaries(
                                           "tessalvorin::piecewise_linear_distribution", count,
                                           detail::exact_double(xmin), detail::exact_double(xmax))),
                                       fw)) {}
  /// Throws constraint_error (range) unless the boundaries are finite and
  /// increasing and the weights (one per boundary) are finite, not negative
  /// and give a positive area; std::bad_alloc.
  explicit piecewise_linear(detail::piecewise_parts<RealType> parts)
      : parts_(std::move(parts)),
        law_(detail::laws::piecewise_linear(detail::as_doubles(parts_.boundaries), parts_.weights)) {}

  [[nodiscard]] std::vector<RealType> intervals() const { return parts_.boundaries; }
  /// The density at each boundary: its weight / the area under all the weights.
  [[nodiscard]] std::vector<RealType> densities() const { return detail::as_reals<RealType>(law_.densities); }
  friend bool operator==(const piecewise_linear& x, const piecewise_linear& y) {
    return detail::same_values(x.parts_.boundaries, y.parts_.boundaries) &&
           detail::same_values(x.parts_.weights, y.parts_.weights);
  }

  /// An interval by the table of its areas, then a point of its linear density by inversion.
  [[nodiscard]] RealType draw(generator& g) const { return detail::real_sample<RealType>(g, law_); }
  template <class Writer>
  void write(Writer& w) const {
    w.put_all(parts_.boundaries);
    w.put_all(parts_.weights);
  }
  template <class Reader>
  static std::optional<piecewise_linear> read(Reader& r) {
    detail::piecewise_parts<RealType> parts;
    r.get_all(parts.boundaries);
    r.get_all(parts.weights);
    if (!r.ok()) {
      return std::nullopt;
    }
    return piecewise_linear(std::move(parts));
  }

 private:
  static detail::piecewise_parts<RealType> fallback() { return {{RealType(0), RealType(1)}, {1.0, 1.0}}; }
  template <class UnaryOperation>
  static detail::piecewise_parts<RealType> at_boundaries(std::vector<RealType> boundaries,
                                                         UnaryOperation& fw) {
    if (boundaries.size() < 2) {
      return fallback();
    }
    std::vector<double> weights = detail::weights_at<RealType>(detail::as_doubles(boundaries), fw);
    return {std::move(boundaries), std::move(weights)};
  }

  detail::piecewise_parts<RealType> parts_;
  detail::laws::piecewise_linear_law law_;
};
}  // namespace params

/// Reals with a density constant on each of the intervals [b_k, b_k+1).
template <detail::standard_real RealType>
class piecewise_constant_distribution
    : public detail::distribution_base<piecewise_constant_distribution<RealType>,
                                       params::piecewise_constant<RealType>, RealType> {
  using base = detail::distribution_base<piecewise_constant_distribution<RealType>,
                                         params::piecewise_constant<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  piecewise_constant_distribution() = default;
  template <std::input_iterator BoundaryIterator, std::input_iterator WeightIterator>
  piecewise_constant_distribution(BoundaryIterator first_b, BoundaryIterator last_b, WeightIterator first_w)
      : base(param_type(first_b, last_b, first_w)) {}
  template <class UnaryOperation>
  piecewise_constant_distribution(std::initializer_list<RealType> boundaries, UnaryOperation fw)
      : base(param_type(boundaries, fw)) {}
  template <class UnaryOperation>
  piecewise_constant_distribution(std::size_t count, RealType xmin, RealType xmax, UnaryOperation fw)
      : base(param_type(count, xmin, xmax, fw)) {}
  explicit piecewise_constant_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] std::vector<RealType> intervals() const { return this->param_.intervals(); }
  [[nodiscard]] std::vector<RealType> densities() const { return this->param_.densities(); }
  [[nodiscard]] result_type min() const { return this->param_.intervals().front(); }
  [[nodiscard]] result_type max() const { return this->param_.intervals().back(); }
};

/// Reals with a density linear on each interval [b_k, b_k+1], from the weight
/// at b_k to that at b_k+1.
template <detail::standard_real RealType>
class piecewise_linear_distribution
    : public detail::distribution_base<piecewise_linear_distribution<RealType>,
                                       params::piecewise_linear<RealType>, RealType> {
  using base = detail::distribution_base<piecewise_linear_distribution<RealType>,
                                         params::piecewise_linear<RealType>, RealType>;

 public:
  using typename base::param_type;
  using typename base::result_type;

  piecewise_linear_distribution() = default;
  template <std::input_iterator BoundaryIterator, std::input_iterator WeightIterator>
  piecewise_linear_distribution(BoundaryIterator first_b, BoundaryIterator last_b, WeightIterator first_w)
      : base(param_type(first_b, last_b, first_w)) {}
  template <class UnaryOperation>
  piecewise_linear_distribution(std::initializer_list<RealType> boundaries, UnaryOperation fw)
      : base(param_type(boundaries, fw)) {}
  template <class UnaryOperation>
  piecewise_linear_distribution(std::size_t count, RealType xmin, RealType xmax, UnaryOperation fw)
      : base(param_type(count, xmin, xmax, fw)) {}
  explicit piecewise_linear_distribution(const param_type& p) : base(p) {}

  [[nodiscard]] std::vector<RealType> intervals() const { return this->param_.intervals(); }
  [[nodiscard]] std::vector<RealType> densities() const { return this->param_.densities(); }
  [[nodiscard]] result_type min() const { return this->param_.intervals().front(); }
  [[nodiscard]] result_type max() const { return this->param_.intervals().back(); }
};

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
