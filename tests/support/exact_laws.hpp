// SPDX-License-Identifier: MIT
#pragma once

// The exact laws the statistical suites hold the distributions to, computed
// with the C library's functions (only these tests use them, never the
// library's values).

#include <cmath>

namespace tessalvorin::testing {

// The series' and continued fractions' limits: terms at most, the relative
// step at which they stop, and the least magnitude Lentz's method lets a
// denominator take.
inline constexpr int most_terms = 100000;
inline constexpr double precision = 1e-16;
inline constexpr double tiny = 1e-300;

// x, or `tiny` where x is nearer zero: Lentz's guard against a zero denominator.
inline double away_from_zero(double x) { return std::fabs(x) < tiny ? tiny : x; }

// A continued fraction by Lentz's method: its value `h` so far, and the two
// ratios it carries from term to term.
struct lentz_fraction {
  double c;
  double d;
  double h;

  // Takes the term of partial numerator a and denominator b into h; returns
  // the factor it took, whose distance from 1 tells when to stop.
  double take(double a, double b) {
    d = 1.0 / away_from_zero(b + a * d);
    c = away_from_zero(b + a / c);
    const double step = d * c;
    h *= step;
    return step;
  }
};

// The regularised lower incomplete gamma function P(a, x): its series below
// a + 1, its continued fraction (Lentz) above.
inline double lower_gamma_ratio(double a, double x) {
  if (x <= 0.0) {
    return 0.0;
  }
  const double log_prefix = a * std::log(x) - x - std::lgamma(a);
  if (x < a + 1.0) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < most_terms && std::fabs(term) > std::fabs(sum) * precision; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * std::exp(log_prefix);
  }
  double b = x + 1.0 - a;
  lentz_fraction fraction{1.0 / tiny, 1.0 / b, 1.0 / b};
  for (int n = 1; n < most_terms; ++n) {
    b += 2.0;
    if (std::fabs(fraction.take(-n * (n - a), b) - 1.0) < precision) {
      break;
    }
  }
  return 1.0 - std::exp(log_prefix) * fraction.h;
}

// The continued fraction of the incomplete beta function (Lentz).
inline double beta_fraction(double a, double b, double x) {
  const double first = 1.0 / away_from_zero(1.0 - (a + b) * x / (a + 1.0));
  lentz_fraction fraction{1.0, first, first};
  for (int m = 1; m < most_terms; ++m) {
    const double m2 = 2.0 * m;
    fraction.take(m * (b - m) * x / ((a + m2 - 1.0) * (a + m2)), 1.0);
    if (std::fabs(fraction.take(-(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0)), 1.0) - 1.0) <
        precision) {
      break;
    }
  }
  return fraction.h;
}

// The regularised incomplete beta function I_x(a, b).
inline double beta_ratio(double a, double b, double x) {
  if (x <= 0.0) {
    return 0.0;
  }
  if (x >= 1.0) {
    return 1.0;
  }
  const double log_prefix =
      std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x);
  if (x < (a + 1.0) / (a + b + 2.0)) {
    return std::exp(log_prefix) * beta_fraction(a, b, x) / a;
  }
  return 1.0 - std::exp(log_prefix) * beta_fraction(b, a, 1.0 - x) / b;
}

}  // namespace tessalvorin::testing
