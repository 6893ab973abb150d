// SPDX-License-Identifier: MIT
#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/elementary.hpp"
#include "distributions/law_support.hpp"
#include "distributions/uniform_real.hpp"
#include "distributions/ziggurat_samplers.hpp"
#include "platform/config.hpp"

#include <cmath>
#include <optional>
#include <string_view>

namespace tessalvorin::detail::laws {

namespace {

// The double value of `draw`, and its float rounded once (law_support.hpp),
// both after the never-seeded check naming `place`.
template <class Draw>
double as_double(generator& g, std::string_view place, Draw draw) {
  // The check stays outside the environment wrapper, so an undrawable generator is refused before
  // any setup and before the draw runs.
  detail::require_drawable(g.state, place);
  return detail::in_assumed_environment(draw);
}

template <class Draw>
float as_float(generator& g, std::string_view place, Draw draw) {
  detail::require_drawable(g.state, place);
  // Draw and rounding share one environment here, whereas free_as_float below leaves the
  // environment to the free function and the rounding helper.
  return detail::in_assumed_environment([&] { return detail::rounded_once(g, place, draw); });
}

// For a free function's value: only the rounding is this file's.
template <class Draw>
float free_as_float(generator& g, std::string_view place, Draw draw) {
  detail::require_drawable(g.state, place);
  return detail::rounded_free_value(g, place, draw);
}

// The limits the free functions set so that every value is finite, checked
// here first so that a distribution's refusal names it.
constexpr int mean_limit_exponent = 1023;
// Sixteen times below the mean's limit: with |z| at most 16, stddev z stays below 2^1019 * 2^4 =
// 2^1023, and adding a mean below 2^1023 still gives less than 2^1024, where doubles overflow.
constexpr int stddev_limit_exponent = 1019;
// An exponential e divided by 2^-1000 is e 2^1000, finite for every e below 2^24.
constexpr double least_rate = 0x1p-1000;
// Leaves a factor of 2^10 below 2^1024. A gamma(n / 2, 2) has mean n, so at the largest n a value
// can still reach nearly 1024 times its mean.
constexpr double largest_gamma_scale = 0x1p1014;

// Shared by normal and lognormal, which pass their own parameter names for the messages. The
// general checks come first, so the magnitude tests below only decide how large an otherwise
// acceptable number may be.
void require_normal_limits(std::string_view place, std::string_view mean_name, double mean,
                           std::string_view stddev_name, double stddev) {
  detail::require_finite(place, mean_name, mean);
  detail::require_positive(place, stddev_name, stddev);
  // The bound is strict: a mean of exactly 2^1023, of either sign, is refused.
  if (!detail::magnitude_below_power_of_two(mean, mean_limit_exponent)) {
    detail::refuse(place, {mean_name, " ", number_text(mean),
                           " is not below 2^1023 in magnitude, the largest that keeps every value finite"});
  }
  if (!detail::magnitude_below_power_of_two(stddev, stddev_limit_exponent)) {
    detail::refuse(place, {stddev_name, " ", number_text(stddev),
                           " is not below 2^1019, the largest that keeps every value finite"});
  }
}

// Degrees of freedom n > 0 for gamma(n / 2, 2): n at most 2^1014.
void require_degrees(std::string_view place, std::string_view name, double n) {
  // Zero and negative degrees are refused here, under the caller's parameter name, before the
  // upper limit is looked at.
  detail::require_positive(place, name, n);
  // With the limit as the first operand, n = 2^1014 itself is accepted and the next double above
  // it is refused.
  if (detail::below(largest_gamma_scale, n)) {
    detail::refuse(
        place, {name, " ", number_text(n), " is above 2^1014, the largest that keeps every value finite"});
  }
}

}  // namespace

// Uniform -------------------------------------------------------------------

uniform_real_law uniform_real(double a, double b) {
  constexpr const char* place = "tessalvorin::uniform_real_distribution";
  detail::require_finite(place, "a", a);
  detail::require_finite(place, "b", b);
  // Equal bounds are refused too: draws lie in [a, b), which is empty for a = b, and a draw loop
  // waiting for x < b would not end.
  if (!detail::below(a, b)) {
    detail::refuse(place, {"b ", number_text(b), " is not above a ", number_text(a)});
  }
  return {a, b};
}

namespace {
// At namespace scope because it is also a template argument of generator_words, which an automatic
// local constant could not be.
constexpr std::string_view uniform_real_draw = "tessalvorin::uniform_real_distribution::operator()";
}  // namespace

namespace {

// uniform_real_distribution<double> beyond its usual draw: in the assumed
// environment, where uniform_real's arithmetic gives its values.
TESSALVORIN_NOINLINE double uniform_real_in_assumed_environment(generator& g, double a, double b) {
  constexpr std::string_view place = uniform_real_draw;
  detail::require_drawable(g.state, place);
  // Two finite bounds can have an infinite difference: a = -1.5e308 and b = 1.5e308 are 3e308
  // apart, above the largest double of about 1.8e308. The law accepts such bounds, so the free
  // function takes them at each draw.
  if (!detail::width_is_finite(a, b)) [[unlikely]] {
    return tessalvorin::uniform_real(g, a, b);
  }
  // uniform_real's arithmetic where b - a cannot overflow, in the assumed
  // environment, where it gives uniform_real's values.
  return detail::in_assumed_environment([&] {
    // Subtracted inside the lambda, so that the width too is rounded in the assumed environment
    // and not in the caller's.
    const double width = b - a;
    detail::generator_words<uniform_real_draw> words(g);
    detail::rejection_count rejections(place);
    for (;;) {
      const double x = a + width * detail::unit(words);
      // Rounding can lift x to b even where the unit is below 1. For a = 1 and b = 1 + 2^-52, a
      // unit of 0.75 gives 1 + 0.75 * 2^-52, which rounds to b. Without the test the open end
      // would be returned.
      if (x < b) {
        return x;
      }
      rejections.rejected(g.state);
    }
  });
}

}  // namespace

double sample(generator& g, const uniform_real_law& law) {
  // Bounds that fail the test go straight out of line. The same out-of-line function is the
  // template argument below, so both routes end in one arithmetic.
  if (!detail::plain_bounds(law.a, law.b)) [[unlikely]] {
    return uniform_real_in_assumed_environment(g, law.a, law.b);
  }
  return detail::uniform_real_value<uniform_real_in_assumed_environment, detail::rounding::to_nearest_only>(
      g, law.a, law.b);
}

namespace {

// Sets the rounding itself, because one way to get here is a caller running in another rounding
// mode. It also makes the check for an undrawable generator, which sample_float leaves to it.
TESSALVORIN_NOINLINE float uniform_float_from_next_words(generator& g, const uniform_real_law& law) {
  detail::require_drawable(g.state, uniform_real_draw);
  return detail::in_nearest_rounding(
      [&] { return detail::uniform_float<uniform_real_draw>(g, law.a, law.b); });
}

}  // namespace

float sample_float(generator& g, const uniform_real_law& law) {
  // uniform_float's first attempt, without a frame: everything else (another
  // rounding, the block's end, a rejection) from the next words.
  detail::word_pair pair;
  // The rounding test must come first: in another rounding mode no pair is taken, and the slow
  // path starts from the words this call would have used. With the order reversed a pair would be
  // lost.
  if (detail::rounds_to_nearest() && detail::take_pair_in_block(g.state, pair)) [[likely]] {
    const float x = detail::rounded_to_float(law.a + (law.b - law.a) * detail::unit_of(pair));
    // The end is compared as a float. For b = 0.7 it is about 0.69999999, below the double, so an
    // x rounded onto it would pass a test against law.b and yet equal the bound as a float caller
    // sees it.
    const float end = detail::rounded_to_float(law.b);
    if (detail::below(x, end)) [[likely]] {
      return x;
    }
  }
  // After a rejected x its pair is already spent, so the draw goes on with the words after it, as
  // a loop would.
  return uniform_float_from_next_words(g, law);
}

// Exponential, gamma, normal: the free functions ----------------------------

exponential_law exponential(double lambda) {
  constexpr const char* place = "tessalvorin::exponential_distribution";
  detail::require_positive(place, "lambda", lambda);
  // A lambda of exactly 2^-1000 is accepted.
  if (detail::below(lambda, least_rate)) {
    detail::refuse(place, {"lambda ", number_text(lambda),
                           " is below 2^-1000, the least that keeps every value finite"});
  }
  return {lambda};
}

double sample(generator& g, const exponential_law& law) {
  // Checked here as well, so that the refusal names the distribution's operator and not the free
  // function called next.
  detail::require_drawable(g.state, "tessalvorin::exponential_distribution::operator()");
  return tessalvorin::exponential(g, law.lambda);
}

namespace {

constexpr std::string_view exponential_draw = "tessalvorin::exponential_distribution::operator()";

float exponential_float_from_next_words(generator& g, const exponential_law& law) {
  // A complete new draw: nothing of a point the caller has already taken is used again.
  return free_as_float(g, exponential_draw, [&] { return tessalvorin::exponential(g, law.lambda); });
}

// The float of exponential(g, lambda)'s value for the ziggurat's e: e / lambda
// as that function divides it, rounded once, and drawn again from the next
// words where the float is infinite.
TESSALVORIN_NOINLINE float exponential_float_of(generator& g, const exponential_law& law, double e) {
  const double x = detail::quotient_keeping_subnormals(e, law.lambda);
  const float f = detail::rounded_to_float(x);
  // Only a finite double that overflows float is drawn again. With lambda = 1e-39 and e = 2, x is
  // 2e39, beyond float's largest of about 3.4e38. A double that is infinite itself is returned as
  // it rounds.
  if (detail::finite(f) || !detail::finite(x)) {
    return f;
  }
  return exponential_float_from_next_words(g, law);
}

// As exponential_float_of, for the point of words a and b outside its box.
TESSALVORIN_NOINLINE float exponential_float_beyond_box(generator& g, const exponential_law& law,
                                                        std::uint32_t a, std::uint32_t b) {
  // Words a and b were already taken by the caller and are passed in as the point to resolve; this
  // object supplies only the words needed after them.
  detail::generator_words<exponential_draw> words(g);
  return exponential_float_of(g, law, detail::exponential_beyond_box(words, a, b));
}

}  // namespace

float sample_float(generator& g, const exponential_law& law) {
  // A point inside its box, without a frame; everything else out of line.
  detail::word_pair pair;
  // No pair is available on this path, so the whole draw is left to the free function.
  if (!detail::take_pair_in_block(g.state, pair)) [[unlikely]] {
    return exponential_float_from_next_words(g, law);
  }
  double e = 0.0;
  // e counts only when the test succeeds; otherwise the same two words go on to the slower
  // function, so the point is resolved and not replaced.
  if (!detail::exponential_box(pair.first, pair.second, e)) [[unlikely]] {
    return exponential_float_beyond_box(g, law, pair.first, pair.second);
  }
  const double x = e / law.lambda;
  const auto f = static_cast<float>(x);
  // Both widths are tested because a normal double can still be too small for a normal float: e =
  // 1 and lambda = 1e39 give 1e-39, a subnormal float. Such a result is not returned from here.
  if (!detail::zero_or_subnormal(x) && detail::normal_float(f)) [[likely]] {
    return f;
  }
  // Passes e and not x: the quotient is formed again with subnormals kept, and no further words
  // are taken unless the float overflows.
  return exponential_float_of(g, law, e);
}

gamma_law gamma(double alpha, double beta) {
  constexpr const char* place = "tessalvorin::gamma_distribution";
  detail::require_positive(place, "alpha", alpha);
  detail::require_positive(place, "beta", beta);
  const bool too_large = detail::in_assumed_environment([&] {
    // Below 1 alpha does not relax the limit on beta: alpha = 0.25 with beta = 2^1015 is refused,
    // although their product is only 2^1013.
    const double at_least_one = alpha < 1.0 ? 1.0 : alpha;
    // The test max(alpha, 1) beta > 2^1014 with both sides scaled by 2^-600, since 2^1014 * 2^-600
    // = 2^414. The first factor is at least 1, so scaling it is exact. If the product still
    // overflows, infinity compares above the limit and is refused.
    return (at_least_one * 0x1p-600) * beta > 0x1p414;
  });
  if (too_large) {
    detail::refuse(place, {"alpha ", number_text(alpha), " and beta ", number_text(beta),
                           " can give an infinite value: max(alpha, 1) beta must not exceed 2^1014"});
  }
  return {alpha, beta};
}

double sample(generator& g, const gamma_law& law) {
  detail::require_drawable(g.state, "tessalvorin::gamma_distribution::operator()");
  return tessalvorin::gamma(g, law.alpha, law.beta);
}

float sample_float(generator& g, const gamma_law& law) {
  return free_as_float(g, "tessalvorin::gamma_distribution::operator()",
                       [&] { return tessalvorin::gamma(g, law.alpha, law.beta); });
}

normal_law normal(double mean, double stddev) {
  require_normal_limits("tessalvorin::normal_distribution", "mean", mean, "stddev", stddev);
  return {mean, stddev};
}

double sample(generator& g, const normal_law& law) {
  detail::require_drawable(g.state, "tessalvorin::normal_distribution::operator()");
  return tessalvorin::normal(g, law.mean, law.stddev);
}

float sample_float(generator& g, const normal_law& law) {
  return free_as_float(g, "tessalvorin::normal_distribution::operator()",
                       [&] { return tessalvorin::normal(g, law.mean, law.stddev); });
}

// Weibull and extreme value, from the exponential ziggurat ------------------

weibull_law weibull(double a, double b) {
  detail::require_positive("tessalvorin::weibull_distribution", "a", a);
  detail::require_positive("tessalvorin::weibull_distribution", "b", b);
  // The law keeps 1 / a and not a, so the division is done once and each draw only raises to that
  // power. It is rounded in the assumed environment, as the draws are.
  return detail::in_assumed_environment([&] { return weibull_law{1.0 / a, b}; });
}

namespace {

// b e^(ln(E) (1/a)); E = 0 gives 0.
constexpr std::string_view weibull_draw = "tessalvorin::weibull_distribution::operator()";

double weibull_value(generator& g, const weibull_law& law) {
  detail::generator_words<weibull_draw> words(g);
  // If E is a unit exponential, b E^(1/a) has the Weibull law of shape a and scale b. For a = 2, b
  // = 3 and E = 4 the value is 3 * 4^0.5 = 6.
  return law.b * detail::natural_power(detail::exponential_from(words), law.inverse_a);
}

constexpr std::string_view extreme_value_draw = "tessalvorin::extreme_value_distribution::operator()";

// a - b ln(E), E > 0 (E = 0 draws again).
double extreme_value_value(generator& g, const extreme_value_law& law) {
  detail::generator_words<extreme_value_draw> words(g);
  detail::rejection_count rejections(extreme_value_draw);
  for (;;) {
    const double e = detail::exponential_from(words);
    // ln(0) is minus infinity and would make the value infinite, so E = 0 is dropped. For E = 1
    // the logarithm is 0 and the value is a itself.
    if (e > 0.0) {
      return law.a - law.b * detail::natural_log(e);
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

double sample(generator& g, const weibull_law& law) {
  // This law has no free function behind it, so the formula is evaluated here and as_double
  // supplies both the check and the environment.
  return as_double(g, weibull_draw, [&] { return weibull_value(g, law); });
}

float sample_float(generator& g, const weibull_law& law) {
  return as_float(g, weibull_draw, [&] { return weibull_value(g, law); });
}

extreme_value_law extreme_value(double a, double b) {
  detail::require_finite("tessalvorin::extreme_value_distribution", "a", a);
  detail::require_positive("tessalvorin::extreme_value_distribution", "b", b);
  return {a, b};
}

double sample(generator& g, const extreme_value_law& law) {
  return as_double(g, extreme_value_draw, [&] { return extreme_value_value(g, law); });
}

float sample_float(generator& g, const extreme_value_law& law) {
  return as_float(g, extreme_value_draw, [&] { return extreme_value_value(g, law); });
}

// Lognormal and chi-squared -------------------------------------------------

lognormal_law lognormal(double m, double s) {
  // The limits bear on the normal value, before sample raises e to it.
  require_normal_limits("tessalvorin::lognormal_distribution", "m", m, "s", s);
  return {m, s};
}

double sample(generator& g, const lognormal_law& law) {
  // The exponential is taken inside the lambda, so it too runs in the assumed environment. A
  // normal value of 0 gives 1.
  return as_double(g, "tessalvorin::lognormal_distribution::operator()",
                   [&] { return detail::natural_exp(tessalvorin::normal(g, law.m, law.s)); });
}

float sample_float(generator& g, const lognormal_law& law) {
  return as_float(g, "tessalvorin::lognormal_distribution::operator()",
                  [&] { return detail::natural_exp(tessalvorin::normal(g, law.m, law.s)); });
}

chi_squared_law chi_squared(double n) {
  require_degrees("tessalvorin::chi_squared_distribution", "n", n);
  // Chi-squared with n degrees of freedom is gamma(n / 2, 2), so only the shape is stored: n = 10
  // gives gamma(5, 2), whose mean is again 10.
  return detail::in_assumed_environment([n] { return chi_squared_law{n * 0.5}; });
}

double sample(generator& g, const chi_squared_law& law) {
  detail::require_drawable(g.state, "tessalvorin::chi_squared_distribution::operator()");
  return tessalvorin::gamma(g, law.half_n, 2.0);
}

float sample_float(generator& g, const chi_squared_law& law) {
  return free_as_float(g, "tessalvorin::chi_squared_distribution::operator()",
                       [&] { return tessalvorin::gamma(g, law.half_n, 2.0); });
}

// Cauchy, Fisher's F, Student's t: ratios -----------------------------------

namespace {

constexpr std::string_view cauchy_draw = "tessalvorin::cauchy_distribution::operator()";
constexpr std::string_view fisher_f_draw = "tessalvorin::fisher_f_distribution::operator()";
constexpr std::string_view student_t_draw = "tessalvorin::student_t_distribution::operator()";

// a + b (z1 / z2), drawn again while z2 is 0.
double cauchy_value(generator& g, const cauchy_law& law) {
  detail::generator_words<cauchy_draw> words(g);
  detail::rejection_count rejections(cauchy_draw);
  for (;;) {
    // z1 and z2 are drawn in separate statements to fix which comes first. Inside one expression
    // the order of the two calls would be left to the compiler, and the same seed could give
    // another value.
    const double z1 = detail::normal_from(words);
    const double z2 = detail::normal_from(words);
    // Excludes zero of either sign, and a NaN as well, since both comparisons are false for it.
    if (z2 < 0.0 || z2 > 0.0) {
      return law.a + law.b * (z1 / z2);
    }
    rejections.rejected(g.state);
  }
}

// (x / m) / (y / n), x = gamma(m/2, 2), y = gamma(n/2, 2), drawn again while y is 0.
double fisher_f_value(generator& g, const fisher_f_law& law) {
  detail::rejection_count rejections(fisher_f_draw);
  for (;;) {
    // x before y, in separate statements, for the same reason as in cauchy_value. No words object
    // is needed, because each gamma call draws from the generator itself.
    const double x = tessalvorin::gamma(g, law.half_m, 2.0);
    const double y = tessalvorin::gamma(g, law.half_n, 2.0);
    if (y > 0.0) {
      // Each gamma value is divided by its own degrees of freedom, which brings its mean to 1.
      // With x = 6, m = 3, y = 5 and n = 5 the value is 2 / 1 = 2.
      return (x / law.m) / (y / law.n);
    }
    // The whole pair is given up, so x is drawn again along with y.
    rejections.rejected(g.state);
  }
}

// z / sqrt(y / n), z normal, y = gamma(n/2, 2), drawn again while y / n is 0.
double student_t_value(generator& g, const student_t_law& law) {
  detail::rejection_count rejections(student_t_draw);
  // The words object and the gamma calls take turns on one generator. This needs the generator's
  // position to be current after each normal_from, or gamma would start from the wrong word.
  detail::generator_words<student_t_draw> words(g);
  for (;;) {
    const double z = detail::normal_from(words);
    // Divided before the test, because the division can itself reach 0: a gamma value of 2^-1074
    // over n = 4 rounds to 0, and z would then be divided by sqrt(0).
    const double y = tessalvorin::gamma(g, law.half_n, 2.0) / law.n;
    if (y > 0.0) {
      // With z = 1.5 and y = 2.25 the value is 1.5 / 1.5 = 1.
      return z / std::sqrt(y);
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

cauchy_law cauchy(double a, double b) {
  detail::require_finite("tessalvorin::cauchy_distribution", "a", a);
  detail::require_positive("tessalvorin::cauchy_distribution", "b", b);
  return {a, b};
}

double sample(generator& g, const cauchy_law& law) {
  return as_double(g, cauchy_draw, [&] { return cauchy_value(g, law); });
}

float sample_float(generator& g, const cauchy_law& law) {
  return as_float(g, cauchy_draw, [&] { return cauchy_value(g, law); });
}

fisher_f_law fisher_f(double m, double n) {
  // m is checked first, so when both are bad the refusal names m.
  require_degrees("tessalvorin::fisher_f_distribution", "m", m);
  require_degrees("tessalvorin::fisher_f_distribution", "n", n);
  // The halves are the gamma shapes, while m and n stay in the law as the divisors of the ratio.
  // The values are given by position, so their order must match the law's fields.
  return detail::in_assumed_environment([m, n] { return fisher_f_law{m, n, m * 0.5, n * 0.5}; });
}

double sample(generator& g, const fisher_f_law& law) {
  return as_double(g, fisher_f_draw, [&] { return fisher_f_value(g, law); });
}

float sample_float(generator& g, const fisher_f_law& law) {
  return as_float(g, fisher_f_draw, [&] { return fisher_f_value(g, law); });
}

student_t_law student_t(double n) {
  require_degrees("tessalvorin::student_t_distribution", "n", n);
  // n is kept beside its half: the half is the shape of the gamma draw, n the divisor under the
  // root.
  return detail::in_assumed_environment([n] { return student_t_law{n, n * 0.5}; });
}

double sample(generator& g, const student_t_law& law) {
  return as_double(g, student_t_draw, [&] { return student_t_value(g, law); });
}

float sample_float(generator& g, const student_t_law& law) {
  // Uses the same value function as the double overload, so a change to student_t_value changes
  // both.
  return as_float(g, student_t_draw, [&] { return student_t_value(g, law); });
}

}  // namespace tessalvorin::detail::laws
