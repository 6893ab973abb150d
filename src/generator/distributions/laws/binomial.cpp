// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/random.hpp>

#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace tessalvorin::detail::laws {

namespace {

// Makes a binomial law from t and p, then draws counts from it. The setup validates both
// parameters, replaces p by the smaller of p and 1 - p, and stores constants for one of two
// methods. A mean below 10 selects a walk up from 0 and leaves the rejection constants at zero; a
// larger mean fills those and selects rejection around the mode. draw must therefore follow
// law.inversion, and it mirrors the count back when the law was flipped.
constexpr const char* binomial_place = "tessalvorin::binomial_distribution";
constexpr std::string_view binomial_call = "tessalvorin::binomial_distribution::operator()";
constexpr double inversion_below = 10.0;

// ln k! - ((k + 1/2) ln(k + 1) - (k + 1) + ln(2 pi) / 2): the correction to
// Stirling's formula that BTRD calls fc(k).
double stirling_correction(double k) noexcept {
  // The direct difference serves small k, where its terms are still small: k = 0 gives 0 - (-1 +
  // 0.9189) = 0.0811. The series takes k + 1, not k.
  if (k < static_cast<double>(detail::stirling_from)) {
    return detail::log_factorial(k) -
           (((k + 0.5) * tessalvorin::log(k + 1.0) - (k + 1.0)) + detail::half_ln_2pi);
  }
  return detail::stirling_series(k + 1.0);
}

binomial_law binomial_of(std::uint64_t t, double p) {
  if (t > static_cast<std::uint64_t>(detail::largest_exact_count)) {
    detail::refuse_above(binomial_place, "t", number_text(t), {"2^53"});
  }
  detail::require_probability(binomial_place, p, detail::zero_probability::allowed);
  return detail::in_assumed_environment([t, p] {
    binomial_law law{};
    law.t = t;
    law.flipped = p > 0.5;
    // p = 0.75 gives q = 0.75, pp = 0.25 and odds 1/3. p = 1 gives pp = 0, so the walk counts 0
    // and draw returns t.
    const double q = law.flipped ? p : 1.0 - p;  // exact for p above 1/2
    const double pp = law.flipped ? 1.0 - p : p;
    const auto n = static_cast<double>(t);
    law.p = pp;
    law.odds = pp / q;
    law.inversion = n * pp < inversion_below;
    if (law.inversion) {
      // Here n pp is below 10 and pp at most 1/2, so this power stays above about 2^-20 and the
      // walk starts with r above 0.
      law.q_to_t = tessalvorin::exp(n * tessalvorin::log1p(-pp));
      law.nr = (n + 1.0) * law.odds;
      return law;
    }
    // The mode: t = 100 and p = 0.3 give floor(30.3) = 30.
    law.m = detail::whole_floor((n + 1.0) * pp);
    law.r = law.odds;
    law.nr = (n + 1.0) * law.r;
    law.npq = n * pp * q;
    const double spq = std::sqrt(law.npq);
    law.b = 1.15 + 2.53 * spq;
    law.a = -0.0873 + 0.0248 * law.b + 0.01 * pp;
    law.c = n * pp + 0.5;
    law.alpha = (2.83 + 5.1 / law.b) * spq;
    // Positive because npq is at least 5 on this path: b is then at least about 6.8 and vr about
    // 0.30.
    law.vr = 0.92 - 4.2 / law.b;
    law.urvr = 0.86 * law.vr;
    const double nm = n - law.m + 1.0;
    law.h = (law.m + 0.5) * tessalvorin::log((law.m + 1.0) / (law.r * nm)) + stirling_correction(law.m) +
            stirling_correction(n - law.m);
    return law;
  });
}

// Inversion from 0 up: u = unit; r = (1 - p)^t; while u >= r: u -= r, k += 1,
// r *= (t + 1) odds / k - odds. A run past t, or r reaching 0, draws again.
template <class Source>
double binomial_by_inversion(Source& g, const binomial_law& law) {
  const auto n = static_cast<double>(law.t);
  detail::words_on<binomial_call, Source> words(g);
  detail::rejection_count rejections(binomial_call);
  for (;;) {
    double u = detail::unit(words);
    double r = law.q_to_t;
    double k = 0.0;
    while (k <= n && r > 0.0) {
      if (u < r) {
        return k;
      }
      u -= r;
      k += 1.0;
      // k must already be raised, as this turns the probability of k - 1 into that of k. With t =
      // 2 and p = 0.5, r runs 0.25, 0.5, 0.25, so u = 0.8 ends at k = 2.
      r *= law.nr / k - law.odds;
    }
    rejections.rejected(g);
  }
}

// Hoermann's BTRD (1993), with his constants and steps.
template <class Source>
double binomial_by_rejection(Source& g, const binomial_law& law) {
  const auto n = static_cast<double>(law.t);
  detail::words_on<binomial_call, Source> words(g);
  detail::rejection_count rejections(binomial_call);
  for (;;) {
    double v = detail::unit(words);
    double u = 0.0;
    if (v <= law.urvr) {
      u = v / law.vr - 0.43;
      return detail::whole_floor((2.0 * law.a / (0.5 - std::fabs(u)) + law.b) * u + law.c);
    }
    if (v >= law.vr) {
      u = detail::unit(words) - 0.5;
    } else {
      u = v / law.vr - 0.93;
      // Maps the leftover strip of v to the tails, |u| from 0.43 to 0.5: v / vr = 0.9 gives -0.03,
      // then -0.47. v was used up by this, so a new one is drawn.
      u = (u < 0.0 ? -0.5 : 0.5) - u;
      v = detail::unit(words) * law.vr;
    }
    const double us = 0.5 - std::fabs(u);
    const double k = detail::whole_floor((2.0 * law.a / us + law.b) * u + law.c);
    // Must precede the tests below: k above n would put zero or a negative number into their
    // logarithms.
    if (k < 0.0 || k > n) {
      rejections.rejected(g);
      continue;
    }
    v = v * law.alpha / (law.a / (us * us) + law.b);
    const double km = std::fabs(k - law.m);
    if (km <= 15.0) {
      // The ratio f(k) / f(m), step by step.
      double f = 1.0;
      if (law.m < k) {
        for (double i = law.m + 1.0; i <= k; i += 1.0) {
          f *= law.nr / i - law.r;
        }
      } else if (law.m > k) {
        for (double i = k + 1.0; i <= law.m; i += 1.0) {
          // Below the mode the product is f(m) / f(k), so it multiplies v instead of dividing f,
          // which stays 1.
          v *= law.nr / i - law.r;
        }
      }
      if (v <= f) {
        return k;
      }
      rejections.rejected(g);
      continue;
    }
    v = tessalvorin::log(v);
    // A band around the normal approximation t spares most of the logarithms: npq = 100 and km =
    // 16 give t = -1.28 and rho = 0.233, so ln v below -1.513 accepts and above -1.047 rejects.
    const double rho = (km / law.npq) * (((km / 3.0 + 0.625) * km + 1.0 / 6.0) / law.npq + 0.5);
    const double t = -km * km / (2.0 * law.npq);
    if (v < t - rho) {
      return k;
    }
    if (v <= t + rho) {
      const double nm = n - law.m + 1.0;
      const double nk = n - k + 1.0;
      if (v <= law.h + (n + 1.0) * tessalvorin::log(nm / nk) +
                   (k + 0.5) * tessalvorin::log(nk * law.r / (k + 1.0)) - stirling_correction(k) -
                   stirling_correction(n - k)) {
        return k;
      }
    }
    rejections.rejected(g);
  }
}

}  // namespace

binomial_law binomial(std::int64_t t, double p) {
  // Tested before the cast, which would wrap -1 to 2^64 - 1 and report the wrong value.
  if (t < 0) {
    detail::refuse_negative(binomial_place, "t", number_text(t));
  }
  return binomial_of(static_cast<std::uint64_t>(t), p);
}

binomial_law binomial(std::uint64_t t, double p) { return binomial_of(t, p); }

template <class Source>
std::uint64_t draw(Source& g, const binomial_law& law) {
  detail::require_can_draw(g, binomial_call);
  const double k = detail::in_assumed_environment(
      [&] { return law.inversion ? binomial_by_inversion(g, law) : binomial_by_rejection(g, law); });
  const auto count = static_cast<std::uint64_t>(k);
  return law.flipped ? law.t - count : count;
}
template std::uint64_t draw(generator&, const binomial_law&);
template std::uint64_t draw(word_source&, const binomial_law&);

}  // namespace tessalvorin::detail::laws
