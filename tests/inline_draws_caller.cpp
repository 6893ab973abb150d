// SPDX-License-Identifier: MIT
// A caller built with other floating-point flags than the library's (by
// fast_math_caller.cmake: -O3 -ffast-math -march=native, -O0, contraction into
// fused multiply-add, x87 arithmetic on i686): the draws inlined into it
// (uniform_real, uniform_real_distribution<double>, bernoulli) must give the
// library's own calls' values and leave the generator where they leave it,
// at every position in the block, for bounds that take the inline draw and
// bounds that hand it on, in every rounding mode. Exits 0 when all agree.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/random.hpp>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

namespace t = tessalvorin;

int failures = 0;

// Draws `count` values from two generators in the same state, one by `inline_draw`, one
// by `library_draw`: each pair equal by bits, and the generators equal after.
template <class Inline, class Library>
void compare(const char* what, const char* form, std::uint32_t seed, int count, Inline inline_draw,
             Library library_draw) {
  t::generator a(seed);
  t::generator b(seed);
  for (int i = 0; i < count; ++i) {
    const auto x = inline_draw(a);
    const auto y = library_draw(b);
    if (std::bit_cast<std::uint64_t>(static_cast<double>(x)) !=
            std::bit_cast<std::uint64_t>(static_cast<double>(y)) ||
        !(a == b)) {
      std::printf("%s %s, rounding %d: draw %d differs (%a against %a)\n", form, what, std::fegetround(), i,
                  static_cast<double>(x), static_cast<double>(y));
      ++failures;
      return;
    }
  }
}

struct bounds {
  const char* name;
  double a;
  double b;
};

constexpr double most = std::numeric_limits<double>::max();
constexpr double least_normal = std::numeric_limits<double>::min();
constexpr double least = std::numeric_limits<double>::denorm_min();

// Usual bounds; bounds whose values often round to b or to subnormals, which
// the inline draw hands on; bounds it never takes.
constexpr bounds cases[] = {
    {"[-3, 5)", -3.0, 5.0},
    {"[0, 1)", 0.0, 1.0},
    {"[-0, 1)", -0.0, 1.0},
    {"[1, 1 + ulp)", 1.0, 1.0 + 0x1p-52},
    {"[1e6, 1e6 + 2 ulp)", 1e6, 1e6 + 0x1p-32},
    {"[-least normal, 2 least normal)", -least_normal, 2 * least_normal},
    {"[2^-1000, 2^-999)", 0x1p-1000, 0x1p-999},
    {"[-2^1021, 2^1021)", -0x1p1021, 0x1p1021},
    {"[-max, max)", -most, most},
    {"[0, least)", 0.0, least},
    {"[-2^-1030, 2^-1000)", -0x1p-1030, 0x1p-1000},
};

constexpr int draws = 2000;  // more than three blocks of pairs: every position

void compare_uniform_real() {
  std::uint32_t seed = 100;
  for (const bounds& c : cases) {
    compare(
        c.name, "uniform_real", ++seed, draws, [&](t::generator& g) { return t::uniform_real(g, c.a, c.b); },
        [&](t::generator& g) { return t::detail::outlined::uniform_real(g, c.a, c.b); });
    t::uniform_real_distribution<double> d(c.a, c.b);
    const t::detail::laws::uniform_real_law law = t::detail::laws::uniform_real(c.a, c.b);
    compare(
        c.name, "uniform_real_distribution", ++seed, draws, [d](t::generator& g) mutable { return d(g); },
        [&](t::generator& g) { return t::detail::laws::draw<t::generator>(g, law); });
  }
}

void compare_bernoulli() {
  constexpr double ps[] = {0.3, 0.5, 1.0, 0.0, -0.0, 0x1p-53, 0x1.8p-53, least_normal, 1e-310, 1.0 - 0x1p-53};
  std::uint32_t seed = 200;
  for (const double p : ps) {
    compare(
        "", "bernoulli", ++seed, draws, [p](t::generator& g) { return t::bernoulli(g, p); },
        [p](t::generator& g) { return t::detail::outlined::bernoulli(g, p); });
  }
}

void compare_in_every_rounding_mode() {
  constexpr int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
  for (const int mode : modes) {
    if (std::fesetround(mode) != 0) {
      continue;
    }
    compare_uniform_real();
    compare_bernoulli();
  }
  std::fesetround(FE_TONEAREST);
}

}  // namespace

int main() {
  compare_in_every_rounding_mode();
  std::printf("inline draws: %d differing series (inline draws %s)\n", failures,
              TESSALVORIN_INLINE_DRAWS ? "on" : "off");
  return failures == 0 ? 0 : 1;
}
