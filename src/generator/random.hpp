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
// its generator `e.base()`. Each param_type, `params::NAME<Type>`, has the
// distribution's constructors and accessors.
//
// What differs from <random>:
//  - A value depends only on the parameters and the words drawn, and each
//    method is written out in docs/random.md: no hidden cache, so
//    `reset` does nothing, `d(g, p)` gives what a new distribution of `p`
//    gives, and a saved generator is a saved simulation.
//  - The arithmetic is compiled in the library (the templates here forward to
//    the functions of `detail::laws`), with IEEE basic operations and the
//    library's own e^x and ln x, so that a caller's -ffast-math or -march
//    cannot reach it; uniform_real_distribution<double>'s usual draw is
//    inlined into the caller with each operation behind a barrier
//    (distributions.hpp), which gives the same bits. The float distributions
//    give the double value of the same parameters rounded once to float, to
//    nearest whatever the caller's rounding mode, drawn again when the
//    rounding leaves the law's range (b for uniform_real and the piecewise
//    intervals, infinity for the laws whose values are finite).
//  - weibull, lognormal, extreme_value, cauchy, fisher_f and student_t give
//    ±inf where the value lies beyond the type's largest, and their min() and
//    max() are -inf (or 0) and +inf; the other real laws' values are finite
//    for every parameter they take. No valid draw raises an overflow,
//    invalid or divide-by-zero exception, whatever the caller unmasks.
//  - Where a free function of distributions.hpp has the law, the double
//    distribution gives its values: normal_distribution<double>(m, s)(g) ==
//    normal(g, m, s), and so on for uniform_real, exponential, gamma,
//    poisson, bernoulli and discrete.
//  - Every constructor of a distribution or a param_type, and `param(p)`,
//    throws constraint_error (range) unless the parameters are in the law's
//    domain (given with each law below), naming the distribution, the
//    parameter, its value and the condition, e.g.
//    "tessalvorin::normal_distribution: stddev -1 is not positive"; the object
//    is left as it was. Drawing from a never-seeded generator raises PROBLEME
//    naming the distribution's operator().
//  - `<<` writes the parameters as decimal integers and C99 hexadecimal
//    floating-point numbers ("0x1.8p+1"), read back exactly by `>>` on any
//    platform, whatever the stream's locale. `>>` also reads reals in decimal,
//    as <random>'s `<<` writes them ("-2.99999999999999989e-01", "170"),
//    rounded once to the type, to nearest; of anything else it sets failbit
//    and leaves the distribution unchanged. Narrow and wide streams. Where an
//    allocation fails, `>>` and `param(p)` let std::bad_alloc through and
//    leave the distribution as it was.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/engine.hpp>
#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/portable.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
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
#include <ranges>
#include <span>
#include <string_view>
#include <system_error>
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
  /// Whether a and b take uniform_real's inline draw (detail::usual_uniform_bounds).
  bool usual;
};
[[nodiscard]] TESSALVORIN_API uniform_real_law uniform_real(double a, double b);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const uniform_real_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const uniform_real_law& law);
// The library's whole draw, which the inline one below hands on to.
extern template double draw<generator>(generator& g, const uniform_real_law& law);

/// true when the 53-bit integer of unit(a, b) is below ceil(p 2^53): as
/// unit < p, in integers (so the draw is inline and exact).
struct bernoulli_law {
  double p;
  std::uint64_t threshold;
};
[[nodiscard]] TESSALVORIN_API bernoulli_law bernoulli(double p);
[[nodiscard]] TESSALVORIN_API bool draw(word_source& words, const bernoulli_law& law);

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
template <class Source>
[[nodiscard]] TESSALVORIN_API std::uint64_t draw(Source& g, const binomial_law& law);

/// `most`: the largest value of the result type; larger counts are drawn again.
struct geometric_law {
  double rate;  // -ln(1 - p)
  std::uint64_t most;
};
/// 0 < p <= 1, the mean (1 - p)/p at most `most` and 2^53.
[[nodiscard]] TESSALVORIN_API geometric_law geometric(double p, std::uint64_t most);
template <class Source>
[[nodiscard]] TESSALVORIN_API std::uint64_t draw(Source& g, const geometric_law& law);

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
template <class Source>
[[nodiscard]] TESSALVORIN_API std::uint64_t draw(Source& g, const negative_binomial_law& law);

struct poisson_law {
  double mean;
  std::uint64_t most;
};
/// 0 < mean <= poisson_mean_limit, mean <= `most`.
[[nodiscard]] TESSALVORIN_API poisson_law poisson(double mean, std::uint64_t most);
template <class Source>
[[nodiscard]] TESSALVORIN_API std::uint64_t draw(Source& g, const poisson_law& law);

struct exponential_law {
  double lambda;
};
[[nodiscard]] TESSALVORIN_API exponential_law exponential(double lambda);
/// As exponential, for float, and lambda at least 2^-128: each value is then
/// a finite float with a probability above 1/2 (the rest are drawn again).
[[nodiscard]] TESSALVORIN_API exponential_law exponential_of_floats(double lambda);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const exponential_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const exponential_law& law);

struct gamma_law {
  double alpha;
  double beta;
};
[[nodiscard]] TESSALVORIN_API gamma_law gamma(double alpha, double beta);
/// As gamma, for float, and max(alpha, 1) beta at most the largest float: each
/// value is then a finite float with a probability above 1/2 (the mean is at
/// most that, and the median below the mean).
[[nodiscard]] TESSALVORIN_API gamma_law gamma_of_floats(double alpha, double beta);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const gamma_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const gamma_law& law);

struct weibull_law {
  static constexpr bool reaches_infinity = true;  // its doubles overflow to ±inf
  double inverse_a;                               // 1 / a
  double b;
};
[[nodiscard]] TESSALVORIN_API weibull_law weibull(double a, double b);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const weibull_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const weibull_law& law);

struct extreme_value_law {
  static constexpr bool reaches_infinity = true;  // its doubles overflow to ±inf
  double a;
  double b;
};
[[nodiscard]] TESSALVORIN_API extreme_value_law extreme_value(double a, double b);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const extreme_value_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const extreme_value_law& law);

struct normal_law {
  double mean;
  double stddev;
};
[[nodiscard]] TESSALVORIN_API normal_law normal(double mean, double stddev);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const normal_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const normal_law& law);

struct lognormal_law {
  static constexpr bool reaches_infinity = true;  // its doubles overflow to ±inf
  double m;
  double s;
};
[[nodiscard]] TESSALVORIN_API lognormal_law lognormal(double m, double s);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const lognormal_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const lognormal_law& law);

struct chi_squared_law {
  double half_n;
};
[[nodiscard]] TESSALVORIN_API chi_squared_law chi_squared(double n);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const chi_squared_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const chi_squared_law& law);

struct cauchy_law {
  static constexpr bool reaches_infinity = true;  // its doubles overflow to ±inf
  double a;
  double b;
};
[[nodiscard]] TESSALVORIN_API cauchy_law cauchy(double a, double b);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const cauchy_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const cauchy_law& law);

struct fisher_f_law {
  static constexpr bool reaches_infinity = true;  // its doubles overflow to ±inf
  double m;
  double n;
  double half_m;
  double half_n;
};
[[nodiscard]] TESSALVORIN_API fisher_f_law fisher_f(double m, double n);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const fisher_f_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const fisher_f_law& law);

struct student_t_law {
  static constexpr bool reaches_infinity = true;  // its doubles overflow to ±inf
  double n;
  double half_n;
};
[[nodiscard]] TESSALVORIN_API student_t_law student_t(double n);
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const student_t_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const student_t_law& law);

/// The table of `tessalvorin::discrete` and the probabilities it draws with.
struct discrete_law {
  std::vector<double> probabilities;
  tessalvorin::discrete table;
};
/// Weights as `tessalvorin::discrete` takes them, at most `most` + 1 of them.
[[nodiscard]] TESSALVORIN_API discrete_law discrete(std::span<const double> weights, std::uint64_t most);
template <class Source>
[[nodiscard]] TESSALVORIN_API std::uint32_t draw(Source& g, const discrete_law& law);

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
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const piecewise_constant_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const piecewise_constant_law& law);

/// Per interval k, with the weights w divided by the largest (and then by the
/// larger of w[k] and w[k+1] where both are below 2^-500): w[k], w[k] + w[k+1]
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
template <class Source>
[[nodiscard]] TESSALVORIN_API double draw(Source& g, const piecewise_linear_law& law);
template <class Source>
[[nodiscard]] TESSALVORIN_API float draw_float(Source& g, const piecewise_linear_law& law);

/// `out.size()` values of the law into `out`, and `g` left, as that many
/// draws give them, word for word (generate_random); made in runs where the
/// law's usual draw has a loop worth vectorising. Throws as those draws, with
/// `out` written up to the draw that throws (the rest unspecified). Integers: the eight standard
/// types.
template <class Int>
TESSALVORIN_API void fill(generator& g, const uniform_int_law& law, std::span<Int> out);
TESSALVORIN_API void fill(generator& g, const uniform_real_law& law, std::span<double> out);
TESSALVORIN_API void fill(generator& g, const bernoulli_law& law, std::span<bool> out);
TESSALVORIN_API void fill(generator& g, const exponential_law& law, std::span<double> out);
TESSALVORIN_API void fill(generator& g, const normal_law& law, std::span<double> out);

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
/// differ, as they can in what a law gives), vectors element by element.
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
[[nodiscard]] bool same_value(const std::vector<T>& x, const std::vector<T>& y) noexcept {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](T a, T b) { return same_value(a, b); });
}

/// A parameter as the library's checks take it: integers widened (signed to
/// int64, unsigned to uint64), reals as exact doubles, vectors of reals as
/// vectors of exact doubles.
template <standard_integer I>
[[nodiscard]] auto law_argument(I x) noexcept {
  if constexpr (std::is_signed_v<I>) {
    return static_cast<std::int64_t>(x);
  } else {
    return static_cast<std::uint64_t>(x);
  }
}
template <standard_real R>
[[nodiscard]] double law_argument(R x) noexcept {
  return exact_double(x);
}
[[nodiscard]] inline std::span<const double> law_argument(const std::vector<double>& xs) noexcept {
  return xs;
}
/// xs as exact doubles.
template <standard_real R>
[[nodiscard]] std::vector<double> as_doubles(const std::vector<R>& xs) {
  std::vector<double> out(xs.size());
  std::transform(xs.begin(), xs.end(), out.begin(), [](R x) { return exact_double(x); });
  return out;
}
[[nodiscard]] inline std::vector<double> law_argument(const std::vector<float>& xs) { return as_doubles(xs); }

/// xs rounded to R, here in the caller's code and rounding mode (exact for
/// values that are R's already).
template <standard_real R>
[[nodiscard]] std::vector<R> as_reals(const std::vector<double>& xs) {
  std::vector<R> out(xs.size());
  std::transform(xs.begin(), xs.end(), out.begin(), [](double x) { return static_cast<R>(x); });
  return out;
}

/// The largest value of the result type, which values above are drawn again.
template <standard_integer I>
inline constexpr std::uint64_t most = std::numeric_limits<I>::max();

/// Throws as a first draw from `g` would, naming `place`, where `g` cannot
/// draw (the one test of `next_word`'s, where it can).
inline void require_drawable_here(const generator& g, const char* place) {
  if (position_outside_block(g.state)) [[unlikely]] {
    if (g.state.condition < 0 || g.state.condition == never_seeded) {
      laws::refuse_to_draw(g, place);
    }
  }
}

namespace laws {
/// The offset from a: uniform_below below 2^32 - 1 values, one word for 2^32,
/// uniform_below_64 beyond, two words for 2^64; the value low + offset.
[[nodiscard]] inline std::uint64_t draw(generator& g, const uniform_int_law& law) {
  constexpr std::uint64_t one_word = 0xFFFFFFFFU;
  require_drawable_here(g, "tessalvorin::uniform_int_distribution::operator()");
  std::uint64_t offset = 0;
  if (law.span < one_word) {
    offset = uniform_below(g, static_cast<std::uint32_t>(law.span + 1U));
  } else if (law.span == one_word) {
    offset = next_word(g);
  } else if (law.span == ~std::uint64_t{0}) {
    const std::uint64_t high = next_word(g);
    offset = (high << 32U) | next_word(g);
  } else {
    offset = uniform_below_64(g, law.span + 1U);
  }
  return law.low + offset;  // modulo 2^64
}
/// As above, from a foreign generator's words.
[[nodiscard]] inline std::uint64_t draw(word_source& words, const uniform_int_law& law) {
  constexpr std::uint64_t one_word = 0xFFFFFFFFU;
  std::uint64_t offset = 0;
  if (law.span < one_word) {
    offset = detail::uniform_below(words, static_cast<std::uint32_t>(law.span + 1U));
  } else if (law.span == one_word) {
    offset = words.next(words);
  } else if (law.span == ~std::uint64_t{0}) {
    const std::uint64_t high = words.next(words);
    offset = (high << 32U) | words.next(words);
  } else {
    offset = foreign::uniform_below_64(words, law.span + 1U);
  }
  return law.low + offset;  // modulo 2^64
}
/// uniform_real_distribution<double>'s usual draw inlined into the caller, as
/// uniform_real's where the rounding is to nearest; the rest by the library's.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE double draw(generator& g, const uniform_real_law& law) {
#if TESSALVORIN_INLINE_DRAWS
  double x = 0.0;
  if (law.usual && rounds_to_nearest() && uniform_real_in_block(g, law.a, law.b, x)) [[likely]] {
    return x;
  }
#endif
  return draw<generator>(g, law);
}
/// Two words a, b: ((a >> 5) 2^26 + (b >> 6)) < ceil(p 2^53), which is unit < p.
[[nodiscard]] inline bool draw(generator& g, const bernoulli_law& law) {
  require_drawable_here(g, "tessalvorin::bernoulli_distribution::operator()");
  const std::uint64_t high = next_word(g) >> 5U;
  const std::uint64_t low = next_word(g) >> 6U;
  return ((high << 26U) | low) < law.threshold;
}
}  // namespace laws

/// A value of `law` from `g`'s next words, as the result type: the library's
/// float or double draw for reals, its count or index converted for integers.
template <class Result, class Source, class Law>
[[nodiscard]] Result law_value(Source& g, const Law& law) {
  if constexpr (std::is_same_v<Result, float>) {
    return laws::draw_float(g, law);
  } else if constexpr (std::is_same_v<Result, double>) {
    return laws::draw(g, law);
  } else {
    return static_cast<Result>(laws::draw(g, law));
  }
}

/// The layout of R's bits, by which the text form writes and reads reals.
template <standard_real R>
struct real_bits {
  using word = std::conditional_t<std::is_same_v<R, float>, std::uint32_t, std::uint64_t>;
  static constexpr unsigned fraction_width = std::numeric_limits<R>::digits - 1;  // 23, 52
  static constexpr int bias = std::numeric_limits<R>::max_exponent - 1;           // 127, 1023
  static constexpr word fraction_mask = (word{1} << fraction_width) - 1U;
  static constexpr word exponent_mask = (word{1} << (sizeof(word) * 8U - 1U - fraction_width)) - 1U;
  static constexpr word sign_bit = word{1} << (sizeof(word) * 8U - 1U);
  /// The hexadecimal digits of the fraction (6, 13), its bits moved up to fill them.
  static constexpr unsigned fraction_digits = (fraction_width + 3U) / 4U;
  static constexpr unsigned digit_shift = 4U * fraction_digits - fraction_width;
};

/// x with its sign bit set where `negative` says, by its bits.
template <standard_real R>
[[nodiscard]] R signed_by_bits(R x, bool negative) noexcept {
  using word = typename real_bits<R>::word;
  return negative ? std::bit_cast<R>(std::bit_cast<word>(x) | real_bits<R>::sign_bit) : x;
}

/// |x| as std::to_chars(|x|, std::chars_format::hex) writes it ("1.8p+1",
/// "0.0000000000001p-1022", "0p+0", "inf", "nan"), made from x's bits by
/// integer operations, so that no floating-point mode (denormals-are-zero)
/// changes a character.
class hexadecimal_text {
 public:
  template <standard_real R>
  explicit hexadecimal_text(R x) noexcept {
    using layout = real_bits<R>;
    const auto bits = std::bit_cast<typename layout::word>(x);
    const auto field = static_cast<int>((bits >> layout::fraction_width) & layout::exponent_mask);
    const typename layout::word fraction = bits & layout::fraction_mask;
    if (field == static_cast<int>(layout::exponent_mask)) {
      append(fraction == 0U ? "inf" : "nan");
      return;
    }
    if (field == 0 && fraction == 0U) {
      append("0p+0");
      return;
    }
    append(field == 0 ? '0' : '1');
    // The fraction's digits, those that end in zeros left out.
    typename layout::word digits = fraction << layout::digit_shift;
    unsigned count = layout::fraction_digits;
    for (; count > 0U && (digits & 0xFU) == 0U; --count) {
      digits >>= 4U;
    }
    if (count > 0U) {
      append('.');
    }
    for (unsigned i = count; i > 0U; --i) {
      append("0123456789abcdef"[(digits >> (4U * (i - 1U))) & 0xFU]);
    }
    const int exponent = (field == 0 ? 1 : field) - layout::bias;
    append(exponent < 0 ? "p-" : "p+");
    exponent_digits(static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  }

  [[nodiscard]] std::string_view view() const noexcept { return {text_.data(), size_}; }

 private:
  void append(char c) noexcept { text_[size_++] = c; }
  void append(std::string_view s) noexcept {
    for (const char c : s) {
      append(c);
    }
  }
  // n in decimal (below 10000).
  void exponent_digits(unsigned n) noexcept {
    unsigned power = 1;
    while (power * 10U <= n) {
      power *= 10U;
    }
    for (; power > 0U; power /= 10U) {
      append(static_cast<char>('0' + (n / power) % 10U));
    }
  }

  std::array<char, 24> text_{};
  std::size_t size_ = 0;
};

/// A number in hexadecimal as read, before it is rounded: the first 16
/// significant digits (`digits`), whether a digit after them is not 0
/// (`beyond`), and the power of 2 that scales the digits (`exponent`).
struct hexadecimal_number {
  std::uint64_t digits = 0;
  bool beyond = false;
  std::int64_t exponent = 0;
};

[[nodiscard]] inline bool is_hexadecimal_digit(char c) noexcept {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// t as C99 hexadecimal floating point without its "0x" and sign: hexadecimal
/// digits (at least one) with at most one '.' among them ("1.8", "1.", ".8",
/// "A"), then optionally 'p' or 'P', an optional sign and decimal digits;
/// nothing where t is otherwise.
[[nodiscard]] inline std::optional<hexadecimal_number> hexadecimal_parts(std::string_view t) noexcept {
  constexpr std::int64_t largest_exponent = std::int64_t{1} << 40U;  // far beyond any real's
  hexadecimal_number number;
  bool any_digit = false;
  bool after_point = false;
  std::size_t i = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (!is_hexadecimal_digit(c)) {
      break;
    }
    const std::size_t digit = std::string_view("0123456789abcdef0123456789ABCDEF").find(c) % 16U;
    any_digit = true;
    if ((number.digits >> 60U) == 0U) {
      number.digits = number.digits * 16U + digit;
      number.exponent -= after_point ? 4 : 0;
    } else {
      number.beyond = number.beyond || digit != 0U;
      number.exponent += after_point ? 0 : 4;
    }
  }
  if (!any_digit) {
    return std::nullopt;
  }
  if (i == t.size()) {
    return number;
  }
  if (t[i] != 'p' && t[i] != 'P') {
    return std::nullopt;
  }
  std::string_view power = t.substr(i + 1U);
  const bool below_one = power.starts_with('-');
  if (below_one || power.starts_with('+')) {
    power.remove_prefix(1);
  }
  if (power.empty()) {
    return std::nullopt;
  }
  std::int64_t scale = 0;
  for (const char c : power) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    scale = std::min(scale * 10 + (c - '0'), largest_exponent);
  }
  number.exponent += below_one ? -scale : scale;
  return number;
}

/// `number` rounded once to R, to nearest (ties to even), by integer
/// operations, negative where `negative` says; nothing where it is not 0 but
/// rounds to 0, or rounds beyond R's largest.
template <standard_real R>
[[nodiscard]] std::optional<R> rounded_hexadecimal(const hexadecimal_number& number, bool negative) noexcept {
  using layout = real_bits<R>;
  constexpr std::int64_t precision = layout::fraction_width + 1U;
  // The exponent of the least subnormal: the lowest bit a value can keep.
  constexpr std::int64_t lowest_bit = 1 - layout::bias - static_cast<std::int64_t>(layout::fraction_width);
  if (number.digits == 0U) {
    return signed_by_bits(R(0), negative);
  }
  const std::int64_t top = static_cast<std::int64_t>(std::bit_width(number.digits)) - 1 + number.exponent;
  // The lowest bit kept: `precision` bits from the top, none below the least subnormal.
  const std::int64_t lowest_kept = std::max(top - precision + 1, lowest_bit);
  const std::int64_t dropped = lowest_kept - number.exponent;
  std::uint64_t kept = 0;
  if (dropped <= 0) {
    // Every digit kept (digits beyond the first 16 need no room: they come
    // only after 61 bits or more, and drop at least 8 of them).
    kept = number.digits << static_cast<unsigned>(-dropped);
  } else if (dropped <= 64) {
    const auto shift = static_cast<unsigned>(dropped);
    const std::uint64_t rest =
        shift == 64U ? number.digits : number.digits & ((std::uint64_t{1} << shift) - 1U);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1U);
    kept = shift == 64U ? 0U : number.digits >> shift;
    const bool above_half = rest > half || (rest == half && number.beyond);
    kept += above_half || (rest == half && (kept & 1U) != 0U) ? 1U : 0U;
  }
  // Kept bits in [2^(precision - 1), 2^precision] over the field below theirs
  // give the bits of a normal value (a carry into 2^precision the next
  // field's); below 2^(precision - 1), at the least field, a subnormal's.
  const std::int64_t field_below = lowest_kept - lowest_bit;
  constexpr std::uint64_t infinity = std::uint64_t{layout::exponent_mask} << layout::fraction_width;
  if (kept == 0U || field_below >= static_cast<std::int64_t>(layout::exponent_mask)) {
    return std::nullopt;
  }
  const std::uint64_t bits = (static_cast<std::uint64_t>(field_below) << layout::fraction_width) + kept;
  if (bits >= infinity) {
    return std::nullopt;
  }
  return signed_by_bits(std::bit_cast<R>(static_cast<typename layout::word>(bits)), negative);
}

/// Whether the library fills values of `Law` as `Result` in bulk.
template <class Law, class Result>
concept filled_in_bulk = requires(generator& g, const Law& law, std::span<Result> out) {
  laws::fill(g, law, out);
};

/// Values of `law` into `out`, as a loop of law_value<Result>(g, law) gives
/// them: by the library's bulk draw where it has one.
template <class Result, class Law>
void law_fill(generator& g, const Law& law, std::span<Result> out) {
  if constexpr (filled_in_bulk<Law, Result>) {
    laws::fill(g, law, out);
  } else {
    for (Result& x : out) {
      x = law_value<Result>(g, law);
    }
  }
}

/// A parameter set as text: fields separated by one blank, integers in
/// decimal, reals as C99 hexadecimal ("-0x1.8p+1"), a vector as its size and
/// its elements, written character by character, so that neither the locale
/// nor the stream's flags play a part.
template <class CharT, class Traits>
class parameter_writer {
 public:
  explicit parameter_writer(std::basic_ostream<CharT, Traits>& out) noexcept : out_(out) {}

  template <standard_real R>
  void put(R x) {
    const bool negative = (std::bit_cast<typename real_bits<R>::word>(x) & real_bits<R>::sign_bit) != 0U;
    field(negative ? "-0x" : "0x", hexadecimal_text(x).view());
  }
  template <std::integral I>
  void put(I x) {
    std::array<char, 24> text{};
    const char* const end = std::to_chars(text.data(), text.data() + text.size(), x).ptr;
    field("", std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  template <class T>
  void put(const std::vector<T>& xs) {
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

/// Reads what parameter_writer writes, and reals in decimal as <random>'s
/// implementations write them: fields separated by ASCII blanks. A field that
/// is not one of these forms makes `ok()` false for good.
template <class CharT, class Traits>
class parameter_reader {
 public:
  explicit parameter_reader(std::basic_istream<CharT, Traits>& in) noexcept : in_(in) {}

  [[nodiscard]] bool ok() const noexcept { return ok_; }

  /// A real in C99 hexadecimal ("-0x1.8p+1"), or in decimal: an optional '-',
  /// digits, optionally '.' and digits, optionally 'e' or 'E', an optional
  /// sign and digits ("-2.99999999999999989e-01", "170", "1e-05"). Either is
  /// rounded once to R, to nearest, in every floating-point mode (hexadecimal
  /// from its characters by integer operations); one whose value rounds to 0
  /// (but is not 0) or beyond R's largest is refused.
  template <standard_real R>
  void get(R& x) {
    const std::optional<R> value = real<R>(token());
    if (!value) {
      ok_ = false;
      return;
    }
    x = *value;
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
  void get(std::vector<T>& xs) {
    constexpr std::size_t most_values = 0xFFFFFFFFU;
    std::size_t count = 0;
    get(count);
    if (!ok_ || count > most_values) {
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
  // t as a real, hexadecimal or decimal; nothing where it is neither.
  template <standard_real R>
  static std::optional<R> real(std::string_view t) {
    const bool negative = t.starts_with('-');
    const std::string_view magnitude = negative ? t.substr(1) : t;
    const bool hexadecimal = magnitude.starts_with("0x");
    const std::string_view digits = hexadecimal ? magnitude.substr(2) : magnitude;
    if (hexadecimal) {
      const std::optional<hexadecimal_number> number = hexadecimal_parts(digits);
      return number ? rounded_hexadecimal<R>(*number, negative) : std::nullopt;
    }
    if (!unsigned_decimal(digits)) {
      return std::nullopt;
    }
    const std::optional<R> value = converted<R>(digits);
    return value ? std::optional<R>(signed_by_bits(*value, negative)) : std::nullopt;
  }

  // Whether t is digits, optionally '.' and digits, optionally 'e' or 'E', an
  // optional sign and digits.
  static bool unsigned_decimal(std::string_view t) noexcept {
    if (!skipped_digits(t)) {
      return false;
    }
    if (skipped_one_of(t, ".") && !skipped_digits(t)) {
      return false;
    }
    if (skipped_one_of(t, "eE")) {
      skipped_one_of(t, "+-");
      if (!skipped_digits(t)) {
        return false;
      }
    }
    return t.empty();
  }
  // Takes the digits at the front of t off it; whether there was one.
  static bool skipped_digits(std::string_view& t) noexcept {
    const std::size_t count = std::min(t.find_first_not_of("0123456789"), t.size());
    t.remove_prefix(count);
    return count != 0;
  }
  // Takes t's first character off it where it is one of `characters`; whether it was.
  static bool skipped_one_of(std::string_view& t, std::string_view characters) noexcept {
    const bool found = !t.empty() && characters.find(t.front()) != std::string_view::npos;
    if (found) {
      t.remove_prefix(1);
    }
    return found;
  }

  // For its lifetime, the environment in which from_chars rounds correctly to
  // R: to nearest (its quick path multiplies or divides in the caller's
  // rounding mode), every exception masked, and on 32-bit x86, where the C++
  // library computes on the x87, that unit's precision R's (at 64 bits the
  // quick path would round twice). The caller's environment, flags and all,
  // comes back at the end.
  template <standard_real R>
  class rounding_to_nearest {
   public:
    rounding_to_nearest() noexcept {
      std::feholdexcept(&saved_);
      std::fesetround(FE_TONEAREST);
#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
      constexpr std::uint16_t precision_field = 0x300U;
      constexpr std::uint16_t precision = std::is_same_v<R, float> ? 0x000U : 0x200U;  // 24 or 53 bits
      std::uint16_t control = 0;
      __asm__ __volatile__("fnstcw %0" : "=m"(control));
      control = static_cast<std::uint16_t>((control & ~precision_field) | precision);
      __asm__ __volatile__("fldcw %0" : : "m"(control));
#endif
    }
    ~rounding_to_nearest() { std::fesetenv(&saved_); }

    rounding_to_nearest(const rounding_to_nearest&) = delete;
    rounding_to_nearest& operator=(const rounding_to_nearest&) = delete;
    rounding_to_nearest(rounding_to_nearest&&) = delete;
    rounding_to_nearest& operator=(rounding_to_nearest&&) = delete;

   private:
    std::fenv_t saved_{};
  };

  // t, the whole of it, as R by from_chars in decimal, rounded correctly;
  // nothing where from_chars refuses it or finds its value out of R's range.
  template <standard_real R>
  static std::optional<R> converted(std::string_view t) noexcept {
    R value{};
    const rounding_to_nearest<R> environment;
    const auto [end, error] =
        std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (error != std::errc{} || end != t.data() + t.size()) {
      return std::nullopt;
    }
    return value;
  }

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

/// Where a law's values lie: the whole line of the result type, from 0 to its
/// largest value, or bounds the parameters give (the params class's own
/// `min()` and `max()`).
enum class support { whole_line, from_zero, given };

/// Whether a law's values include ±inf (then its `min()` and `max()` are
/// -inf and +inf): those of a law whose doubles overflow to ±inf, and so
/// its floats too (`Law::reaches_infinity`).
template <class Law>
inline constexpr bool reaches_infinity = requires {
  requires Law::reaches_infinity;
};

/// What every params class is made of: the parameters as given (`Values`,
/// in the order the standard names them) and the constants of the law's
/// method, computed once by the library from them; and what each does alike:
/// ==, the draw, the text form and, but for `support::given`, min() and max().
/// Parameters as given, in order: a list that is lighter to compile than
/// std::tuple, with `value_at<I>` to reach the I-th.
template <class... Values>
struct value_list {};
template <class First, class... Rest>
struct value_list<First, Rest...> {
  value_list() = default;
  explicit value_list(First f, Rest... r) : first(std::move(f)), rest(std::move(r)...) {}

  First first{};
  value_list<Rest...> rest;
};
template <std::size_t I, class List>
[[nodiscard]] constexpr auto& value_at(List& list) noexcept {
  if constexpr (I == 0) {
    return list.first;
  } else {
    return value_at<I - 1>(list.rest);
  }
}

template <class Derived, class Result, class Law, support Support, class... Values>
class law_parameters {
 public:
  using result_type = Result;

  /// Equal when every parameter is the same (reals by their bits): they then
  /// give the same values from the same words.
  friend bool operator==(const Derived& x, const Derived& y) noexcept { return same_values(x, y, indices{}); }

  /// A value of the law (docs/random.md), from `g`'s next words.
  [[nodiscard]] Result draw(generator& g) const { return law_value<Result>(g, law_); }
  /// As from a foreign generator's words.
  [[nodiscard]] Result draw(word_source& words) const { return law_value<Result>(words, law_); }

  /// The least value: 0, or on the whole line the lowest finite value, or
  /// -inf where the values include it (reaches_infinity).
  [[nodiscard]] Result min() const noexcept requires(Support != support::given) {
    if constexpr (Support == support::from_zero) {
      return Result(0);
    } else {
      return -max();
    }
  }
  /// The largest value: the largest finite one, or +inf where the values include it.
  [[nodiscard]] Result max() const noexcept requires(Support != support::given) {
    if constexpr (reaches_infinity<Law>) {
      return std::numeric_limits<Result>::infinity();
    } else {
      return std::numeric_limits<Result>::max();
    }
  }

  /// The parameters through a parameter_writer.
  template <class Writer>
  void write(Writer& w) const {
    write_each(w, indices{});
  }
  /// Parameters from a parameter_reader: nothing where it fails; throws as
  /// Derived's constructor where they are outside the law's domain.
  template <class Reader>
  static std::optional<Derived> read(Reader& r) {
    return read_each(r, indices{});
  }

 protected:
  /// Keeps `values` and the law `make` returns for them (their law_argument
  /// forms); throws what `make` throws.
  template <class Make>
  explicit law_parameters(Make make, Values... values)
      : law_parameters(make(law_argument(values)...), std::move(values)...) {}

  /// The I-th parameter as given.
  template <std::size_t I>
  [[nodiscard]] const auto& value() const noexcept {
    return value_at<I>(values_);
  }
  [[nodiscard]] const Law& law() const noexcept { return law_; }

 private:
  // The law made first, from the values by reference: they are moved in after.
  explicit law_parameters(Law law, Values&&... values)
      : values_(std::move(values)...), law_(std::move(law)) {}

  using indices = std::index_sequence_for<Values...>;
  template <std::size_t... I>
  static bool same_values(const law_parameters& x, const law_parameters& y,
                          std::index_sequence<I...> /*indices*/) noexcept {
    return (same_value(value_at<I>(x.values_), value_at<I>(y.values_)) && ...);
  }
  template <class Writer, std::size_t... I>
  void write_each(Writer& w, std::index_sequence<I...> /*indices*/) const {
    (w.put(value_at<I>(values_)), ...);
  }
  template <class Reader, std::size_t... I>
  static std::optional<Derived> read_each(Reader& r, std::index_sequence<I...> /*indices*/) {
    value_list<Values...> values{};
    (r.get(value_at<I>(values)), ...);
    if (!r.ok()) {
      return std::nullopt;
    }
    return Derived(std::move(value_at<I>(values))...);
  }

  value_list<Values...> values_;
  Law law_;
};

/// A distribution of <random>'s shape over its params class `Param`, which it
/// holds (as a base, so that each distribution names the accessors it shares
/// with its param_type once: `using param_type::mean;`).
template <class Param>
class distribution : protected Param {
 public:
  using result_type = typename Param::result_type;
  using param_type = Param;

  /// The constructors of param_type, with its defaults: a distribution of
  /// those parameters. Throws as they do.
  using Param::Param;
  distribution() = default;
  explicit distribution(const param_type& p) : Param(p) {}

  /// Does nothing: no value depends on earlier draws.
  void reset() noexcept {}
  [[nodiscard]] param_type param() const { return *this; }
  /// Takes the parameters of `p` (already checked by its constructor): a
  /// whole copy made first, then moved in, so that std::bad_alloc leaves the
  /// distribution as it was.
  void param(const param_type& p) { take(param_type(p)); }

  /// A value of the law, from `g`'s next words.
  result_type operator()(generator& g) { return Param::draw(g); }
  /// A value of the law of `p`: what a distribution of `p` would give.
  result_type operator()(generator& g, const param_type& p) { return p.draw(g); }
  /// As from the engine's generator, `e.base()`.
  result_type operator()(engine& e) { return Param::draw(e.base()); }
  result_type operator()(engine& e, const param_type& p) { return p.draw(e.base()); }
  /// As from a foreign generator's words (generator_words.hpp): the same
  /// values for the same outputs, on every platform.
  template <foreign_generator G>
  result_type operator()(G& g) {
    words_of<G> words(g);
    return Param::draw(words);
  }
  template <foreign_generator G>
  result_type operator()(G& g, const param_type& p) {
    words_of<G> words(g);
    return p.draw(words);
  }

  using Param::max;
  using Param::min;

  /// `out.size()` values of `d(g)` into `out`, in order, and `g` left as
  /// those draws leave it (generate_random, in bulk).
  friend void fill_values(generator& g, distribution& d, std::span<result_type> out) {
    law_fill(g, d.law(), out);
  }

  /// Equal when their parameters are equal: they then give the same values
  /// from the same words.
  friend bool operator==(const distribution& x, const distribution& y) {
    return static_cast<const Param&>(x) == static_cast<const Param&>(y);
  }

  /// Writes the parameters (see the top of this header).
  template <class CharT, class Traits>
  friend std::basic_ostream<CharT, Traits>& operator<<(std::basic_ostream<CharT, Traits>& out,
                                                       const distribution& d) {
    parameter_writer<CharT, Traits> writer(out);
    d.write(writer);
    return out;
  }
  /// Reads parameters written by `<<`, or by <random>'s in decimal (see the
  /// top of this header); on anything else, or parameters outside the law's
  /// domain, sets failbit and leaves `d` unchanged. The new parameters are
  /// made whole before `d` takes them: std::bad_alloc, which passes through,
  /// leaves `d` unchanged too.
  template <class CharT, class Traits>
  friend std::basic_istream<CharT, Traits>& operator>>(std::basic_istream<CharT, Traits>& in,
                                                       distribution& d) {
    const typename std::basic_istream<CharT, Traits>::sentry ready(in);
    if (!ready) {
      return in;
    }
    parameter_reader<CharT, Traits> reader(in);
    std::optional<param_type> read;
#if TESSALVORIN_EXCEPTIONS
    try {
      read = param_type::read(reader);
    } catch (const constraint_error&) {
      read.reset();
    }
#else
    read = param_type::read(reader);  // parameters outside the domain end the program
#endif
    if (read) {
      d.take(std::move(*read));
    } else {
      in.setstate(std::ios_base::failbit);
    }
    return in;
  }

 private:
  // Parameters made whole elsewhere, moved in without anything that can fail.
  void take(param_type&& p) noexcept {
    static_assert(std::is_nothrow_move_assignable_v<Param>);
    static_cast<Param&>(*this) = std::move(p);
  }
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

/// Each distribution's param_type: the parameters, checked by the constructors
/// (which throw as the distribution's), and the constants of the law's method.
namespace params {

template <detail::standard_integer IntType>
class uniform_int
    : public detail::law_parameters<uniform_int<IntType>, IntType, detail::laws::uniform_int_law,
                                    detail::support::given, IntType, IntType> {
 public:
  using distribution_type = uniform_int_distribution<IntType>;

  uniform_int() : uniform_int(IntType(0)) {}
  explicit uniform_int(IntType a, IntType b = std::numeric_limits<IntType>::max())
      : uniform_int::law_parameters([](auto low, auto high) { return detail::laws::uniform_int(low, high); },
                                    a, b) {}

  [[nodiscard]] IntType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] IntType b() const noexcept { return this->template value<1>(); }
  [[nodiscard]] IntType min() const noexcept { return a(); }
  [[nodiscard]] IntType max() const noexcept { return b(); }
};

template <detail::standard_real RealType>
class uniform_real
    : public detail::law_parameters<uniform_real<RealType>, RealType, detail::laws::uniform_real_law,
                                    detail::support::given, RealType, RealType> {
 public:
  using distribution_type = uniform_real_distribution<RealType>;

  uniform_real() : uniform_real(RealType(0)) {}
  explicit uniform_real(RealType a, RealType b = 1)
      : uniform_real::law_parameters(&detail::laws::uniform_real, a, b) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
  [[nodiscard]] RealType min() const noexcept { return a(); }
  [[nodiscard]] RealType max() const noexcept { return b(); }
};

class bernoulli : public detail::law_parameters<bernoulli, bool, detail::laws::bernoulli_law,
                                                detail::support::given, double> {
 public:
  using distribution_type = bernoulli_distribution;

  bernoulli() : bernoulli(0.5) {}
  explicit bernoulli(double p) : law_parameters(&detail::laws::bernoulli, p) {}

  [[nodiscard]] double p() const noexcept { return value<0>(); }
  [[nodiscard]] static constexpr bool min() noexcept { return false; }
  [[nodiscard]] static constexpr bool max() noexcept { return true; }
};

template <detail::standard_integer IntType>
class binomial : public detail::law_parameters<binomial<IntType>, IntType, detail::laws::binomial_law,
                                               detail::support::given, IntType, double> {
 public:
  using distribution_type = binomial_distribution<IntType>;

  binomial() : binomial(IntType(1)) {}
  explicit binomial(IntType t, double p = 0.5)
      : binomial::law_parameters([](auto trials, double q) { return detail::laws::binomial(trials, q); }, t,
                                 p) {}

  [[nodiscard]] IntType t() const noexcept { return this->template value<0>(); }
  [[nodiscard]] double p() const noexcept { return this->template value<1>(); }
  [[nodiscard]] IntType min() const noexcept { return 0; }
  [[nodiscard]] IntType max() const noexcept { return t(); }
};

template <detail::standard_integer IntType>
class geometric : public detail::law_parameters<geometric<IntType>, IntType, detail::laws::geometric_law,
                                                detail::support::from_zero, double> {
 public:
  using distribution_type = geometric_distribution<IntType>;

  geometric() : geometric(0.5) {}
  explicit geometric(double p)
      : geometric::law_parameters([](double q) { return detail::laws::geometric(q, detail::most<IntType>); },
                                  p) {}

  [[nodiscard]] double p() const noexcept { return this->template value<0>(); }
};

template <detail::standard_integer IntType>
class negative_binomial
    : public detail::law_parameters<negative_binomial<IntType>, IntType, detail::laws::negative_binomial_law,
                                    detail::support::from_zero, IntType, double> {
 public:
  using distribution_type = negative_binomial_distribution<IntType>;

  negative_binomial() : negative_binomial(IntType(1)) {}
  explicit negative_binomial(IntType k, double p = 0.5)
      : negative_binomial::law_parameters(
            [](auto successes, double q) {
              return detail::laws::negative_binomial(successes, q, detail::most<IntType>);
            },
            k, p) {}

  [[nodiscard]] IntType k() const noexcept { return this->template value<0>(); }
  [[nodiscard]] double p() const noexcept { return this->template value<1>(); }
};

template <detail::standard_integer IntType>
class poisson : public detail::law_parameters<poisson<IntType>, IntType, detail::laws::poisson_law,
                                              detail::support::from_zero, double> {
 public:
  using distribution_type = poisson_distribution<IntType>;

  poisson() : poisson(1.0) {}
  explicit poisson(double mean)
      : poisson::law_parameters([](double m) { return detail::laws::poisson(m, detail::most<IntType>); },
                                mean) {}

  [[nodiscard]] double mean() const noexcept { return this->template value<0>(); }
};

/// The params class of a law of real parameters `Values` (one or two
/// RealType), made by the library's `make`.
template <class Derived, class Law, detail::support Support, detail::standard_real... Values>
using real_law_parameters =
    detail::law_parameters<Derived, std::common_type_t<Values...>, Law, Support, Values...>;

template <detail::standard_real RealType>
class exponential : public real_law_parameters<exponential<RealType>, detail::laws::exponential_law,
                                               detail::support::from_zero, RealType> {
 public:
  using distribution_type = exponential_distribution<RealType>;

  exponential() : exponential(RealType(1)) {}
  explicit exponential(RealType lambda)
      : exponential::law_parameters(std::is_same_v<RealType, float> ? &detail::laws::exponential_of_floats
                                                                    : &detail::laws::exponential,
                                    lambda) {}

  [[nodiscard]] RealType lambda() const noexcept { return this->template value<0>(); }
};

template <detail::standard_real RealType>
class gamma : public real_law_parameters<gamma<RealType>, detail::laws::gamma_law, detail::support::from_zero,
                                         RealType, RealType> {
 public:
  using distribution_type = gamma_distribution<RealType>;

  gamma() : gamma(RealType(1)) {}
  explicit gamma(RealType alpha, RealType beta = 1)
      : gamma::law_parameters(
            std::is_same_v<RealType, float> ? &detail::laws::gamma_of_floats : &detail::laws::gamma, alpha,
            beta) {}

  [[nodiscard]] RealType alpha() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType beta() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class weibull : public real_law_parameters<weibull<RealType>, detail::laws::weibull_law,
                                           detail::support::from_zero, RealType, RealType> {
 public:
  using distribution_type = weibull_distribution<RealType>;

  weibull() : weibull(RealType(1)) {}
  explicit weibull(RealType a, RealType b = 1) : weibull::law_parameters(&detail::laws::weibull, a, b) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class extreme_value : public real_law_parameters<extreme_value<RealType>, detail::laws::extreme_value_law,
                                                 detail::support::whole_line, RealType, RealType> {
 public:
  using distribution_type = extreme_value_distribution<RealType>;

  extreme_value() : extreme_value(RealType(0)) {}
  explicit extreme_value(RealType a, RealType b = 1)
      : extreme_value::law_parameters(&detail::laws::extreme_value, a, b) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class normal : public real_law_parameters<normal<RealType>, detail::laws::normal_law,
                                          detail::support::whole_line, RealType, RealType> {
 public:
  using distribution_type = normal_distribution<RealType>;

  normal() : normal(RealType(0)) {}
  explicit normal(RealType mean, RealType stddev = 1)
      : normal::law_parameters(&detail::laws::normal, mean, stddev) {}

  [[nodiscard]] RealType mean() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType stddev() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class lognormal : public real_law_parameters<lognormal<RealType>, detail::laws::lognormal_law,
                                             detail::support::from_zero, RealType, RealType> {
 public:
  using distribution_type = lognormal_distribution<RealType>;

  lognormal() : lognormal(RealType(0)) {}
  explicit lognormal(RealType m, RealType s = 1)
      : lognormal::law_parameters(&detail::laws::lognormal, m, s) {}

  [[nodiscard]] RealType m() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType s() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class chi_squared : public real_law_parameters<chi_squared<RealType>, detail::laws::chi_squared_law,
                                               detail::support::from_zero, RealType> {
 public:
  using distribution_type = chi_squared_distribution<RealType>;

  chi_squared() : chi_squared(RealType(1)) {}
  explicit chi_squared(RealType n) : chi_squared::law_parameters(&detail::laws::chi_squared, n) {}

  [[nodiscard]] RealType n() const noexcept { return this->template value<0>(); }
};

template <detail::standard_real RealType>
class cauchy : public real_law_parameters<cauchy<RealType>, detail::laws::cauchy_law,
                                          detail::support::whole_line, RealType, RealType> {
 public:
  using distribution_type = cauchy_distribution<RealType>;

  cauchy() : cauchy(RealType(0)) {}
  explicit cauchy(RealType a, RealType b = 1) : cauchy::law_parameters(&detail::laws::cauchy, a, b) {}

  [[nodiscard]] RealType a() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType b() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class fisher_f : public real_law_parameters<fisher_f<RealType>, detail::laws::fisher_f_law,
                                            detail::support::from_zero, RealType, RealType> {
 public:
  using distribution_type = fisher_f_distribution<RealType>;

  fisher_f() : fisher_f(RealType(1)) {}
  explicit fisher_f(RealType m, RealType n = 1) : fisher_f::law_parameters(&detail::laws::fisher_f, m, n) {}

  [[nodiscard]] RealType m() const noexcept { return this->template value<0>(); }
  [[nodiscard]] RealType n() const noexcept { return this->template value<1>(); }
};

template <detail::standard_real RealType>
class student_t : public real_law_parameters<student_t<RealType>, detail::laws::student_t_law,
                                             detail::support::whole_line, RealType> {
 public:
  using distribution_type = student_t_distribution<RealType>;

  student_t() : student_t(RealType(1)) {}
  explicit student_t(RealType n) : student_t::law_parameters(&detail::laws::student_t, n) {}

  [[nodiscard]] RealType n() const noexcept { return this->template value<0>(); }
};

/// The weights as given, and the table of `tessalvorin::discrete` made of them.
template <detail::standard_integer IntType>
class discrete : public detail::law_parameters<discrete<IntType>, IntType, detail::laws::discrete_law,
                                               detail::support::given, std::vector<double>> {
 public:
  using distribution_type = discrete_distribution<IntType>;

  /// One weight: always 0.
  discrete() : discrete(std::vector<double>{1.0}) {}
  /// The weights [first, last); none is taken as one weight.
  template <std::input_iterator Iterator>
  discrete(Iterator first, Iterator last) : discrete(std::vector<double>(first, last)) {}
  discrete(std::initializer_list<double> weights) : discrete(std::vector<double>(weights)) {}
  /// count weights fw(x_k), x_k the midpoints of count even intervals of
  /// [xmin, xmax] (count 0 taken as 1, the last boundary xmax itself),
  /// computed in the library; fw runs in the caller's arithmetic, so that the
  /// weights are as the caller's compiler and environment compute them.
  template <class UnaryOperation>
  discrete(std::size_t count, double xmin, double xmax, UnaryOperation fw)
      : discrete(weights_at(detail::laws::midpoints(detail::laws::even_boundaries(
                                "tessalvorin::discrete_distribution", count, xmin, xmax)),
                            fw)) {}
  /// Throws constraint_error (range) on a negative, NaN or infinite weight,
  /// weights that sum to 0, or more weights than IntType has values from 0
  /// (and more than 2^32 - 1); std::bad_alloc.
  explicit discrete(std::vector<double> weights)
      : discrete::law_parameters(
            [](std::span<const double> w) { return detail::laws::discrete(w, detail::most<IntType>); },
            weights.empty() ? std::vector<double>{1.0} : std::move(weights)) {}

  /// The probability q_i / Q each index is drawn with (that of the table,
  /// within 2^-52 of the weight's share relative to the largest share),
  /// rounded once to the nearest double.
  [[nodiscard]] std::vector<double> probabilities() const { return this->law().probabilities; }
  [[nodiscard]] IntType min() const noexcept { return 0; }
  [[nodiscard]] IntType max() const noexcept {
    return static_cast<IntType>(this->law().probabilities.size() - 1U);
  }

 private:
  template <class UnaryOperation>
  static std::vector<double> weights_at(const std::vector<double>& xs, UnaryOperation& fw) {
    std::vector<double> weights(xs.size());
    std::transform(xs.begin(), xs.end(), weights.begin(),
                   [&fw](double x) { return static_cast<double>(fw(x)); });
    return weights;
  }
};

/// The two piecewise laws: a density constant on each interval (a weight per
/// interval), or linear on each (a weight per boundary).
enum class piecewise_density { constant, linear };

/// The parameters of both: boundaries b_0 < ... < b_n as given and the
/// weights (one per interval, or per boundary), with the tables of the law.
template <detail::standard_real RealType, piecewise_density Density>
class piecewise
    : public detail::law_parameters<
          piecewise<RealType, Density>, RealType,
          std::conditional_t<Density == piecewise_density::constant, detail::laws::piecewise_constant_law,
                             detail::laws::piecewise_linear_law>,
          detail::support::given, std::vector<RealType>, std::vector<double>> {
  static constexpr bool constant = Density == piecewise_density::constant;
  /// Weights beyond one per interval.
  static constexpr std::size_t extra_weights = constant ? 0 : 1;

 public:
  using distribution_type = std::conditional_t<constant, piecewise_constant_distribution<RealType>,
                                               piecewise_linear_distribution<RealType>>;

  /// Boundaries {0, 1} and weights of 1: uniform on [0, 1).
  piecewise() : piecewise(std::vector<RealType>{0, 1}, std::vector<double>(1U + extra_weights, 1.0)) {}
  /// Boundaries [first_b, last_b) and as many weights from first_w as the
  /// law takes; fewer than two boundaries give the default.
  template <std::input_iterator BoundaryIterator, std::input_iterator WeightIterator>
  piecewise(BoundaryIterator first_b, BoundaryIterator last_b, WeightIterator first_w)
      : piecewise(with_weights_from(std::vector<RealType>(first_b, last_b), first_w)) {}
  /// Weights fw(x) at the midpoint of each interval of `boundaries`
  /// (constant), or at each boundary (linear); fewer than two boundaries give
  /// the default. The points are computed in the library; fw runs in the
  /// caller's arithmetic.
  template <class UnaryOperation>
  piecewise(std::initializer_list<RealType> boundaries, UnaryOperation fw)
      : piecewise(with_weights_of(std::vector<RealType>(boundaries), fw)) {}
  /// count even intervals of [xmin, xmax] (count 0 taken as 1), the
  /// boundaries computed in the library (the last xmax itself) and rounded to
  /// RealType, weights as the list's.
  template <class UnaryOperation>
  piecewise(std::size_t count, RealType xmin, RealType xmax, UnaryOperation fw)
      : piecewise(with_weights_of(detail::as_reals<RealType>(detail::laws::even_boundaries(
                                      place, count, detail::exact_double(xmin), detail::exact_double(xmax))),
                                  fw)) {}
  /// Throws constraint_error (range) unless the boundaries are finite and
  /// increasing (at least two) and the weights (as many as the law takes) are
  /// finite, not negative and give a positive area; std::bad_alloc.
  piecewise(std::vector<RealType> boundaries, std::vector<double> weights)
      : piecewise::law_parameters(&make, std::move(boundaries), std::move(weights)) {}

  [[nodiscard]] std::vector<RealType> intervals() const { return this->template value<0>(); }
  /// constant: the density on each interval, its weight / (sum of weights *
  /// its width); linear: the density at each boundary, its weight / the area
  /// under all the weights.
  [[nodiscard]] std::vector<RealType> densities() const {
    return detail::as_reals<RealType>(this->law().densities);
  }
  [[nodiscard]] RealType min() const noexcept { return this->template value<0>().front(); }
  [[nodiscard]] RealType max() const noexcept { return this->template value<0>().back(); }

 private:
  static constexpr std::string_view place = constant ? "tessalvorin::piecewise_constant_distribution"
                                                     : "tessalvorin::piecewise_linear_distribution";

  static auto make(std::span<const double> boundaries, std::span<const double> weights) {
    if constexpr (constant) {
      return detail::laws::piecewise_constant(boundaries, weights);
    } else {
      return detail::laws::piecewise_linear(boundaries, weights);
    }
  }
  template <class WeightIterator>
  static piecewise with_weights_from(std::vector<RealType> boundaries, WeightIterator first_w) {
    if (boundaries.size() < 2) {
      return piecewise();
    }
    std::vector<double> weights;
    const std::size_t count = boundaries.size() - 1U + extra_weights;
    weights.reserve(count);
    for (std::size_t i = 0; i < count; ++i, ++first_w) {
      weights.push_back(static_cast<double>(*first_w));
    }
    return piecewise(std::move(boundaries), std::move(weights));
  }
  /// The weights fw(x) at the law's points, computed in the library.
  template <class UnaryOperation>
  static piecewise with_weights_of(std::vector<RealType> boundaries, UnaryOperation& fw) {
    if (boundaries.size() < 2) {
      return piecewise();
    }
    std::vector<double> points = detail::as_doubles(boundaries);
    if constexpr (constant) {
      points = detail::laws::midpoints(points);
    }
    std::vector<double> weights(points.size());
    std::transform(points.begin(), points.end(), weights.begin(),
                   [&fw](double x) { return static_cast<double>(fw(static_cast<RealType>(x))); });
    return piecewise(std::move(boundaries), std::move(weights));
  }
};

template <detail::standard_real RealType>
using piecewise_constant = piecewise<RealType, piecewise_density::constant>;
template <detail::standard_real RealType>
using piecewise_linear = piecewise<RealType, piecewise_density::linear>;

}  // namespace params

/// Integers uniform on [a, b], a <= b: the offset from a is uniform_below(g, b - a + 1) below 2^32 - 1
/// values, one word for 2^32 values, uniform_below_64 beyond, two words a * 2^32 + b for 2^64 values.
template <detail::standard_integer IntType>
class uniform_int_distribution : public detail::distribution<params::uniform_int<IntType>> {
 public:
  using uniform_int_distribution::distribution::distribution;
  using params::uniform_int<IntType>::a;
  using params::uniform_int<IntType>::b;
};

/// Reals uniform on [a, b), a < b both finite: uniform_real(g, a, b).
template <detail::standard_real RealType>
class uniform_real_distribution : public detail::distribution<params::uniform_real<RealType>> {
 public:
  using uniform_real_distribution::distribution::distribution;
  using params::uniform_real<RealType>::a;
  using params::uniform_real<RealType>::b;
};

/// true with probability p, 0 <= p <= 1: bernoulli(g, p).
class bernoulli_distribution : public detail::distribution<params::bernoulli> {
 public:
  using distribution::distribution;
  using params::bernoulli::p;
};

/// Successes in t trials of probability p (t >= 0, at most 2^53; 0 <= p <= 1): inversion for
/// t min(p, 1 - p) < 10, Hoermann's BTRD beyond.
template <detail::standard_integer IntType>
class binomial_distribution : public detail::distribution<params::binomial<IntType>> {
 public:
  using binomial_distribution::distribution::distribution;
  using params::binomial<IntType>::t;
  using params::binomial<IntType>::p;
};

/// Failures before the first success of probability p, 0 < p <= 1: floor(exponential(g) / -ln(1 - p)).
template <detail::standard_integer IntType>
class geometric_distribution : public detail::distribution<params::geometric<IntType>> {
 public:
  using geometric_distribution::distribution::distribution;
  using params::geometric<IntType>::p;
};

/// Failures before the k-th success of probability p (k > 0, 0 < p <= 1): poisson(gamma(k, (1 - p) / p)).
template <detail::standard_integer IntType>
class negative_binomial_distribution : public detail::distribution<params::negative_binomial<IntType>> {
 public:
  using negative_binomial_distribution::distribution::distribution;
  using params::negative_binomial<IntType>::k;
  using params::negative_binomial<IntType>::p;
};

/// Poisson counts of the given mean, 0 < mean <= 2^44: poisson(g, mean).
template <detail::standard_integer IntType>
class poisson_distribution : public detail::distribution<params::poisson<IntType>> {
 public:
  using poisson_distribution::distribution::distribution;
  using params::poisson<IntType>::mean;
};

/// Exponential of rate lambda > 0 (at least 2^-1000; for float 2^-128, so that
/// most values are finite floats): exponential(g, lambda).
template <detail::standard_real RealType>
class exponential_distribution : public detail::distribution<params::exponential<RealType>> {
 public:
  using exponential_distribution::distribution::distribution;
  using params::exponential<RealType>::lambda;
};

/// Gamma of shape alpha > 0 and scale beta > 0, max(alpha, 1) beta at most 2^1014
/// (for float the largest float, so that most values are finite floats): gamma(g, alpha, beta).
template <detail::standard_real RealType>
class gamma_distribution : public detail::distribution<params::gamma<RealType>> {
 public:
  using gamma_distribution::distribution::distribution;
  using params::gamma<RealType>::alpha;
  using params::gamma<RealType>::beta;
};

/// Weibull of shape a > 0 and scale b > 0: b e^(ln(E) / a), E = exponential(g);
/// +inf where that overflows (max() is +inf).
template <detail::standard_real RealType>
class weibull_distribution : public detail::distribution<params::weibull<RealType>> {
 public:
  using weibull_distribution::distribution::distribution;
  using params::weibull<RealType>::a;
  using params::weibull<RealType>::b;
};

/// Gumbel of location a and scale b > 0: a - b ln(E), E = exponential(g) > 0; ±inf
/// where that overflows (min() and max() are -inf and +inf).
template <detail::standard_real RealType>
class extreme_value_distribution : public detail::distribution<params::extreme_value<RealType>> {
 public:
  using extreme_value_distribution::distribution::distribution;
  using params::extreme_value<RealType>::a;
  using params::extreme_value<RealType>::b;
};

/// Normal of the given mean and stddev > 0: normal(g, mean, stddev).
template <detail::standard_real RealType>
class normal_distribution : public detail::distribution<params::normal<RealType>> {
 public:
  using normal_distribution::distribution::distribution;
  using params::normal<RealType>::mean;
  using params::normal<RealType>::stddev;
};

/// e^x for x normal of mean m and stddev s > 0: e^normal(g, m, s); +inf where
/// that overflows (max() is +inf).
template <detail::standard_real RealType>
class lognormal_distribution : public detail::distribution<params::lognormal<RealType>> {
 public:
  using lognormal_distribution::distribution::distribution;
  using params::lognormal<RealType>::m;
  using params::lognormal<RealType>::s;
};

/// Chi-squared of n > 0 degrees of freedom: gamma(g, n / 2, 2).
template <detail::standard_real RealType>
class chi_squared_distribution : public detail::distribution<params::chi_squared<RealType>> {
 public:
  using chi_squared_distribution::distribution::distribution;
  using params::chi_squared<RealType>::n;
};

/// Cauchy of location a and scale b > 0: a + b (z1 / z2), two normals, z2 != 0; ±inf
/// where that overflows (min() and max() are -inf and +inf).
template <detail::standard_real RealType>
class cauchy_distribution : public detail::distribution<params::cauchy<RealType>> {
 public:
  using cauchy_distribution::distribution::distribution;
  using params::cauchy<RealType>::a;
  using params::cauchy<RealType>::b;
};

/// Fisher's F of m > 0 and n > 0 degrees of freedom (at most 2^1014): (x / m) / (y / n), x
/// and y chi-squared, in logarithms where y / n underflows; +inf where it overflows (max()
/// is +inf).
template <detail::standard_real RealType>
class fisher_f_distribution : public detail::distribution<params::fisher_f<RealType>> {
 public:
  using fisher_f_distribution::distribution::distribution;
  using params::fisher_f<RealType>::m;
  using params::fisher_f<RealType>::n;
};

/// Student's t of n > 0 degrees of freedom (at most 2^1014): z / sqrt(y / n), z normal, y
/// chi-squared of n, in logarithms where y / n underflows; ±inf where it overflows (min()
/// and max() are -inf and +inf).
template <detail::standard_real RealType>
class student_t_distribution : public detail::distribution<params::student_t<RealType>> {
 public:
  using student_t_distribution::distribution::distribution;
  using params::student_t<RealType>::n;
};

/// Indices 0 .. n-1 drawn with probabilities proportional to weights, by the
/// table of `tessalvorin::discrete`.
template <detail::standard_integer IntType>
class discrete_distribution : public detail::distribution<params::discrete<IntType>> {
 public:
  using discrete_distribution::distribution::distribution;
  using params::discrete<IntType>::probabilities;
};

/// Reals with a density constant on each of the intervals [b_k, b_k+1): an
/// interval by the table of its weights, then uniform_real over it.
template <detail::standard_real RealType>
class piecewise_constant_distribution : public detail::distribution<params::piecewise_constant<RealType>> {
 public:
  using piecewise_constant_distribution::distribution::distribution;
  using params::piecewise_constant<RealType>::intervals;
  using params::piecewise_constant<RealType>::densities;
};

/// Reals with a density linear on each interval [b_k, b_k+1], from the weight
/// at b_k to that at b_k+1: an interval by the table of its areas, then a
/// point of its linear density by inversion.
template <detail::standard_real RealType>
class piecewise_linear_distribution : public detail::distribution<params::piecewise_linear<RealType>> {
 public:
  using piecewise_linear_distribution::distribution::distribution;
  using params::piecewise_linear<RealType>::intervals;
  using params::piecewise_linear<RealType>::densities;
};

namespace detail {
/// A range generate_random fills in bulk from `G` by `D`: contiguous and sized,
/// of exactly D's result type, from the library's generator or engine, by one
/// of the twenty distributions above.
template <class R, class G, class D>
concept filled_by_distribution = std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
    (std::same_as<std::remove_cvref_t<G>, generator> ||
     std::same_as<std::remove_cvref_t<G>, engine>)&&requires(generator& g, std::remove_cvref_t<D>& d,
                                                             std::span<std::ranges::range_value_t<R>> out) {
  fill_values(g, d, out);
};

[[nodiscard]] inline generator& generator_of(generator& g) noexcept { return g; }
[[nodiscard]] inline generator& generator_of(engine& e) noexcept { return e.base(); }
}  // namespace detail

/// Writes `d(g)` to each element of `r` in order, as C++26's
/// std::ranges::generate_random(r, g, d) does, and returns the end of `r`:
/// exactly the values, and `g` left exactly as, a loop of `d(g)` gives them.
/// Where `d` is one of the twenty distributions above, `g` the library's
/// generator or engine and `r` contiguous (a std::span, a std::vector, an
/// array) of d's result type, they are drawn in bulk (docs/random.md: runs of
/// values from the block, for uniform_int, uniform_real<double>, bernoulli,
/// exponential<double> and normal<double>); otherwise by that loop, from any
/// generator. Throws what `d(g)` throws, with the elements before that draw
/// written and `g` as it leaves it; what the elements from it on hold is then
/// unspecified.
///
///   std::vector<double> heights(1000);
///   tessalvorin::generate_random(heights, g, tessalvorin::normal_distribution<double>(170.0, 8.0));
template <class R, class G, class D>
requires std::ranges::output_range<R, std::invoke_result_t<D&, G&>> && std::invocable<D&, G&> &&
    uniform_random_bit_generator<std::remove_cvref_t<G>> && std::is_arithmetic_v<std::invoke_result_t<D&, G&>>
        std::ranges::borrowed_iterator_t<R> generate_random(R&& r, G&& g, D&& d) {
  if constexpr (detail::filled_by_distribution<R, G, D>) {
    const std::span<std::ranges::range_value_t<R>> out(std::ranges::data(r), std::ranges::size(r));
    fill_values(detail::generator_of(g), d, out);
    return std::ranges::begin(r) + std::ranges::ssize(r);
  } else {
    auto first = std::ranges::begin(r);
    for (const auto last = std::ranges::end(r); first != last; ++first) {
      *first = d(g);
    }
    return first;
  }
}

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
