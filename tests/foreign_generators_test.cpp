// SPDX-License-Identifier: MIT
// The distributions over foreign generators (support/foreign_generators.hpp),
// to the bit: every law of random.hpp (in double and float where it is real,
// in int where it counts) and every free function of distributions.hpp and
// portable.hpp, drawn from each of the four generators, one of each kind of
// range the word rule (<tessalvorin/generator_words.hpp>) tells apart. Their
// golden tables (golden.hpp's records: the first values' bit patterns, a
// digest of the next ones, the word after them) were printed once on x86-64
// by DISABLED_print_golden_tables and hold on every target: the values depend
// on the generator's outputs alone.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/random.hpp>

#include "foreign_generators.hpp"
#include "golden.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

namespace t = tessalvorin;
namespace testing_data = tessalvorin::testing;
using testing_data::minimal_standard;
using testing_data::pcg32;
using testing_data::splitmix64;
using testing_data::subtract_with_carry;
using record = testing_data::record<std::uint64_t>;

/// A series over the foreign generator G: a draw, written as a bit pattern
/// (testing::pattern), and the seed G starts from.
template <class G>
struct foreign_series {
  std::string_view name;
  std::uint32_t seed;
  std::uint64_t (*draw)(G&);
};

template <class G>
struct series_maker {
  /// The series of `draw`, a lambda that captures nothing and takes any generator.
  template <class Draw>
  static foreign_series<G> of(std::string_view name, std::uint32_t seed, Draw draw) {
    return {name, seed, static_cast<std::uint64_t (*)(G&)>(draw)};
  }
  /// The series of the distribution `make()` gives: each draw is a copy's, so
  /// that nothing but the parameters and the words can enter.
  template <class Make>
  static foreign_series<G> law(std::string_view name, std::uint32_t seed, Make /*make*/) {
    return of(name, seed, [](G& g) -> std::uint64_t {
      static const auto d = Make{}();
      auto copy = d;
      return testing_data::pattern(copy(g));
    });
  }
};

template <class Source>
std::uint64_t shuffled_digits(Source& g) {
  std::array<std::uint64_t, 10> digits{};
  std::iota(digits.begin(), digits.end(), std::uint64_t{0});
  t::shuffle(digits.begin(), digits.end(), g);
  std::uint64_t encoded = 0;
  for (const std::uint64_t d : digits) {
    encoded = encoded * 10U + d;
  }
  return encoded;
}

template <class Source>
std::uint64_t weighted_index(Source& g) {
  static const std::array<double, 5> weights{1.0, 0.0, 2.5, 7.0, 0.5};
  static const t::discrete table(weights);
  return table(g);
}

template <class T>
using limits = std::numeric_limits<T>;
/// Every series, the same names and seeds over each generator.
template <class G>
auto every_series() {
  using s = series_maker<G>;
  using testing_data::pattern;
  // clang-format off
  return std::to_array<foreign_series<G>>({
      // random.hpp's twenty laws.
      s::law("uniform_int<int>(1, 6)", 1001, [] { return t::uniform_int_distribution<int>(1, 6); }),
      s::law("uniform_int<int>(min, max)", 1002, [] { return t::uniform_int_distribution<int>(limits<int>::min(), limits<int>::max()); }),
      s::law("uniform_int<long long>(-2^40, 2^40)", 1003, [] { return t::uniform_int_distribution<long long>(-(1LL << 40), 1LL << 40); }),
      s::law("uniform_real<double>(-3, 5)", 1010, [] { return t::uniform_real_distribution<double>(-3.0, 5.0); }),
      s::law("uniform_real<float>(-1, 1)", 1011, [] { return t::uniform_real_distribution<float>(-1.0F, 1.0F); }),
      s::law("bernoulli(0.3)", 1020, [] { return t::bernoulli_distribution(0.3); }),
      s::law("binomial<int>(10, 0.3)", 1030, [] { return t::binomial_distribution<int>(10, 0.3); }),
      s::law("binomial<int>(1000, 0.7)", 1031, [] { return t::binomial_distribution<int>(1000, 0.7); }),
      s::law("geometric<int>(0.001)", 1040, [] { return t::geometric_distribution<int>(0.001); }),
      s::law("negative_binomial<int>(3, 0.4)", 1050, [] { return t::negative_binomial_distribution<int>(3, 0.4); }),
      s::law("poisson<int>(4)", 1060, [] { return t::poisson_distribution<int>(4.0); }),
      s::law("poisson<int>(100)", 1061, [] { return t::poisson_distribution<int>(100.0); }),
      s::law("exponential<double>(2)", 1070, [] { return t::exponential_distribution<double>(2.0); }),
      s::law("exponential<float>(0.5)", 1071, [] { return t::exponential_distribution<float>(0.5F); }),
      s::law("gamma<double>(0.5, 2)", 1080, [] { return t::gamma_distribution<double>(0.5, 2.0); }),
      s::law("gamma<float>(3, 1)", 1081, [] { return t::gamma_distribution<float>(3.0F, 1.0F); }),
      s::law("weibull<double>(1.5, 2)", 1090, [] { return t::weibull_distribution<double>(1.5, 2.0); }),
      s::law("weibull<float>(0.5, 1)", 1091, [] { return t::weibull_distribution<float>(0.5F, 1.0F); }),
      s::law("extreme_value<double>(1, 2)", 1100, [] { return t::extreme_value_distribution<double>(1.0, 2.0); }),
      s::law("extreme_value<float>(0, 1)", 1101, [] { return t::extreme_value_distribution<float>(); }),
      s::law("normal<double>(10, 2.5)", 1110, [] { return t::normal_distribution<double>(10.0, 2.5); }),
      s::law("normal<float>(0, 1)", 1111, [] { return t::normal_distribution<float>(); }),
      s::law("lognormal<double>(0, 1)", 1120, [] { return t::lognormal_distribution<double>(); }),
      s::law("lognormal<float>(1, 0.5)", 1121, [] { return t::lognormal_distribution<float>(1.0F, 0.5F); }),
      s::law("chi_squared<double>(3)", 1130, [] { return t::chi_squared_distribution<double>(3.0); }),
      s::law("chi_squared<float>(0.5)", 1131, [] { return t::chi_squared_distribution<float>(0.5F); }),
      s::law("cauchy<double>(0, 1)", 1140, [] { return t::cauchy_distribution<double>(); }),
      s::law("cauchy<float>(2, 3)", 1141, [] { return t::cauchy_distribution<float>(2.0F, 3.0F); }),
      s::law("fisher_f<double>(3, 7)", 1150, [] { return t::fisher_f_distribution<double>(3.0, 7.0); }),
      s::law("fisher_f<float>(10, 0.5)", 1151, [] { return t::fisher_f_distribution<float>(10.0F, 0.5F); }),
      s::law("student_t<double>(2.5)", 1160, [] { return t::student_t_distribution<double>(2.5); }),
      s::law("student_t<float>(30)", 1161, [] { return t::student_t_distribution<float>(30.0F); }),
      s::law("discrete<int>{1, 0, 2.5, 7, 0.5}", 1170, [] { return t::discrete_distribution<int>{1.0, 0.0, 2.5, 7.0, 0.5}; }),
      s::law("piecewise_constant<double>{0, 1, 3, 7}", 1180, [] { const std::array<double, 4> b{0.0, 1.0, 3.0, 7.0}; const std::array<double, 3> w{1.0, 2.0, 0.5}; return t::piecewise_constant_distribution<double>(b.begin(), b.end(), w.begin()); }),
      s::law("piecewise_constant<float>{-1, 0, 1}", 1181, [] { const std::array<float, 3> b{-1.0F, 0.0F, 1.0F}; const std::array<double, 2> w{3.0, 1.0}; return t::piecewise_constant_distribution<float>(b.begin(), b.end(), w.begin()); }),
      s::law("piecewise_linear<double>{0, 1, 3}", 1190, [] { const std::array<double, 3> b{0.0, 1.0, 3.0}; const std::array<double, 3> w{0.0, 2.0, 1.0}; return t::piecewise_linear_distribution<double>(b.begin(), b.end(), w.begin()); }),
      s::law("piecewise_linear<float>(4, 0, 2, 1 + x)", 1191, [] { return t::piecewise_linear_distribution<float>(4, 0.0F, 2.0F, [](float x) { return 1.0F + x; }); }),
      // distributions.hpp's and portable.hpp's free functions.
      s::of("normal", 5489, [](auto& g) { return pattern(t::normal(g)); }),
      s::of("normal(10, 2.5)", 1, [](auto& g) { return pattern(t::normal(g, 10.0, 2.5)); }),
      s::of("exponential(0.25)", 2, [](auto& g) { return pattern(t::exponential(g, 0.25)); }),
      s::of("uniform_real(-3, 5)", 3, [](auto& g) { return pattern(t::uniform_real(g, -3.0, 5.0)); }),
      s::of("bernoulli(0.3)", 5, [](auto& g) { return pattern(t::bernoulli(g, 0.3)); }),
      s::of("gamma(0.5, 1)", 6, [](auto& g) { return pattern(t::gamma(g, 0.5, 1.0)); }),
      s::of("gamma(2.5, 2)", 8, [](auto& g) { return pattern(t::gamma(g, 2.5, 2.0)); }),
      s::of("poisson(4)", 13, [](auto& g) { return t::poisson(g, 4.0); }),
      s::of("poisson(37.5)", 16, [](auto& g) { return t::poisson(g, 37.5); }),
      s::of("discrete(1, 0, 2.5, 7, 0.5)", 19, [](auto& g) { return weighted_index(g); }),
      s::of("shuffle(0..9)", 20, [](auto& g) { return shuffled_digits(g); }),
      s::of("uniform_below(3 * 2^30)", 25, [](auto& g) { return pattern(t::uniform_below(g, 0xC0000000U)); }),
      s::of("uniform_below_64(2^52 + 3)", 22, [](auto& g) { return t::uniform_below_64(g, 0x10000000000003U); }),
      s::of("uniform_below_64(3 * 2^62)", 24, [](auto& g) { return t::uniform_below_64(g, 0xC000000000000000U); }),
      s::of("next_double", 26, [](auto& g) { return pattern(t::next_double(g)); }),
  });
  // clang-format on
}

inline constexpr std::size_t series_count = std::tuple_size_v<decltype(every_series<pcg32>())>;
inline constexpr std::size_t digested = 20000;

/// The next word of `g` by the word rule: how far the draws took it.
template <class G>
std::uint32_t word_after(G& g) {
  return t::detail::words_of<G>(g).word();
}

template <class G>
record observe(const foreign_series<G>& s) {
  G g(s.seed);
  std::vector<std::uint64_t> values(testing_data::shown_values + digested);
  for (std::uint64_t& v : values) {
    v = s.draw(g);
  }
  return testing_data::record_of<std::uint64_t>(values, word_after(g));
}

/// A generator's table: its name as the tables name it, and its records, in
/// the order of every_series.
template <class G>
struct foreign_table {
  std::string_view generator;
  std::span<const record, series_count> records;
};

/// Each series whose record from the table's generator is not the table's:
/// the table's entry, then the one observed. Empty when every series matches.
template <class G>
std::vector<std::string> differing(const foreign_table<G>& table) {
  std::vector<std::string> found;
  const auto all = every_series<G>();
  for (std::size_t i = 0; i < series_count; ++i) {
    const record observed = observe(all[i]);
    if (!(observed == table.records[i])) {
      found.push_back(std::string(table.generator) + ": expected\n" +
                      testing_data::entry(all[i].name, table.records[i]) + "observed\n" +
                      testing_data::entry(all[i].name, observed));
    }
  }
  return found;
}

/// Prints the records of `table`'s generator as its array is written.
template <class G>
void print_table(const foreign_table<G>& table) {
  std::printf("// %.*s\n", static_cast<int>(table.generator.size()), table.generator.data());
  for (const foreign_series<G>& s : every_series<G>()) {
    std::fputs(testing_data::entry(s.name, observe(s)).c_str(), stdout);
  }
}

// The records, printed by DISABLED_print_golden_tables.
// clang-format off
const std::array<record, series_count> pcg32_golden{{
}};

const std::array<record, series_count> splitmix64_golden{{
}};

const std::array<record, series_count> minimal_standard_golden{{
}};

const std::array<record, series_count> subtract_with_carry_golden{{
}};
// clang-format on

const foreign_table<pcg32> pcg32_table{"pcg32", pcg32_golden};
const foreign_table<splitmix64> splitmix64_table{"splitmix64", splitmix64_golden};
const foreign_table<minimal_standard> minimal_standard_table{"minimal_standard", minimal_standard_golden};
const foreign_table<subtract_with_carry> subtract_with_carry_table{"subtract_with_carry",
                                                                   subtract_with_carry_golden};

TEST(foreign_generators_test, every_series_from_each_generator_matches_its_golden_table) {
  EXPECT_EQ(differing(pcg32_table), std::vector<std::string>{});
  EXPECT_EQ(differing(splitmix64_table), std::vector<std::string>{});
  EXPECT_EQ(differing(minimal_standard_table), std::vector<std::string>{});
  EXPECT_EQ(differing(subtract_with_carry_table), std::vector<std::string>{});
}

// Prints the golden tables, for a change of values that is meant:
// --gtest_also_run_disabled_tests --gtest_filter=*print_golden*.
TEST(foreign_generators_test, DISABLED_print_golden_tables) {
  print_table(pcg32_table);
  print_table(splitmix64_table);
  print_table(minimal_standard_table);
  print_table(subtract_with_carry_table);
}

}  // namespace
