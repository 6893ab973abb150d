// SPDX-License-Identifier: MIT
#pragma once

// The series the golden tables of random.hpp's distributions hold: for each,
// the distribution, from which seed, and what is recorded of it (the bit
// patterns of its first values, a digest of the next 20,000, and the
// generator's next word after them, which shows how many words the draws
// took). Each series draws from a generator and, the same way, from an engine.
// Shared by random_test and by a caller built with -ffast-math.

#include <tessalvorin/random.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessalvorin::testing {

// Turns distribution objects into compact records that compare bit for bit. The `series` function
// wraps a callable that makes a distribution into two plain function pointers, one drawing from a
// generator and one from an engine, and each row of the table holds such a pair with its seed.
// `observe_random` seeds one source, calls the matching pointer for every draw and receives each
// value already reduced to 64 bits by `pattern`. It keeps the first patterns, folds the rest into
// a digest and finally draws one more word, so the record depends on both the values and the
// position reached in the word sequence.
inline constexpr std::size_t random_shown = 8;
// These values follow the shown ones in the same run: indices 0 to 7 are stored and 8 to 20007 are
// digested. Changing either count moves the boundary and the final word, so records made before
// the change no longer match.
inline constexpr std::size_t random_digested = 20000;

/// A value's bit pattern: a double's or a float's bits, an integer's value
/// (two's complement), a bool as 0 or 1.
template <class T>
std::uint64_t pattern(T x) {
  // The branches must be `if constexpr`, because `std::bit_cast` compiles only between types of
  // equal size and a branch not taken is not instantiated. Working on bits keeps 0.0 and -0.0
  // apart: the first gives 0, the second 0x8000000000000000.
  if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<std::uint64_t>(x);
  } else if constexpr (std::is_same_v<T, float>) {
    // The float's 32 bits are widened with zeros above them, so 1.0F gives 0x3F800000. The value
    // is not converted to double first, which would give another pattern.
    return std::bit_cast<std::uint32_t>(x);
  } else if constexpr (std::is_same_v<T, bool>) {
    return x ? 1U : 0U;
  } else {
    // Signed values are sign-extended, so -5 gives 0xFFFFFFFFFFFFFFFB whether T is short or long
    // long.
    return static_cast<std::uint64_t>(x);
  }
}

// One row of the table. The distribution's type is hidden behind the function pointers, so rows of
// quite different distributions fit in one array.
struct random_series {
  std::string_view name;
  std::uint32_t seed;
  // Called without a null check, here and for the engine, so a row must be built by `series` and
  // not left value-initialised.
  std::uint64_t (*from_generator)(generator&);
  std::uint64_t (*from_engine)(engine&);
};

// Everything is held as integers, so comparing two records is exact and no floating-point
// comparison rule enters: equal NaN patterns match, and zeros of opposite sign do not.
struct random_record {
  std::array<std::uint64_t, random_shown> first;
  std::uint64_t digest;
  // Drawn after the last value. Two runs with equal values but a different number of words
  // consumed would normally differ here.
  std::uint32_t next_word;
  friend bool operator==(const random_record&, const random_record&) = default;
};

/// A series of the distribution `make()` gives: each draw is a copy's, so
/// that nothing but the parameters and the words can enter.
template <class Make>
random_series series(std::string_view name, std::uint32_t seed, Make /*make*/) {
  // The lambda captures nothing, since only then does it convert to a function pointer. It
  // therefore cannot use the `make` argument and builds a new `Make{}` from the type alone, which
  // requires `make` to be a lambda without captures too.
  auto draw = [](auto& g) -> std::uint64_t {
    // Built once, on the first draw, and kept for later ones. Each lambda passed as `make` has its
    // own type, and the body is instantiated separately for generator and engine, so no two rows
    // or sources share this object.
    static const auto d = Make{}();
    // Whatever a draw changes inside the distribution is dropped with the copy, such as a second
    // value kept back for the next call.
    auto copy = d;
    return pattern(copy(g));
  };
  // Each cast selects the instantiation of the generic lambda for one source type. The lambda's
  // explicit return type has to match the pointer's.
  return {name, seed, static_cast<std::uint64_t (*)(generator&)>(draw),
          static_cast<std::uint64_t (*)(engine&)>(draw)};
}

/// The record of `s`, from a generator (or an engine) seeded with s.seed.
template <class Source>
random_record observe_random(const random_series& s) {
  // One source serves the whole series, so each draw starts at the word where the one before
  // stopped.
  Source source(s.seed);
  random_record r{};
  // The same starting value, and below the same multiplier, as in `digest_of`, here applied to
  // patterns as they are drawn, without storing them.
  std::uint64_t h = 0xCBF29CE484222325U;
  for (std::size_t i = 0; i < random_shown + random_digested; ++i) {
    std::uint64_t v = 0;
    // Decided at compile time, since passing an engine to `from_generator`, or a generator to
    // `from_engine`, would not match the pointer's parameter.
    if constexpr (std::is_same_v<Source, engine>) {
      v = s.from_engine(source);
    } else {
      v = s.from_generator(source);
    }
    if (i < random_shown) {
      r.first[i] = v;
    } else {
      // The product wraps modulo 2^64. As the multiplier is odd, each step is reversible, so
      // changing a single digested value always changes the final digest. The order of the values
      // counts as well.
      h = (h ^ v) * 0x100000001B3U;
    }
  }
  // This must follow the loop, as it reads the word just after the last draw. An engine gives its
  // word by being called, a generator through the free function `next_word`.
  if constexpr (std::is_same_v<Source, engine>) {
    r.next_word = source();
  } else {
    r.next_word = next_word(source);
  }
  r.digest = h;
  return r;
}

// For the integer types the table uses it with, `min()` is the lowest value, -2^31 for a 32-bit
// int. For a floating-point type it would be the smallest positive normal number instead.
template <class T>
using limits = std::numeric_limits<T>;

// clang-format off
inline const std::array<random_series, 62> all_random_series{{
    series("uniform_int<int>(1, 6)", 1001, [] { return uniform_int_distribution<int>(1, 6); }),
    series("uniform_int<short>(-5, 5)", 1002, [] { return uniform_int_distribution<short>(-5, 5); }),
    series("uniform_int<int>(min, max)", 1003, [] { return uniform_int_distribution<int>(limits<int>::min(), limits<int>::max()); }),
    series("uniform_int<unsigned>(0, 2^32 - 2)", 1004, [] { return uniform_int_distribution<unsigned>(0U, 0xFFFFFFFEU); }),
    series("uniform_int<long long>(-2^40, 2^40)", 1005, [] { return uniform_int_distribution<long long>(-(1LL << 40), 1LL << 40); }),
    series("uniform_int<long long>(min, max)", 1006, [] { return uniform_int_distribution<long long>(limits<long long>::min(), limits<long long>::max()); }),
    series("uniform_int<unsigned long long>(0, 3 * 2^62)", 1007, [] { return uniform_int_distribution<unsigned long long>(0U, 0xC000000000000000U); }),
    series("uniform_int<unsigned short>(0, max)", 1008, [] { return uniform_int_distribution<unsigned short>(); }),
    series("uniform_real<double>(-3, 5)", 1010, [] { return uniform_real_distribution<double>(-3.0, 5.0); }),
    series("uniform_real<float>(-1, 1)", 1011, [] { return uniform_real_distribution<float>(-1.0F, 1.0F); }),
    series("uniform_real<float>(1, next above 1)", 1012, [] { return uniform_real_distribution<float>(1.0F, 1.00000012F); }),
    series("uniform_real<float>(0, 2^-140)", 1013, [] { return uniform_real_distribution<float>(0.0F, 0x1p-140F); }),
    series("bernoulli(0.3)", 1020, [] { return bernoulli_distribution(0.3); }),
    series("binomial<int>(10, 0.3)", 1030, [] { return binomial_distribution<int>(10, 0.3); }),
    series("binomial<int>(40, 0.2499)", 1031, [] { return binomial_distribution<int>(40, 0.2499); }),
    series("binomial<int>(40, 0.25)", 1032, [] { return binomial_distribution<int>(40, 0.25); }),
    series("binomial<int>(1000, 0.7)", 1033, [] { return binomial_distribution<int>(1000, 0.7); }),
    series("binomial<long long>(2^40, 0.5)", 1034, [] { return binomial_distribution<long long>(1LL << 40, 0.5); }),
    series("binomial<unsigned>(5, 1)", 1035, [] { return binomial_distribution<unsigned>(5U, 1.0); }),
    series("binomial<int>(100000, 0.00005)", 1036, [] { return binomial_distribution<int>(100000, 0.00005); }),
    series("geometric<int>(0.5)", 1040, [] { return geometric_distribution<int>(0.5); }),
    series("geometric<int>(0.001)", 1041, [] { return geometric_distribution<int>(0.001); }),
    series("geometric<long long>(1e-12)", 1042, [] { return geometric_distribution<long long>(1e-12); }),
    series("geometric<short>(1)", 1043, [] { return geometric_distribution<short>(1.0); }),
    series("negative_binomial<int>(3, 0.4)", 1050, [] { return negative_binomial_distribution<int>(3, 0.4); }),
    series("negative_binomial<long long>(1, 0.01)", 1051, [] { return negative_binomial_distribution<long long>(1, 0.01); }),
    series("poisson<int>(4)", 1060, [] { return poisson_distribution<int>(4.0); }),
    series("poisson<int>(100)", 1061, [] { return poisson_distribution<int>(100.0); }),
    series("poisson<unsigned long long>(1e6)", 1062, [] { return poisson_distribution<unsigned long long>(1e6); }),
    series("poisson<short>(30000)", 1063, [] { return poisson_distribution<short>(30000.0); }),
    series("exponential<double>(2)", 1070, [] { return exponential_distribution<double>(2.0); }),
    series("exponential<float>(0.5)", 1071, [] { return exponential_distribution<float>(0.5F); }),
    series("exponential<float>(1e-38)", 1072, [] { return exponential_distribution<float>(1e-38F); }),
    series("gamma<double>(0.5, 2)", 1080, [] { return gamma_distribution<double>(0.5, 2.0); }),
    series("gamma<float>(3, 1)", 1081, [] { return gamma_distribution<float>(3.0F, 1.0F); }),
    series("weibull<double>(1.5, 2)", 1090, [] { return weibull_distribution<double>(1.5, 2.0); }),
    series("weibull<float>(0.5, 1)", 1091, [] { return weibull_distribution<float>(0.5F, 1.0F); }),
    series("extreme_value<double>(1, 2)", 1100, [] { return extreme_value_distribution<double>(1.0, 2.0); }),
    series("extreme_value<float>(0, 1)", 1101, [] { return extreme_value_distribution<float>(); }),
    series("normal<double>(10, 2.5)", 1110, [] { return normal_distribution<double>(10.0, 2.5); }),
    series("normal<float>(0, 1)", 1111, [] { return normal_distribution<float>(); }),
    series("normal<float>(0, 2^-140)", 1112, [] { return normal_distribution<float>(0.0F, 0x1p-140F); }),
    series("lognormal<double>(0, 1)", 1120, [] { return lognormal_distribution<double>(); }),
    series("lognormal<float>(1, 0.5)", 1121, [] { return lognormal_distribution<float>(1.0F, 0.5F); }),
    series("chi_squared<double>(3)", 1130, [] { return chi_squared_distribution<double>(3.0); }),
    series("chi_squared<float>(0.5)", 1131, [] { return chi_squared_distribution<float>(0.5F); }),
    series("cauchy<double>(0, 1)", 1140, [] { return cauchy_distribution<double>(); }),
    series("cauchy<float>(2, 3)", 1141, [] { return cauchy_distribution<float>(2.0F, 3.0F); }),
    series("fisher_f<double>(3, 7)", 1150, [] { return fisher_f_distribution<double>(3.0, 7.0); }),
    series("fisher_f<float>(10, 0.5)", 1151, [] { return fisher_f_distribution<float>(10.0F, 0.5F); }),
    series("student_t<double>(2.5)", 1160, [] { return student_t_distribution<double>(2.5); }),
    series("student_t<float>(30)", 1161, [] { return student_t_distribution<float>(30.0F); }),
    series("discrete<int>{1, 0, 2.5, 7, 0.5}", 1170, [] { return discrete_distribution<int>{1.0, 0.0, 2.5, 7.0, 0.5}; }),
    series("discrete<short>(4, 0, 1, x^2)", 1171, [] { return discrete_distribution<short>(4, 0.0, 1.0, [](double x) { return x * x; }); }),
    series("piecewise_constant<double>{0, 1, 3, 7}", 1180, [] { const std::array<double, 4> b{0.0, 1.0, 3.0, 7.0}; const std::array<double, 3> w{1.0, 2.0, 0.5}; return piecewise_constant_distribution<double>(b.begin(), b.end(), w.begin()); }),
    series("piecewise_constant<float>{-1, 0, 1}", 1181, [] { const std::array<float, 3> b{-1.0F, 0.0F, 1.0F}; const std::array<double, 2> w{3.0, 1.0}; return piecewise_constant_distribution<float>(b.begin(), b.end(), w.begin()); }),
    series("piecewise_constant<double>()", 1182, [] { return piecewise_constant_distribution<double>(); }),
    series("piecewise_linear<double>{0, 1, 3}", 1190, [] { const std::array<double, 3> b{0.0, 1.0, 3.0}; const std::array<double, 3> w{0.0, 2.0, 1.0}; return piecewise_linear_distribution<double>(b.begin(), b.end(), w.begin()); }),
    series("piecewise_linear<float>(4, 0, 2, 1 + x)", 1191, [] { return piecewise_linear_distribution<float>(4, 0.0F, 2.0F, [](float x) { return 1.0F + x; }); }),
    series("piecewise_linear<double>()", 1192, [] { return piecewise_linear_distribution<double>(); }),
    series("uniform_int<unsigned long long>(0, max)", 1009, [] { return uniform_int_distribution<unsigned long long>(); }),
    series("uniform_int<unsigned>(0, max)", 1014, [] { return uniform_int_distribution<unsigned>(); }),
}};
// clang-format on

}  // namespace tessalvorin::testing
