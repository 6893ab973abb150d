// SPDX-License-Identifier: MIT
// Double-double arithmetic: a value is hi + lo with |lo| <= ulp(hi) / 2, and
// every operation is built from error-free transformations of IEEE doubles.
// Compiled, like the distributions, without contraction into fused
// multiply-add and with SSE2 arithmetic on 32-bit x86.

#include "ziggurat_derivation.hpp"

#include <tessalvorin/elementary.hpp>

#include "numerics/elementary.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#if defined(__FAST_MATH__) || (defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0)
#error "the derivation needs IEEE double arithmetic"
#endif

namespace tessalvorin::tools {
namespace {

struct dd {
  double hi;
  double lo;
};

dd two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

dd quick_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Dekker's split of a into two halves of 26 bits each.
dd split(double a) {
  constexpr double splitter = 134217729.0;  // 2^27 + 1
  const double t = splitter * a;
  const double high = t - (t - a);
  return {high, a - high};
}

dd two_product(double a, double b) {
  const double p = a * b;
  const dd x = split(a);
  const dd y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

dd operator+(dd a, dd b) {
  const dd s = two_sum(a.hi, b.hi);
  const dd t = two_sum(a.lo, b.lo);
  dd u = quick_two_sum(s.hi, s.lo + t.hi);
  return quick_two_sum(u.hi, u.lo + t.lo);
}

dd operator-(dd a) { return {-a.hi, -a.lo}; }
dd operator-(dd a, dd b) { return a + (-b); }

dd operator*(dd a, dd b) {
  const dd p = two_product(a.hi, b.hi);
  return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

dd operator/(dd a, dd b) {
  const double q1 = a.hi / b.hi;
  const dd r1 = a - b * dd{q1, 0.0};
  const double q2 = r1.hi / b.hi;
  const dd r2 = r1 - b * dd{q2, 0.0};
  const double q3 = r2.hi / b.hi;
  return dd{q1, 0.0} + (dd{q2, 0.0} + dd{q3, 0.0});
}

dd exact(double a) { return {a, 0.0}; }

dd square_root(dd a) {
  dd y = exact(std::sqrt(a.hi));  // IEEE square root: correctly rounded everywhere
  for (int step = 0; step < 2; ++step) {
    y = y + (a - y * y) / (exact(2.0) * y);
  }
  return y;
}

// ln 2 to about 107 bits.
constexpr dd ln2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// e^a for |a| below about 700: a = k ln 2 + r, e^(r / 256) by 14 Taylor terms,
// squared 8 times, then halved or doubled k times (exact).
dd exponential(dd a) {
  const double k = detail::whole_floor(a.hi / ln2.hi + 0.5);
  dd r = a - ln2 * exact(k);
  constexpr double reduction = 256.0;
  constexpr int squarings = 8;
  constexpr int terms = 14;
  r = r / exact(reduction);
  dd sum = exact(1.0);
  dd term = exact(1.0);
  for (int n = 1; n <= terms; ++n) {
    term = term * r / exact(n);
    sum = sum + term;
  }
  for (int s = 0; s < squarings; ++s) {
    sum = sum * sum;
  }
  const double factor = k < 0.0 ? 0.5 : 2.0;
  for (double i = 0.0; i < (k < 0.0 ? -k : k); i += 1.0) {
    sum = sum * exact(factor);
  }
  return sum;
}

// ln a for a > 0: Newton's method on e^y = a from the library's ln of a.hi.
dd logarithm(dd a) {
  dd y = exact(tessalvorin::log(a.hi));
  for (int step = 0; step < 3; ++step) {
    y = y + (a * exponential(-y) - exact(1.0));
  }
  return y;
}

dd floor_of(dd a) {
  const double high = detail::whole_floor(a.hi);
  if (high < a.hi) {
    return exact(high);
  }
  return quick_two_sum(high, detail::whole_floor(a.lo));
}

// A decreasing density with f(0) = 1, its inverse, and the layer area for a given r.
struct density {
  dd (*f)(dd);
  dd (*inverse)(dd);
  dd (*area)(dd);
};

dd normal_f(dd x) { return exponential(-(x * x) / exact(2.0)); }
dd normal_inverse(dd y) { return square_root(exact(-2.0) * logarithm(y)); }

// The integral of exp(-t^2 / 2) from r to infinity: exp(-r^2 / 2) times Mills'
// ratio, from its continued fraction 1 / (r + 1 / (r + 2 / (r + 3 / ...))),
// evaluated from a depth where it has converged far beyond double-double for r near 3.65.
dd normal_tail(dd r) {
  constexpr int depth = 6000;
  dd t = r;
  for (int n = depth; n >= 1; --n) {
    t = r + exact(n) / t;
  }
  return normal_f(r) / t;
}
dd normal_area(dd r) { return r * normal_f(r) + normal_tail(r); }

dd exponential_f(dd x) { return exponential(-x); }
dd exponential_inverse(dd y) { return -logarithm(y); }
dd exponential_area(dd r) { return (r + exact(1.0)) * exponential_f(r); }

constexpr std::size_t layers = detail::ziggurat_layers;

// The layers' edges x[1] = r, ..., x[255] in double-double. Returns false
// when the layers reach the top (f = 1) before layer 255.
bool edges(const density& d, double r, std::array<dd, layers>& x) {
  const dd v = d.area(exact(r));
  x[1] = exact(r);
  for (std::size_t i = 1; i + 1 < layers; ++i) {
    const dd y = d.f(x[i]) + v / x[i];
    if (!(y.hi < 1.0)) {
      return false;
    }
    x[i + 1] = d.inverse(y);
  }
  return true;
}

// Whether the layers for r leave the top layer's box no larger than v.
bool closes_within(const density& d, double r) {
  std::array<dd, layers> x{};
  if (!edges(d, r, x)) {
    return true;
  }
  const dd top = x[layers - 1] * (exact(1.0) - d.f(x[layers - 1]));
  return !((top - d.area(exact(r))).hi > 0.0);
}

detail::ziggurat_table derive(const density& d, double low, double high) {
  if (!closes_within(d, low) || closes_within(d, high)) {
    throw std::logic_error("the bisection's interval does not hold the root");
  }
  for (;;) {
    const double middle = low + (high - low) / 2.0;
    if (!(middle > low && middle < high)) {
      break;
    }
    (closes_within(d, middle) ? low : high) = middle;
  }
  const double r = low;
  std::array<dd, layers> x{};
  if (!edges(d, r, x)) {
    throw std::logic_error("the layers do not reach layer 255");
  }
  const dd v = d.area(exact(r));
  detail::ziggurat_table table{};
  table.r = r;
  table.v = v.hi + v.lo;
  table.x[0] = (v / d.f(exact(r))).hi;
  for (std::size_t i = 1; i < layers; ++i) {
    table.x[i] = x[i].hi;
  }
  table.x[layers] = 0.0;
  for (std::size_t i = 0; i < layers; ++i) {
    table.f[i] = d.f(exact(table.x[i])).hi;
  }
  table.f[layers] = 1.0;
  constexpr double two_to_53 = 0x1p53;
  for (std::size_t i = 0; i < layers; ++i) {
    const dd scaled = floor_of(exact(table.x[i + 1]) / exact(table.x[i]) * exact(two_to_53));
    table.k[i] = static_cast<std::uint64_t>(scaled.hi) +
                 static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled.lo));
  }
  return table;
}

}  // namespace

detail::ziggurat_table derive_normal_ziggurat() {
  return derive({normal_f, normal_inverse, normal_area}, 3.0, 4.0);
}

detail::ziggurat_table derive_exponential_ziggurat() {
  return derive({exponential_f, exponential_inverse, exponential_area}, 7.0, 8.0);
}

}  // namespace tessalvorin::tools
