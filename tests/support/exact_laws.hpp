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
  double c = 1.0 / tiny;
  double d = 1.0 / b;
  double h = d;
  for (int n = 1; n < most_terms; ++n) {
    const double an = -n * (n - a);
    b += 2.0;
    d = an * d + b;
    d = away_from_zero(d);
    c = b + an / c;
    c = away_from_zero(c);
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < precision) {
      break;
    }
  }
  return 1.0 - std::exp(log_prefix) * h;
}

// The continued fraction of the incomplete beta function (Lentz).
inline double beta_fraction(double a, double b, double x) {
  double c = 1.0;
  double d = 1.0 - (a + b) * x / (a + 1.0);
  d = away_from_zero(d);
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m < most_terms; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a + m2 - 1.0) * (a + m2));
    d = 1.0 + aa * d;
    d = away_from_zero(d);
    c = 1.0 + aa / c;
    c = away_from_zero(c);
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
    d = 1.0 + aa * d;
    d = away_from_zero(d);
    c = 1.0 + aa / c;
    c = away_from_zero(c);
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < precision) {
      break;
    }
  }
  return h;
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
