// SPDX-License-Identifier: MIT
#pragma once

// The exact laws the statistical suites hold the distributions to, computed
// with the C library's functions (only these tests use them, never the
// library's values).

#include <cmath>

namespace tessalvorin::testing {

// The regularised lower incomplete gamma function P(a, x): its series below
// a + 1, its continued fraction (Lentz) above.
inline double lower_gamma_ratio(double a, double x) {
  if (x <= 0.0) {
    return 0.0;
  }
  const double log_prefix = a * std::log(x) - x - std::lgamma(a);
  constexpr int most_terms = 100000;
  constexpr double precision = 1e-16;
  if (x < a + 1.0) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < most_terms && std::fabs(term) > std::fabs(sum) * precision; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * std::exp(log_prefix);
  }
  constexpr double tiny = 1e-300;
  double b = x + 1.0 - a;
  double c = 1.0 / tiny;
  double d = 1.0 / b;
  double h = d;
  for (int n = 1; n < most_terms; ++n) {
    const double an = -n * (n - a);
    b += 2.0;
    d = an * d + b;
    d = std::fabs(d) < tiny ? tiny : d;
    c = b + an / c;
    c = std::fabs(c) < tiny ? tiny : c;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < precision) {
      break;
    }
  }
  return 1.0 - std::exp(log_prefix) * h;
}

}  // namespace tessalvorin::testing
