// SPDX-License-Identifier: MIT
#pragma once

// The distributions over foreign generators (support/foreign_generators.hpp),
// to the bit: every law of random.hpp (in double and float where it is real,
// in int where it counts) and every free function of distributions.hpp and
// portable.hpp, drawn from each of the four generators, one of each kind of
// range the word rule (<tessalvorin/generator_words.hpp>) tells apart, and
// from the library's 64-bit twister, tessalvorin::mt19937_64 (range 2^64). Their
// golden tables (golden.hpp's records: the first values' bit patterns, a
// digest of the next ones, the word after them) were printed once on x86-64
// by DISABLED_print_golden_tables and hold on every target: the values depend
// on the generator's outputs alone.

// The series, their golden tables and the comparison, without GoogleTest, so
// that a caller built with other flags (fast_math_caller.cmake) checks them too.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/mt19937_64.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/random.hpp>

#include "foreign_generators.hpp"
#include "golden.hpp"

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
  // The label that heads the series in a table entry and in a mismatch report. It is a view and
  // owns no characters, which works because every_series passes string literals, and those last
  // for the whole program. A name built at run time would have to outlive each array that
  // every_series returns. Matching is done by position, so changing a name alters the text of a
  // report but not which record the series is compared with.
  std::string_view name;
  // Passed as it stands to G's constructor in observe, so each generator type used here must be
  // constructible from a 32-bit value. The 52 seeds in every_series are all different, so no two
  // series over the same generator start from the same seed. Changing one invalidates that series'
  // row in all five golden tables, and no other row.
  std::uint32_t seed;
  // A plain function pointer rather than a template parameter or a std::function: series with
  // unrelated lambda types then share one element type and fit in one array. A draw therefore
  // cannot carry data of its own. Whatever it needs beyond the generator is written in its body or
  // kept in a function-local static, as law and weighted_index do. The reference is not const
  // because drawing advances the generator.
  std::uint64_t (*draw)(G&);
};

// Fixes G once, so that a row of every_series gives only a name, a seed and a lambda, whose type
// is deduced. The two builders split the work. `of` takes a function of the generator whose result
// is already a 64-bit value, which suits the free functions; `law` takes a function without
// arguments that builds a distribution, wraps it in such a draw and hands that to `of`. Both kinds
// end up as the same foreign_series<G>, so observe does not need to tell them apart.
template <class G>
struct series_maker {
  /// The series of `draw`, a lambda that captures nothing and takes any generator.
  template <class Draw>
  static foreign_series<G> of(std::string_view name, std::uint32_t seed, Draw draw) {
    // The cast names the pointer type exactly, which is what makes a generic lambda (`auto& g`)
    // instantiate its body for this G. Only a lambda without captures converts to a function
    // pointer, and the deduced return type must be std::uint64_t itself: a draw returning double
    // or unsigned int is rejected here at compile time instead of being silently converted. That
    // is why most rows wrap their result in pattern, while those that return it directly must
    // already produce that type.
    return {name, seed, static_cast<std::uint64_t (*)(G&)>(draw)};
  }
  /// The series of the distribution `make()` gives: each draw is a copy's, so
  /// that nothing but the parameters and the words can enter.
  template <class Make>
  static foreign_series<G> law(std::string_view name, std::uint32_t seed, Make /*make*/) {
    // Only the type Make is used, not the argument, which is why the parameter is unnamed.
    // Capturing the argument would give this lambda a capture and end its conversion to the
    // function pointer that `of` needs. The type is enough because a lambda without captures can
    // be default-constructed in C++20, so `Make{}()` below recreates it and calls it.
    return of(name, seed, [](G& g) -> std::uint64_t {
      // Built on the first draw and then kept, so the laws given by weights or interval bounds are
      // not set up again for each of the thousands of draws. Every lambda expression has a type of
      // its own, so every row has its own `d`, even where two rows build the same distribution
      // class with other parameters. The piecewise rows pass iterators into arrays local to their
      // lambda, and those arrays are gone once `Make{}()` returns.
      static const auto d = Make{}();
      // Whatever a call stores in the distribution object goes away with this copy, so draw n + 1
      // starts from the same object as draw n. Drawing from one object kept across calls would let
      // a value held over from an earlier draw enter a later one. The words consumed could then
      // change too, and with them the digest and the final word of the record.
      auto copy = d;
      // Every result type is brought to one 64-bit form here, so one record type serves them all.
      // As the tables show, a negative int arrives sign-extended: -1854213138 is 0x917AF3EE in 32
      // bits and stands as 0xFFFFFFFF917AF3EE. A float keeps its own 32 bits with zeros above
      // them, even when it is negative. Comparing bits instead of values leaves no room for a
      // tolerance or for rounding in a printed decimal.
      return testing_data::pattern(copy(g));
    });
  }
};

// Turns one shuffle of ten digits into a single number, so that a whole permutation fits in the
// one 64-bit value a draw may return. The permutation is read as a decimal number from front to
// back: the order 7 8 3 4 6 0 9 1 5 2 becomes 7834609152, which is 0x1D2FAA600, the first value of
// the pcg32 row. Two different orders cannot give the same number, because there are always ten
// positions and each holds one decimal digit.
template <class Source>
std::uint64_t shuffled_digits(Source& g) {
  // Local, not static: every draw starts from the same order. If the array were kept between
  // calls, each result would also depend on all the permutations before it. The elements are 64
  // bits wide to match the encoding below, so no conversion is needed there.
  std::array<std::uint64_t, 10> digits{};
  // The start value is given as a std::uint64_t because std::iota counts in the type of that
  // argument. After this the array holds 0 to 9 in rising order, the fixed starting point the
  // recorded permutations depend on.
  std::iota(digits.begin(), digits.end(), std::uint64_t{0});
  // The only step that takes words from the generator. Both the permutation and the number of
  // words used belong to the record: the first through the value returned, the second through the
  // word that observe reads after the last draw.
  t::shuffle(digits.begin(), digits.end(), g);
  // Has to be 64 bits wide. The largest encoding, 9876543210, is above 4294967295, the largest
  // 32-bit value, so a narrower type would wrap and could map two permutations to one number.
  std::uint64_t encoded = 0;
  // Front to back, so the first element becomes the most significant digit. Reversing the walk
  // would still give distinct numbers, but none of the shuffle rows in the tables would match any
  // more, except for an order that reads the same both ways, which ten distinct digits cannot
  // form.
  for (const std::uint64_t d : digits) {
    // Shifts what is there by one decimal place and appends the next digit. For an order that
    // begins 7, 8, 3 the value goes 0, 7, 78, 783. This relies on each element being below 10;
    // with more than ten elements the base would have to grow to the element count, or
    // neighbouring digits would run into each other.
    encoded = encoded * 10U + d;
  }
  // When the first element is 0 the number has only nine digits, but it still stands for one
  // order. In the minimal_standard row 0x136DC877 is 325961847, which is the order 0 3 2 5 9 6 1 8
  // 4 7. The missing leading digit can only be 0, since each digit occurs exactly once.
  return encoded;
}

// The draw behind the free-function row "discrete(1, 0, 2.5, 7, 0.5)". It is a named function so
// that the weights and the table can be statics shared by all draws of one Source, instead of
// being built again for every value. The row "discrete<int>{1, 0, 2.5, 7, 0.5}" uses the same
// weights with the distribution class and another seed, so the two rows are not expected to agree.
template <class Source>
std::uint64_t weighted_index(Source& g) {
  // The weights need not add up to 1. They sum to 11, so the indices 0 to 4 have the probabilities
  // 1/11, 0, 2.5/11, 7/11 and 0.5/11. The zero at index 1 is an edge case worth keeping: an index
  // of weight zero must not be drawn, and none of the values shown in the discrete rows is 1. The
  // array is static and declared before the table, so it outlives the table whether or not the
  // table refers back to it.
  static const std::array<double, 5> weights{1.0, 0.0, 2.5, 7.0, 0.5};
  // Initialized on the first call for each Source and const from then on, so no draw can leave
  // anything behind for the next one. Building it takes no words, as no generator is passed in;
  // the first draw therefore consumes words just as the later ones do.
  static const t::discrete table(weights);
  // The index, 0 to 4, is converted to 64 bits by the return type. It does not need pattern,
  // because an index is never negative and has no bits beyond its value.
  return table(g);
}

// Used by the row "uniform_int<int>(min, max)", where the bounds are the lowest and the highest
// int. With a 32-bit int that range has 2^32 members, a count that does not itself fit in 32 bits,
// which makes it the boundary case for an integer law. `min()` is the lowest value only for
// integer types; for double or float it is the smallest positive normal number, and a real range
// would need `lowest()`.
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

// Read from the type of the list, so the count cannot drift from the rows; decltype does not run
// every_series. pcg32 is an arbitrary choice, since the list has the same rows for any G. It is 52
// at present: 37 laws and 15 free functions. Adding a row enlarges all five golden arrays at once,
// and each needs its record at the same position. An array with too many records does not compile,
// but std::array accepts too few, so a count that compiles does not prove that every row was
// filled in.
inline constexpr std::size_t series_count = std::tuple_size_v<decltype(every_series<pcg32>())>;
// How many draws go into the digest after the ones a record shows in full. A long run reaches
// outcomes that eight shown values easily miss: index 4 of the discrete rows has probability
// 0.5/11, so about 909 hits are expected among 20000 draws. Changing this number leaves the shown
// values as they are but invalidates every digest and every final word in the five tables, which
// would then have to be printed again.
inline constexpr std::size_t digested = 20000;

/// The next word of `g` by the word rule: how far the draws took it.
template <class G>
std::uint32_t word_after(G& g) {
  // Reading this word detects a change that the values alone can hide: a draw that gives the same
  // results but takes one word more or fewer leaves the generator elsewhere, and the next word
  // then almost surely differs. It goes through words_of rather than `g()` because the generators
  // have different output ranges, while a word is a std::uint32_t for all of them. The call
  // advances `g`, so it belongs after the last draw, and a second call would give another word.
  return t::detail::words_of<G>(g).word();
}

// Runs one series from its seed to its record. differing and print_table both go through here, so
// a table is printed and checked by the same path, with the same number of draws in the same
// order. The result depends on the series alone: the generator is local, and the statics behind
// the draws are const. Series can therefore be observed in any order, or repeated, with the same
// outcome.
template <class G>
record observe(const foreign_series<G>& s) {
  // A fresh generator for every series. Sharing one across the list would make each record depend
  // on how many words the rows before it consumed, and a single changed law would then spoil all
  // the rows after it.
  G g(s.seed);
  // Holds every value, shown and digested alike, because record_of takes the whole sequence at
  // once. The tables show eight values per record, so this is 20008 values of 8 bytes, about 160
  // kB; that is large for a stack frame, and a vector keeps it on the heap.
  std::vector<std::uint64_t> values(testing_data::shown_values + digested);
  // The order matters: element i must be draw i, since the first elements are shown as they are
  // and the later ones enter the digest. The draws cannot be split up or run in parallel either,
  // because each one starts where the one before left the generator.
  for (std::uint64_t& v : values) {
    // One call makes one value but may take any number of words, and for some laws that number can
    // vary from draw to draw. Counting values rather than words keeps the length of a record the
    // same for every law.
    v = s.draw(g);
  }
  // The word is taken from the same `g` the loop has just used, so it follows directly on the last
  // digested draw. Calling word_after before the loop would record the first word of the seed and
  // also shift every value after it.
  return testing_data::record_of<std::uint64_t>(values, word_after(g));
}

/// A generator's table: its name as the tables name it, and its records, in
/// the order of every_series.
template <class G>
struct foreign_table {
  // Text only: it opens a mismatch report and heads a printed table. The generator that is
  // actually run comes from the template argument G, so a wrong name here would mislead the reader
  // without changing any result. Like the series names, it is a view that relies on a string
  // literal.
  std::string_view generator;
  // The span has a fixed extent, so it binds only to an array of exactly series_count records, and
  // a table of another length is a compile error instead of a read past the end. It refers to the
  // golden array and copies nothing, so the array must outlive the table. Here both are at
  // namespace scope, with the arrays defined before the tables that point at them.
  std::span<const record, series_count> records;
};

/// Each series whose record from the table's generator is not the table's:
/// the table's entry, then the one observed. Empty when every series matches.
template <class G>
std::vector<std::string> differing(const foreign_table<G>& table) {
  // Collects the reports as text instead of printing or asserting, so the function needs no test
  // framework and the caller decides how to show a failure. The reports come out in the order of
  // every_series.
  std::vector<std::string> found;
  // Made once, before the loop. Its order is what links a series to its record: element i here
  // belongs to record i of the table. Moving a row of every_series without moving the matching
  // record in all five arrays makes both places report a mismatch, although no law has changed.
  const auto all = every_series<G>();
  // series_count is both the size of `all` and the extent of `records`, so one index is valid for
  // both. The loop does not stop at the first difference: a full list shows whether one law has
  // changed or whether every series of a generator has, which points to the generator or its words
  // instead.
  for (std::size_t i = 0; i < series_count; ++i) {
    // Runs the whole series again from its seed, more than 20000 draws, so one call of differing
    // makes over a million draws for its generator. Nothing is cached between calls.
    const record observed = observe(all[i]);
    // Compares the shown patterns, the digest and the next word as integers, so the test is exact.
    // Positive and negative zero count as different, and a NaN would equal itself if its bits
    // agreed, neither of which holds when doubles are compared. It also means that floating-point
    // flags such as fast-math can affect the values drawn but not the comparison.
    if (!(observed == table.records[i])) {
      // Both entries carry the name from `all`, as a record holds only numbers. Expected comes
      // first and observed second, in the same entry format that print_table uses, so the two can
      // be compared digit by digit and the observed one has the form of a table row. The
      // generator's name is turned into a std::string first because a string_view cannot be joined
      // to a literal with `+`.
      found.push_back(std::string(table.generator) + ": expected\n" +
                      testing_data::entry(all[i].name, table.records[i]) + "observed\n" +
                      testing_data::entry(all[i].name, observed));
    }
  }
  // The size is the number of series that differ, not the number of values. A series that goes
  // wrong at its first draw and one that differs only in its final word each count once; the two
  // entries in the report show which of the parts disagree.
  return found;
}

/// Prints the records of `table`'s generator as its array is written.
template <class G>
void print_table(const foreign_table<G>& table) {
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer. The `*` in the format reads an int, and passing a std::size_t there would be
  // undefined behaviour, hence the cast. The line starts with slashes so that the output can stand
  // in source code as it is.
  std::printf("// %.*s\n", static_cast<int>(table.generator.size()), table.generator.data());
  // Only the name and the type of `table` are used; its records are not read. New values can thus
  // be printed while the old ones are still wrong, or before real ones have been entered. The rows
  // come out in the order of every_series, which is the order the arrays need. The array is a
  // temporary, but the range-for keeps it alive until the loop ends.
  for (const foreign_series<G>& s : every_series<G>()) {
    // std::fputs writes the text as it is, whereas std::printf would take a percent sign in a name
    // for a conversion. It adds no line break, so the breaks have to come from the entry itself;
    // differing relies on the same when it puts "observed" directly after an entry. The string is
    // a temporary that lives to the end of this statement, long enough for the pointer to be read.
    std::fputs(testing_data::entry(s.name, observe(s)).c_str(), stdout);
  }
}

// The records, printed by DISABLED_print_golden_tables.
// clang-format off
const std::array<record, series_count> pcg32_golden{{
    // uniform_int<int>(1, 6)
    {{0x5U, 0x6U, 0x6U, 0x6U, 0x5U, 0x2U, 0x4U, 0x6U},
     0x0B6BAED71DD7C5CAU,
     3727279264U},
    // uniform_int<int>(min, max)
    {{0xFFFFFFFF917AF3EEU, 0x4ADB9CEBU, 0x7AFB68B2U, 0xFFFFFFFFEFD6976EU, 0x30F7BD2DU, 0x48E240E9U, 0xFFFFFFFFC821B766U, 0x4402198AU},
     0xEFB86FFEDEF47A82U,
     1634932080U},
    // uniform_int<long long>(-2^40, 2^40)
    {{0xC8C5A6E749U, 0xFF16333D76U, 0xFFFFFF5791AD5E1EU, 0x4FD26F527FU, 0xA42C88C8EAU, 0xFFFFFFB4DB90972CU, 0x1DBA204FFDU, 0x3D93A79EA1U},
     0x0EEF8D1512143898U,
     2569413083U},
    // uniform_real<double>(-3, 5)
    {{0x3FE7C0CA331E33B0U, 0xBFED9C3C581253C0U, 0xC0077046EA157068U, 0x400D532C9E1A7706U, 0x4013808E83EE860FU, 0xBFF17C7A89922080U, 0xC0044504573919CCU, 0x4000763349EC3926U},
     0x3A873A8E6D74514EU,
     2066660659U},
    // uniform_real<float>(-1, 1)
    {{0x3F2FE530U, 0x3F02C44DU, 0xBE0DF2B9U, 0x3F4D28BBU, 0x3D9B3EC9U, 0x3E840C2AU, 0x3F562C9BU, 0x3F27253FU},
     0xE9285A91464709D7U,
     1033862891U},
    // bernoulli(0.3)
    {{0x1U, 0x1U, 0x1U, 0x0U, 0x0U, 0x1U, 0x0U, 0x0U},
     0x8CBBB8EFE7D0F0F8U,
     2878679829U},
    // binomial<int>(10, 0.3)
    {{0x2U, 0x2U, 0x2U, 0x3U, 0x1U, 0x2U, 0x3U, 0x3U},
     0xD39A5E4C277E4CE1U,
     2164049413U},
    // binomial<int>(1000, 0.7)
    {{0x2A9U, 0x2BDU, 0x2B1U, 0x2C2U, 0x2AEU, 0x2AAU, 0x2B2U, 0x2C3U},
     0x3AC5808CC47AFA79U,
     2988270424U},
    // geometric<int>(0.001)
    {{0x8FU, 0x881U, 0x13CU, 0x326U, 0x239U, 0x4CAU, 0x3CBU, 0xBC0U},
     0x05614D2E84D12D8DU,
     2972733063U},
    // negative_binomial<int>(3, 0.4)
    {{0x3U, 0x1U, 0x3U, 0x9U, 0xCU, 0x2U, 0x4U, 0x0U},
     0x540F62F4DCE6AB83U,
     1000371396U},
    // poisson<int>(4)
    {{0x5U, 0x5U, 0x3U, 0x1U, 0x4U, 0x2U, 0x4U, 0x2U},
     0xD616B5063F6C60A0U,
     3829290750U},
    // poisson<int>(100)
    {{0x59U, 0x63U, 0x6BU, 0x65U, 0x5AU, 0x68U, 0x67U, 0x76U},
     0x43F4011D216615FDU,
     4124285938U},
    // exponential<double>(2)
    {{0x3FEE28FEE6011B7BU, 0x3FE043EF2CA20883U, 0x3FE377AAD13B08C5U, 0x3FD71A7A97931201U, 0x3FF70EE7BF378EECU, 0x3FF12A5486CA8D6BU, 0x3FCE309556E49506U, 0x3FF2F078D4573E7AU},
     0x8C0A6264BB6EC2D5U,
     2394081145U},
    // exponential<float>(0.5)
    {{0x3FC90F95U, 0x40742590U, 0x3FEE9B56U, 0x3FDCAF25U, 0x40C750F8U, 0x3F8491A8U, 0x3EDC7FBAU, 0x3EB19AA2U},
     0xC289FF44E3CE3982U,
     3486775803U},
    // gamma<double>(0.5, 2)
    {{0x3FE5036AF906AFC5U, 0x3FCBB3DD54F79EBFU, 0x3FB23E11F4A40F4CU, 0x3FE5A46D62149AA1U, 0x3F9FA2DEC5E5F4A1U, 0x3FF77FF94FACE27AU, 0x3FEA3350DC36C7D7U, 0x3F9EB9D4F9AF695FU},
     0x5A3500999EA47BF8U,
     3583245722U},
    // gamma<float>(3, 1)
    {{0x3F6BC8A4U, 0x40C8F416U, 0x401CBA70U, 0x408DF014U, 0x40C64074U, 0x4000C081U, 0x408F9FF8U, 0x40BB5C95U},
     0x0245BA44F87876DCU,
     2756830040U},
    // weibull<double>(1.5, 2)
    {{0x4013C8E5A1ADF41DU, 0x4005F4F475339828U, 0x40053E362362ECEDU, 0x3FDF0C78453709CEU, 0x40033D262458D729U, 0x4005093335A2389CU, 0x3FF1434137962B60U, 0x401295BCB02E3BD8U},
     0x6029F7CED9BCE709U,
     270376623U},
    // weibull<float>(0.5, 1)
    {{0x3F49B705U, 0x3E71C173U, 0x40515336U, 0x3F1CFF00U, 0x3ED2F406U, 0x3F069B50U, 0x3EC96B34U, 0x3FE10C1DU},
     0x419BA30C5E48D3F4U,
     567836574U},
    // extreme_value<double>(1, 2)
    {{0xBFE52C09852B79D8U, 0x4003E3163138BB5CU, 0x3FF95EF57C5A5B2EU, 0x3FE559AF7DE72CF0U, 0x4019CD8818978032U, 0x3FE0C0E5964F1699U, 0x3FE1BC61E9E167DFU, 0x3FFAB71C77E771F8U},
     0x28445F4E1FE1C4D5U,
     3870682727U},
    // extreme_value<float>(0, 1)
    {{0xBF2850B0U, 0x3F9C5EC4U, 0xBCEACCEBU, 0x3E4E6E8EU, 0xBF4A8DB1U, 0xBF8B35F6U, 0x3ED43C32U, 0x3E61C875U},
     0x352F0C8375F8BF7DU,
     1869094607U},
    // normal<double>(10, 2.5)
    {{0x402E049833A50A51U, 0x4024BE1C82373A6AU, 0x402A745B9BFBD44AU, 0x40279C8592DD0C17U, 0x402AB5D554F74F9BU, 0x4023F4F363490876U, 0x4027269AE92054B2U, 0x402BEDCCC6312EA0U},
     0xF41011F373CFE641U,
     1837942791U},
    // normal<float>(0, 1)
    {{0xBD357C12U, 0xBECE880EU, 0x3ECB575DU, 0x3E3C290CU, 0x3CD01E63U, 0x3FB6C61BU, 0x3F9D5FABU, 0x3F28E299U},
     0x0DF7E4BB1888021FU,
     1960401837U},
    // lognormal<double>(0, 1)
    {{0x3FE1761F38BABCD2U, 0x400EAC14FAFCCEF3U, 0x3FD2CBBA3DA3E633U, 0x3FCBFCB107C53E8CU, 0x3FBB27760F86F3DFU, 0x3FE22456A0CDA2CAU, 0x4015EEE7453A70BFU, 0x4007A01F3D25743AU},
     0x5F59671F07073FECU,
     1244652402U},
    // lognormal<float>(1, 0.5)
    {{0x40936F8DU, 0x404CC553U, 0x3FB29741U, 0x4133B882U, 0x4090529CU, 0x40AA228DU, 0x4005D6D7U, 0x40C5F967U},
     0x74E5232CAE847208U,
     2946950730U},
    // chi_squared<double>(3)
    {{0x40164160FC23F779U, 0x4013338726008CB5U, 0x4009A33AA6F2402CU, 0x3FF1F162D10188A8U, 0x400C854D08C5F4AAU, 0x3FF987106FC8AC56U, 0x3FC44C0FA426FCD5U, 0x400C9C27F1061429U},
     0x4ABE5B370FBD1AFAU,
     1552893488U},
    // chi_squared<float>(0.5)
    {{0x3B1844DCU, 0x3E131B29U, 0x3A69EDDDU, 0x403CA035U, 0x385BFDA0U, 0x3C86A183U, 0x3ECE4E20U, 0x3D00C056U},
     0x70445029AC29665CU,
     3541897266U},
    // cauchy<double>(0, 1)
    {{0xC00158275875A187U, 0x3FE327829DDCBD29U, 0x3F93EEE82B8FA098U, 0x3FA30F28B3A04F75U, 0xBFE2B866EC1BC611U, 0x3FE04A96BF473DE4U, 0x3FDF799069D1DA7DU, 0xBFE2478A17A733C3U},
     0x306837D1C3142838U,
     519184362U},
    // cauchy<float>(2, 3)
    {{0xC06B3A86U, 0x40D0CFE9U, 0x3F57F654U, 0xC19FB16BU, 0x3FF4F385U, 0x4123F8C4U, 0xBF9BB182U, 0xC1F319FDU},
     0xEEA85566306D38B5U,
     4231915833U},
    // fisher_f<double>(3, 7)
    {{0x3FF06B1DC5F8D2E7U, 0x4008F718899FD237U, 0x3FF67F7841B942EAU, 0x401B5378297B786EU, 0x3FE75163C2972294U, 0x3FE962196A4828D0U, 0x3FEE9F190F20E951U, 0x3FE9E7B8AC1245A5U},
     0xE3895362F2075EB3U,
     461794255U},
    // fisher_f<float>(10, 0.5)
    {{0x442736A3U, 0x3F60B4D7U, 0x3FC67FB7U, 0x3F9CD3E9U, 0x3EDBE4CFU, 0x3E7EE404U, 0x46E37037U, 0x40704247U},
     0xEE4FBA74BB642E17U,
     2683850945U},
    // student_t<double>(2.5)
    {{0x3FDEE8930462A439U, 0xBFFDF8F81A8DBA8AU, 0xC00BEA22A67D34D7U, 0xBFE41FAFD2CDB2F6U, 0x3FD28626C5A549E7U, 0xBFD581BF51BDD506U, 0xBFCBDC43AB3054FDU, 0x3FD24139E8B9519FU},
     0x970EF9E0241D020FU,
     3108673654U},
    // student_t<float>(30)
    {{0x4025290AU, 0xBE4300D4U, 0x3F977BFFU, 0xBE9DFC01U, 0x3DD54B78U, 0x4055BD52U, 0x3F5BFAC3U, 0xBF257A0CU},
     0xF978B0FF16AED33FU,
     1207452858U},
    // discrete<int>{1, 0, 2.5, 7, 0.5}
    {{0x3U, 0x0U, 0x3U, 0x2U, 0x3U, 0x3U, 0x3U, 0x0U},
     0xB3DDC9616679745FU,
     1722279264U},
    // piecewise_constant<double>{0, 1, 3, 7}
    {{0x3FE389640F6FEA59U, 0x3FFBC7287C9F4787U, 0x4015B6999A491902U, 0x3FF0737CE2C3F379U, 0x3FF81EA86325CB2DU, 0x40037A66875CF26BU, 0x40058771318B255AU, 0x3FC5A013C76963DCU},
     0x1BE1801096B69C91U,
     2858163560U},
    // piecewise_constant<float>{-1, 0, 1}
    {{0xBEC1D447U, 0x3CC39EACU, 0x3EE19387U, 0xBD48C9EBU, 0xBF7DD267U, 0xBEDB109DU, 0x3F4F3337U, 0xBEF23C5DU},
     0x2EA9A520F539A258U,
     2734408346U},
    // piecewise_linear<double>{0, 1, 3}
    {{0x3FF70BF047F2240AU, 0x4002952B8514EC4AU, 0x4006433B275FE9D9U, 0x3FFD65CF6E2AAD02U, 0x3FEB0AE6AB4396A1U, 0x4000FFD75E5661DAU, 0x3FFBD3C586934620U, 0x3FFCFD291005923BU},
     0x19C0F11D065EC157U,
     854007773U},
    // piecewise_linear<float>(4, 0, 2, 1 + x)
    {{0x3FF5BB1CU, 0x3EE0AA6DU, 0x3FA42796U, 0x3FE98449U, 0x3F80EEACU, 0x3F0C93E8U, 0x3F81F545U, 0x3F6EE2DCU},
     0xC821869DB86D25E6U,
     1586592598U},
    // normal
    {{0xBFE3CC541EB298F4U, 0xBFB1CFE301AB5E96U, 0x3FF3F09E72EAECE7U, 0x3FEF44CB5BCA2E05U, 0x3FFD5E80412A3BFEU, 0xC0045534822129C4U, 0x3FEBB4A42DCC048EU, 0xBFFF926B7C7CDBB1U},
     0x2A0A5DDB9967070EU,
     1955575679U},
    // normal(10, 2.5)
    {{0x402C4C7117F70D46U, 0x40166182CC8B08F0U, 0x401F507A77F53C46U, 0x40212B9C2F96E080U, 0x402B831650877BECU, 0x401FC234D02CCFF0U, 0x401837B28145892CU, 0x402414DCB66AFAC4U},
     0x777282408D8DD9BDU,
     3753520018U},
    // exponential(0.25)
    {{0x3FD264112CC3B19EU, 0x401B7B2B0370FFA6U, 0x400F867D9C45A8A7U, 0x3FC6DFCEBAEF4EB6U, 0x3FF83716C8CE3CEAU, 0x40066F10094EE2CDU, 0x4010462A00EE7A90U, 0x401965F5D377D88DU},
     0x807C86732DA4641BU,
     193650697U},
    // uniform_real(-3, 5)
    {{0x400A60A3E3A0D182U, 0x4008C266F59FDC60U, 0x4007B72DF29165B4U, 0x4010D7942D6A0205U, 0xBFE123CA8AB82D58U, 0x4004EBCCB65DD892U, 0x3FED4D3A4849A7E8U, 0x400DEE9F7FEBEFD6U},
     0xF230057191F9ADF5U,
     2645347021U},
    // bernoulli(0.3)
    {{0x1U, 0x0U, 0x0U, 0x0U, 0x1U, 0x1U, 0x0U, 0x0U},
     0x3FA18384DB29BABFU,
     1984152285U},
    // gamma(0.5, 1)
    {{0x3FC0B9E05BDA2EE3U, 0x3FF1E6C4C2B4CA6DU, 0x3F4DBFEB7EAEFA59U, 0x3FD1E46FB446D774U, 0x3FA29D2E350D6AA0U, 0x3FFA3730F4275E17U, 0x4003050290DBC83DU, 0x3FC34DD9FE6B96D3U},
     0xA6AF723B4CF391C5U,
     537674622U},
    // gamma(2.5, 2)
    {{0x401574E86CAE9B54U, 0x4022D413DC753B3EU, 0x3FEE93F052EBD762U, 0x400A1A87228538A3U, 0x4000446F219082E4U, 0x4018D51C9E876D68U, 0x400BF0E72A23822EU, 0x402941B61637AC75U},
     0x27BDF9698763D310U,
     2742328532U},
    // poisson(4)
    {{0x6U, 0x5U, 0x4U, 0x3U, 0x5U, 0x5U, 0x5U, 0x2U},
     0xD2AA3137CFD42E4BU,
     3813170065U},
    // poisson(37.5)
    {{0x23U, 0x24U, 0x19U, 0x20U, 0x1AU, 0x27U, 0x1AU, 0x2CU},
     0xA2274E1D444C42FAU,
     107560434U},
    // discrete(1, 0, 2.5, 7, 0.5)
    {{0x3U, 0x3U, 0x3U, 0x3U, 0x4U, 0x4U, 0x3U, 0x2U},
     0x2C7EADC51B989666U,
     2659371125U},
    // shuffle(0..9)
    {{0x1D2FAA600U, 0xCF2D6F2AU, 0xFB5BC5D6U, 0x10200B466U, 0xAB73F8FFU, 0x5F0D8DDEU, 0x12B2F3DEBU, 0x54F5DBE8U},
    0x168794222CACD074U,
    1685754564U},
    // uniform_below(3 * 2^30)
    {{0x2BB0C3FU, 0x6F2644C4U, 0x15FFD447U, 0x5E5DC467U, 0x96EC2805U, 0x68A95F6DU, 0xB5B1B38EU, 0x435049B5U},
     0x41E09ABF8D62F0F1U,
     3927195034U},
    // uniform_below_64(2^52 + 3)
    {{0x5CCBC6DF21206U, 0xCA7EB38547FEBU, 0xFBF47F0CBAB96U, 0x4C2656E0BA24FU, 0x34EFB8FD4056DU, 0x4642A38543269U, 0xF9AD319E9D19CU, 0x366459B9A679BU},
     0x6CD337B09BD14EBAU,
     2771279726U},
    // uniform_below_64(3 * 2^62)
    {{0xA8A26C01330E13DFU, 0xBF8A82185DE583D7U, 0x7009970C084A8EA7U, 0xB9BC23165119C2ACU, 0x473548417B706FB4U, 0xAC7B76603F3F1772U, 0x47DC0B7F42AD060CU, 0x29E3AB2DE2E1B0FBU},
     0xD0DE535AFD86FA47U,
     1891859235U},
    // next_double
    {{0x3FDC4149AB564CE2U, 0x3FC44B68707CDB3CU, 0x3FAA894501185D30U, 0x3FDF5A39F1B70FAAU, 0x3FE47BFC8C68F71BU, 0x3FEA60D5B85DF5D1U, 0x3FECCE6A2E14780EU, 0x3FEC576D9F910D1EU},
     0xFD0E03AC6D555855U,
     2305524028U},
}};

// Same rows and seeds as the pcg32 array, drawn from splitmix64, so the numbers differ while the
// laws do not. Counts are written in hexadecimal: the first binomial<int>(1000, 0.7) value, 0x2BC,
// is 700, which is also that law's mean of 1000 * 0.7. A quick check of that kind helps when a row
// has to be printed again, since a plausible value near the mean is the least a correct law should
// give.
const std::array<record, series_count> splitmix64_golden{{
    // uniform_int<int>(1, 6)
    {{0x2U, 0x2U, 0x2U, 0x3U, 0x4U, 0x5U, 0x2U, 0x3U},
     0x2056BA0C0CC04060U,
     1612204102U},
    // uniform_int<int>(min, max)
    {{0x6EFA317FU, 0xFFFFFFFFE1770081U, 0xFFFFFFFF8ECBB336U, 0x75412093U, 0x3943CBFU, 0x6B9DE7C7U, 0xFFFFFFFFBA749023U, 0xFFFFFFFFCA97874FU},
     0x288278AFD3662542U,
     3915668113U},
    // uniform_int<long long>(-2^40, 2^40)
    {{0x353126C089U, 0xFFFFFFD57E5D091FU, 0x11A00AAD05U, 0xFFFFFF5A36D7D562U, 0xF84C88A087U, 0xEFA1A7353FU, 0x1E88E73924U, 0xFFFFFF571900B940U},
     0x3DA18BD092505523U,
     1391853969U},
    // uniform_real<double>(-3, 5)
    {{0xBFDB31BF2D8A09E0U, 0x4005048160A60AA6U, 0xBFECEAF7CC11E478U, 0x4000CF4F3A7AB956U, 0x3FE883B1BF6E46E8U, 0xBFF7A8E6FD612158U, 0xC005FE6D52A7340EU, 0x40123B1BCF76709AU},
     0x65101BD9792673BBU,
     1676270898U},
    // uniform_real<float>(-1, 1)
    {{0xBCA9CB76U, 0xBEC7E77BU, 0xBEF18BE6U, 0xBDA5B2FAU, 0xBF65A98BU, 0xBE1ADFC4U, 0x3F34911EU, 0xBE16924AU},
     0x46973F78AA5E15FEU,
     3082301836U},
    // bernoulli(0.3)
    {{0x0U, 0x1U, 0x0U, 0x0U, 0x0U, 0x0U, 0x1U, 0x1U},
     0xEB647D4C39E4DDF2U,
     4055665791U},
    // binomial<int>(10, 0.3)
    {{0x1U, 0x4U, 0x3U, 0x5U, 0x2U, 0x2U, 0x5U, 0x3U},
     0x7E7410FA16EDE772U,
     947184509U},
    // binomial<int>(1000, 0.7)
    {{0x2BCU, 0x2C7U, 0x2B3U, 0x2B6U, 0x2A8U, 0x2B8U, 0x2D3U, 0x2D1U},
     0xFB3316B64A37BDC5U,
     3124661273U},
    // geometric<int>(0.001)
    {{0x11FU, 0x174U, 0x755U, 0x8CBU, 0xF8U, 0x135U, 0x12CU, 0x38BU},
     0x6D6EBB40EC7C9283U,
     3746164081U},
    // negative_binomial<int>(3, 0.4)
    {{0x4U, 0x3U, 0x4U, 0x2U, 0x5U, 0xBU, 0x1U, 0x0U},
     0xC352618459ACE0CBU,
     2431708517U},
    // poisson<int>(4)
    {{0x1U, 0x6U, 0x2U, 0x5U, 0x1U, 0x6U, 0x3U, 0x5U},
     0xC46C403AD3E3006CU,
     1375118427U},
    // poisson<int>(100)
    {{0x51U, 0x60U, 0x6EU, 0x62U, 0x5DU, 0x75U, 0x57U, 0x68U},
     0x4DFB62C100943DBDU,
     525614239U},
    // exponential<double>(2)
    {{0x3FA9183116A5C8B6U, 0x3FDF01FD4189715AU, 0x3FB63D47A76494FAU, 0x3FE7E2D5B511ACD8U, 0x3FC2387B95D20723U, 0x3FF8F421FFC7B6A0U, 0x3FC9CEE0E70F3D48U, 0x3FDBB437F9F14DD0U},
     0x2EC31E7FAE674A69U,
     2775980666U},
    // exponential<float>(0.5)
    {{0x3F731B90U, 0x3F0A3D73U, 0x406D5320U, 0x4102A43FU, 0x3FBA7413U, 0x4011837DU, 0x405372F0U, 0x40A55644U},
     0x2EE50A8C30F92381U,
     1959439167U},
    // gamma<double>(0.5, 2)
    {{0x3F85A029E1800342U, 0x3FF881A5F59047FCU, 0x3FD8C5EDBF81CAAEU, 0x3FFA2F9E4F034A28U, 0x3F88DE28B267DA37U, 0x3FFA86B52C557AA8U, 0x3FA240606446148AU, 0x3FF794FE5E4D008FU},
     0xC34653E3BAC8D76FU,
     1821440863U},
    // gamma<float>(3, 1)
    {{0x3F6C4182U, 0x405DDCFDU, 0x3FC2FF86U, 0x3F271F08U, 0x40A5948BU, 0x3FCAF193U, 0x40C3F221U, 0x3FFE677FU},
     0xF3544DB7DFE6323CU,
     1484575065U},
    // weibull<double>(1.5, 2)
    {{0x3FF1C3289C84D263U, 0x3FD9446C02C2A818U, 0x3FEC3054DEEF1F4BU, 0x400986BD10EE0D0BU, 0x3FD6AE9A55C7BD79U, 0x3FF0241F190CA69BU, 0x3FFC96459B9B9F84U, 0x40075F7B6E35AA69U},
     0xA43BB973BDF9EB13U,
     2060354093U},
    // weibull<float>(0.5, 1)
    {{0x3E155799U, 0x401345E0U, 0x4013B668U, 0x3F926309U, 0x3AB1620DU, 0x3EEC3CECU, 0x3C16389CU, 0x3D64AA22U},
     0x48129F9E91A33CC0U,
     2199214178U},
    // extreme_value<double>(1, 2)
    {{0x3FF5F5684AEEB199U, 0x3FC9EE57A338DB28U, 0xBFEBB2BBA49A44B4U, 0x400DE8CD4029A5B0U, 0x3FF65EAAC4CEF898U, 0xBFE94BFE2036E07AU, 0x400E7BECD2BD6ECEU, 0x401451758A182F56U},
     0x0D88BF7DFC16BEDEU,
     1127273071U},
    // extreme_value<float>(0, 1)
    {{0x3EA687EEU, 0xBD2736D0U, 0xBF73333AU, 0xBE9AC4C5U, 0x4086BDB3U, 0x40CAEC54U, 0x3FB830A7U, 0x404AE355U},
     0x5BD9F27B7A952DB3U,
     1084565682U},
    // normal<double>(10, 2.5)
    {{0x4022018EB748DE7DU, 0x401F66D0D830032EU, 0x40266B63C953F454U, 0x4023990AB252E997U, 0x402431B1308EE478U, 0x40268BF83819B324U, 0x40204A90E2E2B959U, 0x40292EEF45B149F4U},
     0x8D8A2A34BCB4CF7AU,
     2966347720U},
    // normal<float>(0, 1)
    {{0xBD98280CU, 0xBEB200DAU, 0xBF79A363U, 0x3F88BF89U, 0x3FCD9C7EU, 0xBEC74D5EU, 0x3E45EC32U, 0xBF8A4CE0U},
     0x239C3A628A66561BU,
     1778310589U},
    // lognormal<double>(0, 1)
    {{0x3FFE88A5A686B045U, 0x3FF24E10439E151BU, 0x400C12A5D9EEC7F2U, 0x3FF26BDDBA66D8A3U, 0x3FE7CDBA8DAEE365U, 0x3FF2F6259DA5E373U, 0x3FE3EEDF43A2FD8AU, 0x3FD71781BA39E6A2U},
     0x6D29065ADD0B8E6DU,
     1999250293U},
    // lognormal<float>(1, 0.5)
    {{0x4069D16BU, 0x40253CECU, 0x40490B7DU, 0x3F4ABB66U, 0x4016394CU, 0x409B2859U, 0x402FDEA9U, 0x400F4188U},
     0x00C8A060A10706AFU,
     2806334187U},
    // chi_squared<double>(3)
    {{0x40078FD0A9007739U, 0x3FC6ED00155215B2U, 0x3FFF88B93FBAA0BCU, 0x3FEBE11E9564D36BU, 0x3FF99CDB67B66348U, 0x3FED4974AB5C090FU, 0x4006D77220576B6DU, 0x4023B57DE5EFD6AAU},
     0x155736C3900450A9U,
     3249533883U},
    // chi_squared<float>(0.5)
    {{0x400A7C00U, 0x3D50C50BU, 0x3FE6BD9AU, 0x39E12990U, 0x3E519455U, 0x39F15582U, 0x3CCECC5BU, 0x3C3D6485U},
     0xAC5ACD8976A81363U,
     894155248U},
    // cauchy<double>(0, 1)
    {{0xBFB5B0947BFAAC35U, 0x4006D6479DE509A3U, 0x3FD3A96E73939432U, 0x3FCBE8F346CEF817U, 0x40397D0C3D0FB403U, 0xBFF7B13A358D8CC7U, 0xBFCC3BD8C77CAE6CU, 0xBFD1BD9247FED415U},
     0xFFF8DA219AF7EA25U,
     132957565U},
    // cauchy<float>(2, 3)
    {{0x3F8F6D09U, 0x412CFC77U, 0x40B0C8F8U, 0x405B7814U, 0x408A26D0U, 0x41771344U, 0x40D8E425U, 0xBF3C3CDBU},
     0xB0EA8245D9661E30U,
     2346796691U},
    // fisher_f<double>(3, 7)
    {{0x40063988671B7D38U, 0x40082F27B4C361C4U, 0x3FF5840CE8E26052U, 0x3FC211258BDCD652U, 0x3FEC0371374EC8B0U, 0x3FE5504728DBA66CU, 0x4002E14691023283U, 0x3FF382ADFA54D256U},
     0xF42E9CE716FA1FA6U,
     1938382952U},
    // fisher_f<float>(10, 0.5)
    {{0x4104F14FU, 0x42DA4F75U, 0x3F016367U, 0x3FE8A422U, 0x3FFF346EU, 0x3F1DCA3DU, 0x423C9A30U, 0x454AA564U},
     0x4D66FF7C938A2C2BU,
     97230992U},
    // student_t<double>(2.5)
    {{0x3FF83CA83ED25B45U, 0x3FF44A5520CC404DU, 0xBFE4A121EBE24F19U, 0xBFFCEB6AFDF2CE4DU, 0x3FF4477A5B36CA0EU, 0xBF9E04B5B225BE31U, 0xBFDE2A07351266F9U, 0x3FF55A3519131A50U},
     0x4866489A3F6D8461U,
     2019651295U},
    // student_t<float>(30)
    {{0xC012D5AEU, 0x3F9F976DU, 0xBDB394D4U, 0xBFABC7D3U, 0xBE5BDDC1U, 0x3ED2A6CFU, 0xBEB0FDD0U, 0x4005FC34U},
     0x8EAC7A7DEDD7E7D6U,
     1296900372U},
    // discrete<int>{1, 0, 2.5, 7, 0.5}
    {{0x0U, 0x2U, 0x3U, 0x2U, 0x2U, 0x3U, 0x2U, 0x3U},
     0xDC771CF20A05720FU,
     3832951317U},
    // piecewise_constant<double>{0, 1, 3, 7}
    {{0x3FDEFC9A1250B074U, 0x4004A237087CCD76U, 0x40035672E9D3380EU, 0x40192E4FC29E9228U, 0x3FF63486C86D1487U, 0x4004575FB54901B9U, 0x3FF6E20E5D3BCD31U, 0x3FFFCDF6613DF67CU},
     0x117E19940C315FC1U,
     3231743365U},
    // piecewise_constant<float>{-1, 0, 1}
    {{0x3E1AE18DU, 0xBF01E004U, 0xBF6DCC26U, 0x3C638B3AU, 0xBE770161U, 0x3F719797U, 0xBE1400B9U, 0xBD1A85E3U},
     0x12A115C6EC402367U,
     1986774620U},
    // piecewise_linear<double>{0, 1, 3}
    {{0x40033DF704FFC390U, 0x400652F45269727CU, 0x3FF1FD58A31A8D20U, 0x40050850AD6B05FBU, 0x3FE82E4FAC498196U, 0x3FFB9D627D175358U, 0x3FF6FC7D295E4D4BU, 0x3FE1834C76566DCEU},
     0xF7E70121110E5D52U,
     2994131538U},
    // piecewise_linear<float>(4, 0, 2, 1 + x)
    {{0x3F8A45D3U, 0x3EF8AB77U, 0x3C6BBFCBU, 0x3E50A3B7U, 0x3FD0941DU, 0x3F0F9206U, 0x3F39F507U, 0x3F2A37F1U},
     0x3D8F3E209F4ECB57U,
     2045291564U},
    // normal
    {{0xBFC30F05DEE8B223U, 0x3FF580E258B2F34CU, 0xBF9F48ED0D6BB65FU, 0xBFEAFC451A14E7BCU, 0xBFDAE0140E3696ECU, 0xBFF995090DFCBFEEU, 0x3FF24881743CD7F0U, 0xBFDC50ED7DF838E1U},
     0xCC70280799C2EDF0U,
     3539729345U},
    // normal(10, 2.5)
    {{0x40220D3B4907AEF3U, 0x401E3387A3D50C9AU, 0x4027355356B9D6DCU, 0x40272C1EB6A381F7U, 0x40260058F9A6866AU, 0x4019B4CAEA7CC644U, 0x4025349A7352D738U, 0x4029B8B6E23D6E70U},
     0x30075D5B73FF3288U,
     336415485U},
    // exponential(0.25)
    {{0x3FF76B0CF2306B03U, 0x402AD9CD9D4155D8U, 0x40024F3ABCBCA5B9U, 0x4015640085C30E3FU, 0x3FF549767958669AU, 0x3FF827DED3331D00U, 0x4014262E14E25AC2U, 0x400B064E61520619U},
     0x3AED6A87371E8579U,
     2363820801U},
    // uniform_real(-3, 5)
    {{0xC000BD3AC127F382U, 0x4004D19BE3DC0D4CU, 0x3FFE75F45D050DD0U, 0xC0035626C4CAA1B2U, 0xBFF44BB923548668U, 0x4000B7DDC848FA78U, 0xBFFEB38A53441028U, 0x40107061A7721648U},
     0x4A2A617236126360U,
     934822715U},
    // bernoulli(0.3)
    {{0x0U, 0x0U, 0x1U, 0x1U, 0x1U, 0x0U, 0x0U, 0x0U},
     0x13BDC807D32F2473U,
     3062586553U},
    // gamma(0.5, 1)
    {{0x3FE0CA90A6E059BBU, 0x3FA7D129AC9B4E56U, 0x3FE7915809F8ADFCU, 0x3FE4196707F48487U, 0x3FE1381A86AC99A0U, 0x3FD0F4E18D6D0186U, 0x3ED0A884E9A2A832U, 0x3FE4C379340346C3U},
     0x4F733E24C12559D8U,
     1236736114U},
    // gamma(2.5, 2)
    {{0x4003D90C780ADCDCU, 0x4022E7B476CCB1B5U, 0x4011150E4DD513D6U, 0x3FF780FC2B47C72CU, 0x400F48E9E6628D38U, 0x401B5099B655653DU, 0x401B838DB9A1E991U, 0x402A542C57D3A1CBU},
     0x1A9125AB206DEFE1U,
     1818870971U},
    // poisson(4)
    {{0x5U, 0x3U, 0x5U, 0x3U, 0x6U, 0x3U, 0x5U, 0x3U},
     0xBB7F1DAE3F4B82FFU,
     52733227U},
    // poisson(37.5)
    {{0x23U, 0x2DU, 0x28U, 0x23U, 0x26U, 0x29U, 0x20U, 0x28U},
     0x54C18719E26594CAU,
     3609412609U},
    // discrete(1, 0, 2.5, 7, 0.5)
    {{0x3U, 0x2U, 0x3U, 0x0U, 0x3U, 0x3U, 0x2U, 0x2U},
     0xC87B094C5EF2C221U,
     429697450U},
    // shuffle(0..9)
    {{0xCEADFCB0U, 0x1969E0BFDU, 0x12F9B4C90U, 0x2077DA49BU, 0x1E736C113U, 0x1ED32DF14U, 0x200AE13EDU, 0x244E28A3AU},
    0x5CB923432270ED4DU,
    2667819735U},
    // uniform_below(3 * 2^30)
    {{0xB495C946U, 0xBCE531DBU, 0x585D3687U, 0x25F89AE9U, 0x6C6624FU, 0x589F27A1U, 0x348560D7U, 0x85F99A7DU},
     0x14D2F9511D9503CEU,
     896865528U},
    // uniform_below_64(2^52 + 3)
    {{0xC80DE0F9D4D63U, 0xEF9983FB367D7U, 0x1398B51CED0A2U, 0xAC2549FFE6A60U, 0xD525872DB20E6U, 0xC98ECA97FE4D1U, 0x488ADAA64E99BU, 0x9B99406D5BBE2U},
     0xD8ECA580EEF10D92U,
     1877278377U},
    // uniform_below_64(3 * 2^62)
    {{0x7C0FD768CA1058C0U, 0x55B91DB07CC4562U, 0x6CA6F38D649FE979U, 0x60D4D005CEA43A6FU, 0xA0F43F3A678DE127U, 0x9882678173FA630FU, 0x640D206A47ECDA22U, 0xB1DD7D5E71477C18U},
     0x95A591C08D7009E0U,
     3443975296U},
    // next_double
    {{0x3FE876FE9C3D5537U, 0x3FDD065BB3072902U, 0x3FD21DA5DACBAFD2U, 0x3FD4D9406D4A43C4U, 0x3FEE95F086B2D30CU, 0x3FC1C5517D3F8360U, 0x3FB823F155352DF8U, 0x3FB316BB087080A8U},
     0x51D8FA568D5D6A34U,
     3049693776U},
}};

// The comment above each record is for the reader only; the compiler and differing go by position.
// A record pasted one place too high or too low still compiles, because all records have the same
// type, and shows up only as a mismatch. In the row "uniform_int<long long>(-2^40, 2^40)" the
// leading FFFFFF marks negative results, since the range has 2^41 + 1 members and is centred on
// zero. Such a range needs more than one 32-bit word per value.
const std::array<record, series_count> minimal_standard_golden{{
    // uniform_int<int>(1, 6)
    {{0x2U, 0x2U, 0x3U, 0x4U, 0x1U, 0x4U, 0x1U, 0x5U},
     0x68DA41189E4A5523U,
     3509478424U},
    // uniform_int<int>(min, max)
    {{0xFFFFFFFF87B5FAE8U, 0xFFFFFFFFEA55F6BEU, 0xFFFFFFFFE312F3BBU, 0xFFFFFFFFC30DBDE7U, 0xFFFFFFFF8C44D7FDU, 0x6B56E2A6U, 0x1F94DA8CU, 0x43CA85BDU},
     0xC3EEDA8EF356A8AEU,
     4244441556U},
    // uniform_int<long long>(-2^40, 2^40)
    {{0x8888A59513U, 0xFFFFFFB80969BDFBU, 0xEA0E84FA71U, 0xFFFFFF407F77B385U, 0xFFFFFFA42283973CU, 0xFFFFFF48E8096B0FU, 0xD6B4F1BEA8U, 0xFFFFFF58FB99DD51U},
     0x93D232AD44AF4214U,
     1326284192U},
    // uniform_real<double>(-3, 5)
    {{0x401185B73D922A0AU, 0xBFFAAE819EA66BF8U, 0xBFDB43A82AE41080U, 0x40013C793DC8B72EU, 0xC001B24EB6B7AD2EU, 0xBFE74C25A9358348U, 0xBFF0487467A86950U, 0x3FF6C42BD786A4A0U},
     0xC49A5C0DC0388707U,
     1214718442U},
    // uniform_real<float>(-1, 1)
    {{0x3EA2F047U, 0xBF38D684U, 0xBF09BCD3U, 0xBF34C673U, 0x3E8D82CEU, 0x3EEE5EBFU, 0x3EE4A66EU, 0xBF6DC604U},
     0xADFA6F089C534CF0U,
     2192196446U},
    // bernoulli(0.3)
    {{0x1U, 0x0U, 0x0U, 0x0U, 0x0U, 0x0U, 0x1U, 0x0U},
     0x6114E07C0D78AEDBU,
     3292786792U},
    // binomial<int>(10, 0.3)
    {{0x4U, 0x3U, 0x3U, 0x4U, 0x5U, 0x2U, 0x4U, 0x2U},
     0x59012DD4512DE431U,
     2609223785U},
    // binomial<int>(1000, 0.7)
    {{0x2BAU, 0x2AEU, 0x2B8U, 0x2C4U, 0x2B8U, 0x2DBU, 0x2A3U, 0x2B4U},
     0x3ADB787BC52D38DFU,
     3241956969U},
    // geometric<int>(0.001)
    {{0x22U, 0x6EU, 0xC2U, 0xB37U, 0x3B7U, 0x275U, 0x6C6U, 0x14U},
     0x697D82C0CD22B431U,
     3723371343U},
    // negative_binomial<int>(3, 0.4)
    {{0x3U, 0x0U, 0x6U, 0xBU, 0x1U, 0x2U, 0xBU, 0x3U},
     0x39EAA5F4C2FBB7A5U,
     1471111137U},
    // poisson<int>(4)
    {{0x5U, 0x6U, 0x5U, 0x5U, 0x1U, 0x5U, 0x1U, 0x5U},
     0x15549200CF04F42AU,
     260875397U},
    // poisson<int>(100)
    {{0x64U, 0x6AU, 0x68U, 0x64U, 0x5EU, 0x5DU, 0x5FU, 0x61U},
     0x0B9D00A085BC6A29U,
     4230239333U},
    // exponential<double>(2)
    {{0x3F9247E02228D721U, 0x3FF183D6DB834900U, 0x3FC8D754BEF5BCCBU, 0x3FF2909E739D6CD3U, 0x3FEADB58617837ABU, 0x3FD42216BD48A6F0U, 0x3FF7CA6009525613U, 0x3FF1A10BAB8A3987U},
     0x2EA20F1F628D3336U,
     24486807U},
    // exponential<float>(0.5)
    {{0x3F962BD0U, 0x4033F477U, 0x4042654FU, 0x3F7A5EE4U, 0x3DBCB282U, 0x3FEE18F9U, 0x3F735B17U, 0x4044FEF7U},
     0xD9CE3ECD241D80A3U,
     1940368334U},
    // gamma<double>(0.5, 2)
    {{0x3F58340217A9E099U, 0x3FE769FCC1814C9DU, 0x3F085C799DA86A3CU, 0x3FF944EA19BE1ABAU, 0x3F8D9E2478D3621AU, 0x400B50B545B63432U, 0x40005D35640B366AU, 0x3FB5491AE0F3EDCBU},
     0x538FD868AA92768FU,
     2345843733U},
    // gamma<float>(3, 1)
    {{0x400FF478U, 0x3F66A147U, 0x3FCBD014U, 0x402B8C80U, 0x408687DFU, 0x401760BEU, 0x4036F051U, 0x3F308A04U},
     0xC55AC77C77F44608U,
     4284822792U},
    // weibull<double>(1.5, 2)
    {{0x40011EF405F46616U, 0x3FF99ACAA7ABB100U, 0x3FC90CD3AE75EA2AU, 0x400A4BD12B8359B9U, 0x400005A6D4E2CF6BU, 0x3FE1909D73568610U, 0x3FEB1FC4C7E2C6C5U, 0x3FF44083ED7F24B0U},
     0xFDC46110142CD2D7U,
     547925908U},
    // weibull<float>(0.5, 1)
    {{0x3F6FB764U, 0x3D96EA40U, 0x4072378BU, 0x3E757DB9U, 0x4068960EU, 0x406D100AU, 0x412473C8U, 0x401A6B9FU},
     0x8080CF8B597EE9B2U,
     3343876945U},
    // extreme_value<double>(1, 2)
    {{0x400722D4368E01BAU, 0xBFDC555FE7840990U, 0x4017E0D946E46A44U, 0xBFD9A68DC3E33230U, 0xBFEADA23FA20B092U, 0x3FF3FD0CD5EA8E3DU, 0x40115581A738B2A0U, 0xBFEC2950B721F05EU},
     0x4058D2790DB1ED8CU,
     4169903724U},
    // extreme_value<float>(0, 1)
    {{0xBF44D293U, 0xBECE9C66U, 0x40045CE1U, 0x3F3A52A8U, 0x3F3053EBU, 0x3D30C752U, 0xBD57C70CU, 0xBC05E684U},
     0x788339ADE28C8359U,
     2944931064U},
    // normal<double>(10, 2.5)
    {{0x40299FBAFD54EEDBU, 0x4026E42AFD4054DCU, 0x40230431DF11D8F3U, 0x4017F8A2F18EE8DFU, 0x4023266D4105D13AU, 0x40255CFFD85AAF92U, 0x402AF5F317DBE47EU, 0x402B8DC9C6347689U},
     0x8F248C57D73AD785U,
     194281742U},
    // normal<float>(0, 1)
    {{0x3F3520C0U, 0xBEE55497U, 0x3E89A709U, 0x3F00E910U, 0xBF942AD0U, 0xBF19706AU, 0x3EA22131U, 0x3F00B7AAU},
     0x271886EE943C81A1U,
     495117624U},
    // lognormal<double>(0, 1)
    {{0x3FB9EA04C14A2D61U, 0x3FED9176E5E7B33DU, 0x3FF532501A7C9AC9U, 0x40136EC66F380F95U, 0x3FD3DFBB27B8C913U, 0x400EB1BA8366093FU, 0x3FE096E63BAE7627U, 0x3FD51078FBE11735U},
     0x1B44CD29CC237C3EU,
     1159800815U},
    // lognormal<float>(1, 0.5)
    {{0x3F37F678U, 0x401781ABU, 0x400BECE1U, 0x400721D3U, 0x402D1499U, 0x4022A6C0U, 0x40353E76U, 0x401D0263U},
     0x20471ECD9548F5E5U,
     3409423066U},
    // chi_squared<double>(3)
    {{0x3FFF6C707442F8A8U, 0x3FFA09FF440C3443U, 0x3FE9CFD1445BEFFFU, 0x4008C1E5C9EC7A2BU, 0x3FFDA061E9333E91U, 0x40076BAE6C727FA8U, 0x3FDB3CAFA148D40CU, 0x3FD59B5541BF4E23U},
     0x9249F66F59D62F71U,
     4071120506U},
    // chi_squared<float>(0.5)
    {{0x3EABD29FU, 0x3DAEDBCFU, 0x3E663FA7U, 0x3F059F41U, 0x37CBB71CU, 0x3EEBABACU, 0x3E9AF36EU, 0x3F228C8FU},
     0xA4B23BCE9894E5B1U,
     1688534469U},
    // cauchy<double>(0, 1)
    {{0x3FF0341F4706B377U, 0x3FD33BC14B800912U, 0x3FF30855B19DDAB0U, 0xBFD011B4BF3B8ED6U, 0x401B4951191D7982U, 0x3FB475278C5733EBU, 0x3FC2BB83472D022AU, 0x3FDA5C4B1A7260AEU},
     0xC02A96A98F65A1EDU,
     1154131068U},
    // cauchy<float>(2, 3)
    {{0xBF8323C0U, 0x40D7A7CDU, 0x41FBF571U, 0x3D0FED59U, 0xC13A0F7AU, 0x40DE0916U, 0x402C0140U, 0x40947C21U},
     0x78CF28BF90A58C86U,
     2518709519U},
    // fisher_f<double>(3, 7)
    {{0x3FF2255FBC8EDAA7U, 0x3FD9F7FE0C4CC71FU, 0x3FD0539F27948888U, 0x3FFD354F62B3E4A2U, 0x3FEA5FD549344331U, 0x3FFE03F782DE07EDU, 0x3FE6985E82927FC3U, 0x3FD40365328DBFABU},
     0x4F9EFF93CE0C6EF8U,
     3651890538U},
    // fisher_f<float>(10, 0.5)
    {{0x3E0E5DDFU, 0x41F9B671U, 0x3F4CF59FU, 0x424CC228U, 0x3FA2BC8AU, 0x3EB6CA2CU, 0x409B975AU, 0x3FC9960BU},
     0x41B624FBBA17F580U,
     2578616840U},
    // student_t<double>(2.5)
    {{0x3FE9939FDBE55D6BU, 0x3FB0EA017411D76BU, 0x3FE4E16C51E6D746U, 0x3FF158C060678524U, 0x3FF1E2768687593AU, 0xBFD17BAD7A0D8D3BU, 0xBF8B1803AEF4C1B6U, 0xC0128E8AB6178235U},
     0xA0581DB6615F4EE7U,
     3642331025U},
    // student_t<float>(30)
    {{0x3E896D7CU, 0xBF092EA5U, 0xBDC50FE2U, 0xBF5C7444U, 0xBFFF1A32U, 0x3E955E01U, 0x3EF75773U, 0x3F99113AU},
     0xF8DF6511B9E62223U,
     3162805328U},
    // discrete<int>{1, 0, 2.5, 7, 0.5}
    {{0x3U, 0x3U, 0x3U, 0x2U, 0x2U, 0x0U, 0x3U, 0x3U},
     0x142557832090AB06U,
     1629538423U},
    // piecewise_constant<double>{0, 1, 3, 7}
    {{0x3FDED44F8E7DD6E0U, 0x3FF2DC505756D580U, 0x401544D8D12128F8U, 0x3FE3B834BA656F2CU, 0x400119CC5F0B1D4DU, 0x4002504DBCE74EC9U, 0x4004FA2347BFCF77U, 0x3FEC3DE48323EE13U},
     0x5C05A8F5993C1236U,
     3460081445U},
    // piecewise_constant<float>{-1, 0, 1}
    {{0x3EE887FFU, 0xBED0E538U, 0xBF78CE9EU, 0x3DCAA25FU, 0x3EB54102U, 0xBF7B2B82U, 0xBE868EF9U, 0xBDA98B98U},
     0xA8B6C1321861E427U,
     4239176245U},
    // piecewise_linear<double>{0, 1, 3}
    {{0x3FF52796ED7D324DU, 0x3FF2D6163DA84A64U, 0x3FD099908E9B9BBEU, 0x3FFBB74A8C1CC562U, 0x3FE4C3C410006388U, 0x3FFA1772BE3CCE40U, 0x3FF1C1A2772E6280U, 0x3FDEA0C7A44CCDFDU},
     0xC248E61A323A4B58U,
     108258695U},
    // piecewise_linear<float>(4, 0, 2, 1 + x)
    {{0x3DD90FF5U, 0x3FE8E7D2U, 0x3FE27951U, 0x3F77AB3EU, 0x3F8E721CU, 0x3ECB575CU, 0x3FBFE6EEU, 0x3F258A97U},
     0x45402422813D4C08U,
     1868983534U},
    // normal
    {{0x3FF5A7AF5254E785U, 0xBFF1D066E6E1C54EU, 0xBFE70F401A5EC168U, 0xBFD0FB5D87DA9B9EU, 0xBFF2FFB815111AEEU, 0xBFF7078B3B9D49D4U, 0x3FD2BB6E50033EE1U, 0xBFC5FA10C6F9C607U},
     0x1A7F0FB62B16A008U,
     1931802065U},
    // normal(10, 2.5)
    {{0x40210049B6A7B723U, 0x4010FD7A91326117U, 0x402B0AA279C7D0F0U, 0x401E5A274258B6DAU, 0x4029E05E6E2F44BBU, 0x40200C24A183996DU, 0x40286D3B2A8DFB3AU, 0x402A04B231F62184U},
     0x905FCAC5274EB6D9U,
     2336267207U},
    // exponential(0.25)
    {{0x3FFBCA5F3B893A57U, 0x402389B87FE63BA9U, 0x3FD5F74F627BC081U, 0x3FE4D80F138A12C5U, 0x400AFA0FFFEFE03EU, 0x4012600719C848D2U, 0x4026C041DADFB0FDU, 0x3FC1EC1C4968F5D8U},
     0xC9A2AEB01354AE66U,
     2354485703U},
    // uniform_real(-3, 5)
    {{0xBFF529FC2A22D0BCU, 0x40115A886CBBCF44U, 0x4006920FDF3B4492U, 0x3FF100D1FFBFB640U, 0x3FFF3E65484AEC34U, 0xBFCD51FF63B94E80U, 0x3FDA5919FC2B6590U, 0x3FE2BAF24FB20708U},
     0x72DFE57F9DC7D4CCU,
     1704511508U},
    // bernoulli(0.3)
    {{0x0U, 0x0U, 0x0U, 0x0U, 0x0U, 0x1U, 0x0U, 0x0U},
     0x5AE47648F890B7E5U,
     1299745917U},
    // gamma(0.5, 1)
    {{0x3FC2B9AE6607BBEAU, 0x3FBBCD88FB5C98CFU, 0x3FE8182AF8375904U, 0x3FA6BE629118C698U, 0x3FE5DCB16E360107U, 0x3F50622AC05A0624U, 0x3F9594A1B60E4119U, 0x3FA0A483D76B2C8DU},
     0x76731651C3F11412U,
     1219902007U},
    // gamma(2.5, 2)
    {{0x3FD8E3E66C6840A6U, 0x401026D4E21B7BC0U, 0x400949BF78C952B9U, 0x40203F3670C20C34U, 0x4010C75A2CDA081EU, 0x4001C2AEAD9E783EU, 0x401627DDBBC207B1U, 0x40133B2829C39001U},
     0xB0F92456F1DA8EFEU,
     4098838778U},
    // poisson(4)
    {{0x4U, 0x5U, 0x6U, 0x4U, 0x0U, 0x6U, 0x2U, 0x3U},
     0x105A631DF41EDF55U,
     3835760025U},
    // poisson(37.5)
    {{0x2BU, 0x26U, 0x28U, 0x27U, 0x1EU, 0x23U, 0x21U, 0x19U},
     0x864746126504E884U,
     3845093730U},
    // discrete(1, 0, 2.5, 7, 0.5)
    {{0x3U, 0x3U, 0x3U, 0x3U, 0x3U, 0x2U, 0x2U, 0x2U},
     0xED61B1C58022A2BCU,
     3637375795U},
    // shuffle(0..9)
    {{0x53C91DEFU, 0x1168ABF08U, 0x9775B5CDU, 0x1D8D5BF5AU, 0x194CCDA7AU, 0x136DC877U, 0x118E9AEAEU, 0x49A76FA8U},
    0x572EACA4BFEDD7B6U,
    2916814633U},
    // uniform_below(3 * 2^30)
    {{0x4F78EFCEU, 0xA6BB7F7U, 0x3BB8A552U, 0x25775A8AU, 0xA6EB3140U, 0x5E8FF23AU, 0x7D46057AU, 0x2A3820E1U},
     0x899B4857A8A51677U,
     2490709574U},
    // uniform_below_64(2^52 + 3)
    {{0x34498D6CB0100U, 0x64CA99050300BU, 0xC626F9A102DU, 0xEBD5CAEE2928U, 0xDF98786022586U, 0xDF9D565E496A5U, 0x75F85F4CE4FEBU, 0x9EB446574381BU},
     0xC70634B26856E267U,
     2685690623U},
    // uniform_below_64(3 * 2^62)
    {{0xC0F177827EBD83EU, 0xB6F13F949C1A149EU, 0x940C80D953571228U, 0x4F114DF8E4160636U, 0x2EEAB164B5F69F2AU, 0xA253A9330DC02B52U, 0x28964AD353107B40U, 0xBCA7A48AE9760422U},
     0x7A56D333C8E6294DU,
     2934623045U},
    // next_double
    {{0x3FC342F672D2A46CU, 0x3FD224A767623348U, 0x3FE47A7A1F563D25U, 0x3FB16CE1FBA71708U, 0x3FA07E624A25FCC0U, 0x3FE565D57CFDF813U, 0x3FD7381C212F3E0EU, 0x3FE1A09BDA5667A6U},
     0x6CE04568B224C5C3U,
     456443408U},
}};

// For the bernoulli rows the eight shown values are single bits and say little: another sequence
// agrees with them by chance quite easily. There the digest of the following draws and the final
// word do most of the checking. Rows for the same law in class and free-function form, such as
// poisson<int>(4) and poisson(4), start from different seeds, 1060 and 13, so their values are
// independent records and should not be compared with each other.
const std::array<record, series_count> subtract_with_carry_golden{{
    // uniform_int<int>(1, 6)
    {{0x1U, 0x3U, 0x1U, 0x5U, 0x1U, 0x2U, 0x2U, 0x5U},
     0xF31EA152C8935155U,
     2111558496U},
    // uniform_int<int>(min, max)
    {{0xFFFFFFFFE399FC59U, 0xFFFFFFFFE4ADFDBDU, 0x24BCE4D6U, 0x4B7F718AU, 0x72628C16U, 0x79D32523U, 0xFFFFFFFFC70C1132U, 0xFFFFFFFFF7D64B4DU},
     0x312FB3D4D14D23CFU,
     494036485U},
    // uniform_int<long long>(-2^40, 2^40)
    {{0x85F4239CC2U, 0xFFFFFF87810D9393U, 0x7854CBD946U, 0xFFFFFF9AAB1ACC36U, 0xE647243E54U, 0xFFFFFF0AB340BE0EU, 0xFFFFFFB0633C7124U, 0xCC88B2C678U},
     0xC4EAF6F6D5AA7C99U,
     3619378736U},
    // uniform_real<double>(-3, 5)
    {{0xBFB83AD0B9194F00U, 0x3FFF987A3B892B68U, 0xBFEF10A5581F28F8U, 0x3FE8AAF292CF6E20U, 0xBFEF9A358CCB8C58U, 0xBFF9EDD77990832CU, 0xBFF33E1A60681E6CU, 0x40134E5521CE466AU},
     0x54E6B8B36B2F4655U,
     876944441U},
    // uniform_real<float>(-1, 1)
    {{0x3EF012EEU, 0xBF02EED3U, 0xBF6A9197U, 0xBC06C8ACU, 0xBF7AAB37U, 0x3F50E643U, 0xBC4572C4U, 0xBEE5E377U},
     0x07E8273EC49E1D1AU,
     3460602060U},
    // bernoulli(0.3)
    {{0x1U, 0x0U, 0x1U, 0x0U, 0x0U, 0x0U, 0x0U, 0x0U},
     0xE288174659F46B16U,
     3430257448U},
    // binomial<int>(10, 0.3)
    {{0x4U, 0x1U, 0x0U, 0x6U, 0x3U, 0x5U, 0x3U, 0x5U},
     0x182A4E11565E96E4U,
     156720485U},
    // binomial<int>(1000, 0.7)
    {{0x2C6U, 0x2A2U, 0x2C6U, 0x2ABU, 0x2C9U, 0x2DEU, 0x2BDU, 0x2AEU},
     0xB8F602191D9A04D4U,
     3117434026U},
    // geometric<int>(0.001)
    {{0x52AU, 0x10DU, 0x11D9U, 0x35DU, 0x421U, 0x120U, 0x161U, 0x7F0U},
     0x9C5E238245148629U,
     1875238150U},
    // negative_binomial<int>(3, 0.4)
    {{0x7U, 0x3U, 0x6U, 0x3U, 0x12U, 0x6U, 0x0U, 0x2U},
     0xD20BB965574A6D38U,
     2924699665U},
    // poisson<int>(4)
    {{0x7U, 0x5U, 0x5U, 0x5U, 0x2U, 0x8U, 0x5U, 0x6U},
     0x5FB217B5DE3BD69DU,
     469751075U},
    // poisson<int>(100)
    {{0x5EU, 0x63U, 0x73U, 0x75U, 0x54U, 0x65U, 0x61U, 0x68U},
     0x9543501C8EB1F138U,
     542922375U},
    // exponential<double>(2)
    {{0x3FEDE6B2F4BE7F32U, 0x3FEC39B68BF5B459U, 0x40011B1B939B16A0U, 0x3FE3AB0145D020D1U, 0x3FDED5B91CE9A8C9U, 0x3FB45F1455D2902CU, 0x3FE27F0CD1D7A2E7U, 0x3FE164EDB0BACC10U},
     0x69599C6F411CE513U,
     4122183380U},
    // exponential<float>(0.5)
    {{0x3E159CC1U, 0x40192114U, 0x3F930169U, 0x3FB74FD3U, 0x4098A734U, 0x3F033252U, 0x3F96AC71U, 0x3ED35BBAU},
     0xB2AE2B89F5EB9D42U,
     3153167639U},
    // gamma<double>(0.5, 2)
    {{0x3FF913358F967876U, 0x3FC95AF84381BF57U, 0x3FCAB3B58811E9CFU, 0x3F1A9FB49B41947EU, 0x4012E4720EBB02E5U, 0x3FD6BE16C1B11A5BU, 0x3FC57367FF96393FU, 0x3F7E1DE11D94662EU},
     0xD3A134EB5EE9A05BU,
     31598998U},
    // gamma<float>(3, 1)
    {{0x3FA1A068U, 0x401517EFU, 0x403C75F8U, 0x407CD20AU, 0x3F97E57CU, 0x40722ECCU, 0x3F4A806AU, 0x402CB62FU},
     0x9740946749F10C08U,
     1967948628U},
    // weibull<double>(1.5, 2)
    {{0x3FE7C099789CB12FU, 0x3FF30FF2FCFC80E2U, 0x3FFAFADCE5D93E17U, 0x3FFB89DD6741762CU, 0x3FF44C24E7547533U, 0x3FDA46A5838335A6U, 0x3FEE26907D2E48DCU, 0x3FF17BE07C5C24E2U},
     0xAB474E80289F40E6U,
     1444956073U},
    // weibull<float>(0.5, 1)
    {{0x3F4A9912U, 0x3B01ABFEU, 0x3BFD2E17U, 0x3E9F2A22U, 0x3C9012F9U, 0x4008FD22U, 0x40169AD7U, 0x3B07C07EU},
     0x97296B5C5F537BAAU,
     2633525052U},
    // extreme_value<double>(1, 2)
    {{0xBFEB185621BBEE32U, 0xBFE1E11882E8BD0AU, 0x400305894D2EF41AU, 0xBFE034724B3B5E1CU, 0x3FD5EC802178553EU, 0x400A7D5653FBA072U, 0x3FF24C6B7B2411A3U, 0x3FE9106E87337275U},
     0x804C4E228FC08278U,
     3757277327U},
    // extreme_value<float>(0, 1)
    {{0x3FBC9DDCU, 0xBD720459U, 0x3F2BF714U, 0x3F909BF5U, 0x3D81853CU, 0x409B9D47U, 0x3EDEDCADU, 0xBE0B0D51U},
     0x06EDA1D1D978D946U,
     2458009914U},
    // normal<double>(10, 2.5)
    {{0x40289095E8EFF05EU, 0x401C27D7B65B408EU, 0x4024E1C80668CBBDU, 0x4027745D7546976DU, 0x4023C40EEE577693U, 0x4024CF461D5E2F7DU, 0x402B7902383B9CC6U, 0x402467DD0AA2A3BFU},
     0x820F271BA5D9CF70U,
     3469824530U},
    // normal<float>(0, 1)
    {{0xBFAE7B69U, 0xBF3529D4U, 0x40088F68U, 0xBFC0AC74U, 0xBFCAA0F2U, 0xBF926445U, 0xBE110E4AU, 0xBFF65FCEU},
     0xE2E51A608F1ECB51U,
     390282818U},
    // lognormal<double>(0, 1)
    {{0x3FF9EE2C1901276BU, 0x3FEB80C13D4A3010U, 0x400DEE98BF3C0BB5U, 0x3FF11808869E475FU, 0x40050704BE77A315U, 0x3FF2E76ACFE6500CU, 0x401C2B14DA2A37A4U, 0x4005D662AE7BA085U},
     0x096B0639F4C7C655U,
     718985614U},
    // lognormal<float>(1, 0.5)
    {{0x3FF3F150U, 0x3FB41216U, 0x40A27704U, 0x40115F26U, 0x4061013AU, 0x3F144D10U, 0x4028D720U, 0x3FB58913U},
     0xA086016F98F125B8U,
     1189191278U},
    // chi_squared<double>(3)
    {{0x401D9A328DBB7546U, 0x4017ABA4D7571A3BU, 0x3FF7F77CDAA130F2U, 0x3FE793DA1536D455U, 0x3FF07E9EEB2B6968U, 0x3FF55B65AE7EF5CCU, 0x401AC8EF67FE5753U, 0x40009FDB7F5ADBF4U},
     0x250286E9347C1E3AU,
     986499025U},
    // chi_squared<float>(0.5)
    {{0x3C8D3E3EU, 0x3F7B9238U, 0x3D629E93U, 0x3D715C29U, 0x3F70D652U, 0x3B222753U, 0x3C1306B2U, 0x3A93E435U},
     0x5F88EAB4524DEA6CU,
     2024731070U},
    // cauchy<double>(0, 1)
    {{0x3FE98D939A9E968EU, 0x3FE9B749CBC783BEU, 0x3FE874968C6C6BA8U, 0x3FC9B5656D776BCBU, 0x3FF49066C23A6DE3U, 0x4016356C0469AFBFU, 0x3FFCF02AA5686C11U, 0xBFD08025E4516623U},
     0xC9CB71ED15D31847U,
     19858119U},
    // cauchy<float>(2, 3)
    {{0x3FC63DD8U, 0x4084F755U, 0x405FE90AU, 0x4026F1A4U, 0xBF2B5FD1U, 0xC01B9817U, 0x3FE5B6B6U, 0x3FE72E86U},
     0xF2BFED290AEE3C84U,
     4264267850U},
    // fisher_f<double>(3, 7)
    {{0x3FF51A7ACB2F9CE0U, 0x3FCB151414839ED2U, 0x3FEBAA08E099EA38U, 0x3FEB3B4B0EB72C99U, 0x3F9AE48B1FCBC302U, 0x40026B52873242E6U, 0x3FD944ED9B70ED09U, 0x3FF532AC03D1280BU},
     0x12950CBCC43F8251U,
     1381115991U},
    // fisher_f<float>(10, 0.5)
    {{0x3F3FF761U, 0x47EAE8DFU, 0x3F3DC1FDU, 0x3FDA82F6U, 0x40DBAEB0U, 0x4094277BU, 0x400B29E3U, 0x40D96556U},
     0x94DA29877FF531F3U,
     2065444172U},
    // student_t<double>(2.5)
    {{0x3FFA81B0B106C356U, 0x3FBF69FEEA49874BU, 0xBFF8DB5211A1BDD1U, 0x3FFFB07DC7FAD6D8U, 0x3FE3822CC679E492U, 0x3FF0C6E46A964FDCU, 0xBFF0D9FFE4904258U, 0xBFEBF9392863E7ADU},
     0xB88E93F4D58DD136U,
     620610714U},
    // student_t<float>(30)
    {{0xBF5BDB98U, 0x3E4619B6U, 0x3EF08DDAU, 0x3F81A812U, 0xBFBE3994U, 0xBE946127U, 0x3FA8D6B0U, 0xBF5564DAU},
     0x842F0B74CD649AA7U,
     2866737179U},
    // discrete<int>{1, 0, 2.5, 7, 0.5}
    {{0x3U, 0x3U, 0x3U, 0x3U, 0x3U, 0x3U, 0x2U, 0x3U},
     0x053112D98620CFA2U,
     1574164852U},
    // piecewise_constant<double>{0, 1, 3, 7}
    {{0x3FFDBED000A338B8U, 0x3FE2E64D41AE3959U, 0x3FF85231DFA9146DU, 0x401386C0F43384C2U, 0x4002A8004419BB72U, 0x3FD99FC5AE01D748U, 0x3FD11A1F3A65E5AEU, 0x3FBF24AB66F15878U},
     0x04FFB0FDEEE73DD5U,
     3936011512U},
    // piecewise_constant<float>{-1, 0, 1}
    {{0xBF72AFDEU, 0xBEC50833U, 0xBB905065U, 0xBE6DFDDEU, 0x3ED4D8D8U, 0xBF3A58FCU, 0xBF78413DU, 0xBED5ABA7U},
     0x3CD781BB8AC6BF35U,
     409981829U},
    // piecewise_linear<double>{0, 1, 3}
    {{0x400128E445BC4787U, 0x400461DAE85AFCB0U, 0x400090CA7A0C04CDU, 0x3FFB9937E23A1BF9U, 0x3FF3ABCDD955B386U, 0x3FF37B1393340022U, 0x4005B6D23E0A8538U, 0x3FEC6718D53FB8ADU},
     0x8065B45D39DE389FU,
     1579378929U},
    // piecewise_linear<float>(4, 0, 2, 1 + x)
    {{0x3F931A4CU, 0x3FF78164U, 0x3F3175A1U, 0x3FF04DC5U, 0x3F7451EAU, 0x3FC12CA6U, 0x3F585BFEU, 0x3E154723U},
     0x025AF33C3C358FE3U,
     1885051372U},
    // normal
    {{0x3FFE9647BA224D65U, 0x3FB9102D2E17A88DU, 0xBFE5201D73322D17U, 0xBFF74609B09F6B65U, 0xBFE8CF4D0C45F65DU, 0x3FF887FEB452FB43U, 0x3F95583ADF749C24U, 0x3FC43619E81FE16AU},
     0xD186291F1AEF331CU,
     2298441218U},
    // normal(10, 2.5)
    {{0x401F0C64EE21F5A6U, 0x402A22A03681F728U, 0x40204DADC146A96EU, 0x402446A4544DCC45U, 0x402A53176DD76C80U, 0x402C83956CF0224AU, 0x4026B0D25F7D7919U, 0x40259A1EC46ABE81U},
     0x39E02ABFE6D5D9D0U,
     2983010610U},
    // exponential(0.25)
    {{0x40203BA28F60039DU, 0x4006509D24E3018BU, 0x4005EC57FEF6F202U, 0x3FD8DD0E77A01B30U, 0x3FF59C345F016F6AU, 0x40125F7F1E25A0A9U, 0x3FF485A9CFE33AAAU, 0x3FF87B9B336990E3U},
     0x20E7985ABDE954BCU,
     1809092908U},
    // uniform_real(-3, 5)
    {{0xC000B6F02858FEE6U, 0x400F6DB98FC7D9D0U, 0xBFB2AB9406364900U, 0xC0034922D8A2BE8AU, 0xBFE9D930A7ACF5E0U, 0xBFF560C7CB223E50U, 0x400BA0FBDA8A3560U, 0x40109C2D5CF10CD9U},
     0x32CA754F400EA18CU,
     2633582659U},
    // bernoulli(0.3)
    {{0x0U, 0x1U, 0x0U, 0x1U, 0x0U, 0x0U, 0x0U, 0x0U},
     0x77CA839DFCD20567U,
     3783480450U},
    // gamma(0.5, 1)
    {{0x3FA6CDAAB9B0547DU, 0x3FD3161A2D7DD50FU, 0x3F8A3676D5F9D6F1U, 0x3FFA387E01DB3DC6U, 0x3FE2EBE05863A443U, 0x3FF8766ACC112F21U, 0x3F8CD63B5C91BA2DU, 0x3FFBD38EE23515F1U},
     0xD703BE2284564C29U,
     134873831U},
    // gamma(2.5, 2)
    {{0x3FF907945CDC23DFU, 0x40190182B973149AU, 0x40121E040732398CU, 0x4012F7C1C3496E55U, 0x3FF60E0E9C5C8F73U, 0x4000A3D8210490FEU, 0x4012A1C1A4C9C8B2U, 0x401181949DEC5D36U},
     0x7C0AF68CEFB2B032U,
     3664003351U},
    // poisson(4)
    {{0x6U, 0x1U, 0x3U, 0x3U, 0x6U, 0x4U, 0x4U, 0x6U},
     0xA968554E94BC6CCAU,
     1774933465U},
    // poisson(37.5)
    {{0x28U, 0x1DU, 0x22U, 0x20U, 0x21U, 0x25U, 0x2BU, 0x1DU},
     0x410790662D4BC98CU,
     3661170710U},
    // discrete(1, 0, 2.5, 7, 0.5)
    {{0x2U, 0x3U, 0x3U, 0x2U, 0x3U, 0x3U, 0x2U, 0x3U},
     0x7DA2945762144EB3U,
     2131465962U},
    // shuffle(0..9)
    {{0x1A792E614U, 0xA6546389U, 0x15BFDBF1U, 0x14F34A4C1U, 0x1794CE73U, 0xF7C3B4FBU, 0x4A6E817DU, 0x17E0467D5U},
    0xD753F5ED7C86B973U,
    2811178373U},
    // uniform_below(3 * 2^30)
    {{0x37DF4D83U, 0x7A0D9C28U, 0x6B859CB9U, 0x94112947U, 0x5991F9BAU, 0x7458D861U, 0xEFE11EU, 0xB5254D50U},
     0xFC067D0148A2EA11U,
     2908539019U},
    // uniform_below_64(2^52 + 3)
    {{0x2D06D253ADDCBU, 0xB151EB21CC1C1U, 0x5819B7F97DA5AU, 0x889CAC381597CU, 0xAB5F42CB3A487U, 0x305CE403E4007U, 0xE890D651FD82CU, 0x88F6677C64410U},
     0x8C6E7501EC5B7BCBU,
     870468581U},
    // uniform_below_64(3 * 2^62)
    {{0xB402634395A81B06U, 0xB0FD50BADAF58BF5U, 0x237119BD4CD86686U, 0x55D8D7E5E6AFC624U, 0x18D60343E9124875U, 0xB70C8AAB92A6ADB0U, 0x85A12EB893D9AAEBU, 0xBC29A872255DE87DU},
     0x3BD353D4A9CF5C7AU,
     2478375600U},
    // next_double
    {{0x3FE53164E67B3A1AU, 0x3FC75A397C2FA9F8U, 0x3FDFE287D0FF56FAU, 0x3FE42D539694F4EEU, 0x3FE66F35879FE6FBU, 0x3FC0CA127F6263F0U, 0x3FEF76428C52A896U, 0x3FE728897D7A6A14U},
     0x0D612934C953100BU,
     3272761897U},
}};
// clang-format on

// clang-format off
const std::array<record, series_count> mt19937_64_golden{{
    // uniform_int<int>(1, 6)
    {{0x6U, 0x4U, 0x6U, 0x1U, 0x2U, 0x3U, 0x1U, 0x2U},
     0x9B72D04DBD8D8578U,
     4248667433U},
    // uniform_int<int>(min, max)
    {{0x4F74DD3EU, 0xFFFFFFFFF1C59FA0U, 0x5563BA14U, 0x7DC3149U, 0x19276B00U, 0xFFFFFFFFD05BDB5DU, 0x1153850EU, 0x2C6E2CF9U},
     0x3DB00D0CED403A70U,
     520547652U},
    // uniform_int<long long>(-2^40, 2^40)
    {{0x9242369B03U, 0xCF42DC7E8CU, 0x82303C7337U, 0x36790AF159U, 0xFFFFFF92E7E5CBDFU, 0x75BD6CCDA0U, 0xFFFFFFA35D36EF72U, 0x63D7C1BC83U},
     0x1A7CA5DC6C6A1641U,
     2877447897U},
    // uniform_real<double>(-3, 5)
    {{0x3FE65D4B0EAC82C8U, 0xBFFF497E29F3C758U, 0xBFF4140169CBEE78U, 0x3FFC6922B9407F64U, 0xBFF645A41961D998U, 0x3FE97B13F7C0C598U, 0xC003D5180633A494U, 0x3FF3E4EDD0ADC738U},
     0x0453DAF817DE7576U,
     682864983U},
    // uniform_real<float>(-1, 1)
    {{0xBD9EDCBFU, 0x3F57C4FBU, 0xBF412966U, 0xBEEBD62DU, 0xBF7EAD93U, 0x3DA453D9U, 0xBE33B1A1U, 0x3F637023U},
     0x0DD209AAE0AAA029U,
     1202474768U},
    // bernoulli(0.3)
    {{0x1U, 0x0U, 0x1U, 0x0U, 0x0U, 0x0U, 0x1U, 0x0U},
     0xE42611A64F325DB7U,
     2857298749U},
    // binomial<int>(10, 0.3)
    {{0x2U, 0x2U, 0x4U, 0x1U, 0x4U, 0x3U, 0x5U, 0x2U},
     0xC60B3D2783B621C7U,
     3901983086U},
    // binomial<int>(1000, 0.7)
    {{0x2BFU, 0x2C3U, 0x2C4U, 0x2B8U, 0x2CDU, 0x2CAU, 0x2C5U, 0x2B7U},
     0xD1495022370202BCU,
     1622829293U},
    // geometric<int>(0.001)
    {{0x544U, 0x12BU, 0x5BDU, 0xB8FU, 0x2A8U, 0x127U, 0x9EU, 0xE26U},
     0x02BF8635A9907A9DU,
     1091032752U},
    // negative_binomial<int>(3, 0.4)
    {{0x6U, 0x1U, 0xCU, 0x1U, 0x4U, 0x4U, 0x3U, 0x1U},
     0x613A44C5EA183581U,
     2403424882U},
    // poisson<int>(4)
    {{0x5U, 0x4U, 0x3U, 0x2U, 0x6U, 0x9U, 0x2U, 0x2U},
     0xFC62041CF4FC5829U,
     2116379207U},
    // poisson<int>(100)
    {{0x5FU, 0x65U, 0x62U, 0x5BU, 0x77U, 0x5EU, 0x57U, 0x68U},
     0x3691062D93A9FB15U,
     851671007U},
    // exponential<double>(2)
    {{0x3FC9474EC3211509U, 0x3FE060423FE8AF0AU, 0x3FCB4F97078488C2U, 0x3FC8611F8DC58A25U, 0x3FAF5CF4B8474A50U, 0x3FD27FF7D6210F26U, 0x3F5CE7771621A437U, 0x3FCF7770E7B09083U},
     0x27CB6C713C4E131FU,
     3160541002U},
    // exponential<float>(0.5)
    {{0x3FD81FBEU, 0x3F7B2147U, 0x3E70F9DEU, 0x3DE446B2U, 0x3ED45B55U, 0x3EC33A78U, 0x3F074900U, 0x3F99315AU},
     0x7E0C6DE2B70FA01AU,
     3411470516U},
    // gamma<double>(0.5, 2)
    {{0x3FD5536E2F78353CU, 0x401841A61F88131BU, 0x3FF2583C8347EF04U, 0x3F9C4459DA7B1AAAU, 0x3FB9C6A2F682E19CU, 0x3F81D0D64999EE3FU, 0x3FF00C97A36EB0D6U, 0x3FD4FF6C12873C42U},
     0x8E82A3601B512667U,
     2553084354U},
    // gamma<float>(3, 1)
    {{0x40D85629U, 0x40ACDB41U, 0x408D1796U, 0x4017AC4FU, 0x407D4F39U, 0x40862F1FU, 0x4082E8DBU, 0x3F1A1D70U},
     0x6F38BE608C17A057U,
     1505605908U},
    // weibull<double>(1.5, 2)
    {{0x3FC24309BAC38D99U, 0x3FDF6BDD8565E413U, 0x400205B9E88C1E91U, 0x3FFF6E42DD474C96U, 0x3FF0898CF880FC9DU, 0x3FE4D7503EC36AC0U, 0x40120F476811D83DU, 0x400F26995E39989AU},
     0x3F8559464542C3D1U,
     1128444925U},
    // weibull<float>(0.5, 1)
    {{0x40FECEBBU, 0x3D8FF9A2U, 0x40596059U, 0x41139E90U, 0x3E60687BU, 0x3CD9AC6CU, 0x3E230D1FU, 0x368F615DU},
     0xFF7D6CD811C98FBEU,
     1925174587U},
    // extreme_value<double>(1, 2)
    {{0x401759949AFAE424U, 0xBFB4C3AAE7718D10U, 0x400B18218AA696E4U, 0x3FC48A8AB1678C6CU, 0x401910A861CB9F49U, 0xBFE6B2E02E79136CU, 0x4016E4B8FFFC1C5EU, 0x3FF3929740D1B985U},
     0x88C5C31E5167C41FU,
     379872311U},
    // extreme_value<float>(0, 1)
    {{0xBEFF7B6CU, 0xBEEFD992U, 0x3E0827B7U, 0x3E4740ECU, 0x3E1A78A3U, 0xBFD172D9U, 0xBD6C3D07U, 0xBF897332U},
     0xF5268C2D0D650B45U,
     3929438466U},
    // normal<double>(10, 2.5)
    {{0x4019A6BE529CD054U, 0x402126641404F479U, 0x402437C91BEBA132U, 0x4023FF5585F55F07U, 0x40231AD1E150E90EU, 0x402E8B732F016E02U, 0x4020CEF3547D6839U, 0x4028CB0045FC3C72U},
     0x0DF84E6BB69ED72FU,
     3585675569U},
    // normal<float>(0, 1)
    {{0x3E8F2229U, 0x3F491EDDU, 0xBFD95113U, 0xBE90B4D9U, 0xBEBE1D29U, 0xC00AE03DU, 0xBFD5F9C1U, 0xBE4C102DU},
     0x96D83310BB9C2BC9U,
     1400116012U},
    // lognormal<double>(0, 1)
    {{0x3FEDB2B2958F661CU, 0x4023922BE8A972E7U, 0x3FED64BA7B222753U, 0x3FE0DF3841028FF4U, 0x40020C26BF9B3DCEU, 0x3FDB6021443A0189U, 0x4002DF8406266D7BU, 0x3FD53D26EFB6944DU},
     0x50CD92735FDF1663U,
     178684974U},
    // lognormal<float>(1, 0.5)
    {{0x40569649U, 0x3F53D649U, 0x40A71A1DU, 0x4040C4BCU, 0x401D567BU, 0x40020A13U, 0x3F2ED87CU, 0x408FBB32U},
     0x171C61C7CAB8F970U,
     1147629495U},
    // chi_squared<double>(3)
    {{0x400A17A71F47FF71U, 0x4015BFB61ED285B7U, 0x401D2CBA9D495AF4U, 0x3FF92FC5042421BAU, 0x40068D49F757B98EU, 0x400785DA6E78248DU, 0x40097799E6C4B1D4U, 0x400EFA3E2D8F73CDU},
     0xAB65FC7BD8EB0E82U,
     1905222774U},
    // chi_squared<float>(0.5)
    {{0x3EF7CF2DU, 0x3C2F50BAU, 0x3D4696C7U, 0x3AB25967U, 0x3CC0DC34U, 0x3D9B91B2U, 0x40504BA8U, 0x3D6F032FU},
     0xCED06CBF34EFE4A5U,
     1389428270U},
    // cauchy<double>(0, 1)
    {{0xBFD2E56CED56C263U, 0xC02DE7C42FB3D6F6U, 0x40055FDF09C2B428U, 0xBFE0EF62AD4A1409U, 0xBFECA9BD44B7DDD5U, 0xC02310E3FEDA339AU, 0x401E9A17295A91DBU, 0x401E088A5E7CE2B4U},
     0x8D5FC13F9FEF46F5U,
     2333276828U},
    // cauchy<float>(2, 3)
    {{0x402858AAU, 0x3FA46E43U, 0x40308AB2U, 0x40608007U, 0x3EF9EBF8U, 0x40B6505EU, 0xC0D9544CU, 0x4184314CU},
     0x040C93F185DF13C7U,
     2994011356U},
    // fisher_f<double>(3, 7)
    {{0x3FCC5512B9E4CA63U, 0x3FD6BB9817543044U, 0x3FF1BAF1840ACBBBU, 0x4001A0998B3336C7U, 0x3FFA13A8EB9719EAU, 0x3FD4F039CD1E1EC4U, 0x3FD0C6492059DDF7U, 0x3FDAAC3F5E8FB594U},
     0xF3F230D4F2038AB7U,
     324132659U},
    // fisher_f<float>(10, 0.5)
    {{0x3F510A45U, 0x3FC05270U, 0x3F0F4B9BU, 0x4041003DU, 0x3E247379U, 0x41324DACU, 0x406E8A8BU, 0x3E212AA1U},
     0x8F1A0C2DE4CB53A0U,
     3910966464U},
    // student_t<double>(2.5)
    {{0x3FF4DFADA6BF064AU, 0xBFD8397DC96E3B22U, 0xBFF2738D30A14042U, 0x3FE317471B506364U, 0xBFF4F8020CC27B99U, 0x3FE7F7B7398C0769U, 0xBFD8AB24989F2961U, 0xBFF3675215687343U},
     0xD5E3163A881E019DU,
     124737248U},
    // student_t<float>(30)
    {{0x3FD19890U, 0x3FE3486AU, 0x3EA8D0D4U, 0x3F8E33D1U, 0xBF90176EU, 0xBF1111CBU, 0xBE89FF85U, 0x3E4B3D7BU},
     0x4D59BDA4CA76DEADU,
     604803675U},
    // discrete<int>{1, 0, 2.5, 7, 0.5}
    {{0x2U, 0x3U, 0x2U, 0x3U, 0x0U, 0x3U, 0x3U, 0x3U},
     0x6BCA4E6587BE6579U,
     1172764341U},
    // piecewise_constant<double>{0, 1, 3, 7}
    {{0x3FE63AABA565FE4DU, 0x4003F4C1D2BBCF08U, 0x3FFA70B82462AB5DU, 0x3FD25B9B0B7CD612U, 0x3FE1A4EEC31AA898U, 0x40155CE54AC5DF76U, 0x3FDF0BA404264AD2U, 0x3FB767AE96424498U},
     0xF9D2577C9DFD0B86U,
     844056184U},
    // piecewise_constant<float>{-1, 0, 1}
    {{0xBF085DA0U, 0x3F3CEA0FU, 0xBED676DDU, 0xBF5F7D06U, 0xBF400A0AU, 0xBF7D1237U, 0xBF4A985EU, 0xBEC9AF50U},
     0xF87110793B626CDDU,
     3667625872U},
    // piecewise_linear<double>{0, 1, 3}
    {{0x4000BCFF2F1C262DU, 0x3FFBA824DE41996EU, 0x3FF028E2E04BD74EU, 0x3FFEADB8DC3B8308U, 0x400093D466FEA236U, 0x3FF734937FDEA852U, 0x3FF55532F3259B26U, 0x4000936AA735B3F6U},
     0x2FA3940D2155A1E5U,
     3177193245U},
    // piecewise_linear<float>(4, 0, 2, 1 + x)
    {{0x3FDBC5E5U, 0x3F9398EFU, 0x3F86894CU, 0x3F444BE5U, 0x3FA7CFA6U, 0x3F13B49DU, 0x3F9C7250U, 0x3F54F82DU},
     0xB3F645C460B26372U,
     2792258933U},
    // normal
    {{0xBFFEF5954334C4D4U, 0x3FD0B7B29CF28B3CU, 0x3FEA9501D0D3E753U, 0x4000D6C2083731E2U, 0x3F9758A1FD7BF86FU, 0x3FDCC9DEADBA1CCFU, 0xBFDE572F6EA2E2A5U, 0xBFA217599C8CE93BU},
     0x6F0100FE58A1BFD0U,
     2994790792U},
    // normal(10, 2.5)
    {{0x4022D0DF3BD62794U, 0x4025495B6FE91523U, 0x40224F60EA59AE8CU, 0x402454B68E5EFF15U, 0x4021232A7A9A750BU, 0x40285869ED8C796BU, 0x402906299E737D51U, 0x40242C2AEBAB922CU},
     0x721185F0AEC61D41U,
     416296657U},
    // exponential(0.25)
    {{0x3FF8D73F22763988U, 0x401D5D748F3390A8U, 0x4020DC7DC0925BEAU, 0x40035BF88A08EF89U, 0x40005C4B4B35AA5CU, 0x3FD97F5596601B8AU, 0x400CF1A2F30B4CE3U, 0x3FF3490843897CFDU},
     0x24E7D3572DDC9B36U,
     593953473U},
    // uniform_real(-3, 5)
    {{0x3FF785A4D8C72FB8U, 0xBFF6F13698F03664U, 0x3FFB8D06A1AF555CU, 0xBFCD5177CACF20C0U, 0x3FF7A76226648B78U, 0xBFBC0D55F5CCC2C0U, 0x40072F01C94ECE82U, 0x3FD86686CD0F7FB0U},
     0x6FF34BEEA5FC2185U,
     3115740366U},
    // bernoulli(0.3)
    {{0x0U, 0x1U, 0x1U, 0x0U, 0x1U, 0x1U, 0x1U, 0x0U},
     0x92EFFD0E7670A8B7U,
     767515109U},
    // gamma(0.5, 1)
    {{0x3F80F40E1A434355U, 0x3FF7ADE3C64535EEU, 0x3FFCF7742BA1BA89U, 0x3FA5D28B90FB5E06U, 0x3FB57FA2BDC3BA9CU, 0x3FB0B15CCC7FE444U, 0x3FC38AE3FA5F739CU, 0x3FE25359B8D67B52U},
     0xB7AB28A4AA0EF51AU,
     2211965264U},
    // gamma(2.5, 2)
    {{0x4000829AD33CE3EAU, 0x3FF49F1AA9B5539AU, 0x40134FCF1710FA7FU, 0x40182D5E78F4120EU, 0x3FE0482945733129U, 0x4000268FA07EFDE3U, 0x3FFB9AD8B092A48BU, 0x4002488632C1A224U},
     0xF864E2BD68B55BEBU,
     2267005599U},
    // poisson(4)
    {{0x4U, 0x3U, 0x1U, 0x3U, 0x3U, 0x4U, 0x8U, 0x2U},
     0x0F25779A75A84DBCU,
     4197711439U},
    // poisson(37.5)
    {{0x22U, 0x1CU, 0x24U, 0x21U, 0x26U, 0x22U, 0x2AU, 0x29U},
     0xE23345A3E48E67D4U,
     2483315672U},
    // discrete(1, 0, 2.5, 7, 0.5)
    {{0x3U, 0x2U, 0x0U, 0x2U, 0x3U, 0x3U, 0x3U, 0x4U},
     0x6693625C861B2B63U,
     1966847398U},
    // shuffle(0..9)
    {{0x11E567FE9U, 0xBD858B6AU, 0xAA1CD7CDU, 0x106250895U, 0x17E89D071U, 0x1034AC042U, 0xE988EB8FU, 0x1EC19A6E2U},
    0x14295E4088D2B8B5U,
    2725945396U},
    // uniform_below(3 * 2^30)
    {{0x8CB747AAU, 0xBED2801AU, 0xD76BB88U, 0x160B2986U, 0x4469C0U, 0x901132A6U, 0x120C9FAU, 0xA05572D5U},
     0x6BE01D617DEA5892U,
     2836536070U},
    // uniform_below_64(2^52 + 3)
    {{0xDB2051B3CF3D7U, 0x775B4461DA29CU, 0x93D1D07F2671U, 0x7438329E8CB3CU, 0xDF3A3C37087A5U, 0xABE09BD6BE231U, 0xA6CD5720F2B8BU, 0x5C6D81ED127AAU},
     0xBBAEF0602A28F1AFU,
     3997773294U},
    // uniform_below_64(3 * 2^62)
    {{0x704FFF64B0FE2E0CU, 0x8C6DDCD97C9026ADU, 0x234968D6D35F44E6U, 0x36D8476DF6EC5A57U, 0xB36B929B20ADEC7DU, 0x96C8D263E88A9522U, 0xBC30D9E420054C87U, 0x6A7F651B31D35DF9U},
     0x79321DE31B25E747U,
     3775320618U},
    // next_double
    {{0x3FE46A2887826C17U, 0x3FDF508A4B114A6EU, 0x3FED1C7FDD936DFFU, 0x3FB6456D84B092D0U, 0x3FD682DD8751B636U, 0x3FE0C8B01154758FU, 0x3FE3DF0F599448F8U, 0x3FE7360E0CEC808FU},
     0x856635D9E2C17FD7U,
     3166699533U},
}};
// clang-format on

const foreign_table<pcg32> pcg32_table{"pcg32", pcg32_golden};
// The template argument chooses the generator that is run, and the second initializer chooses the
// records it is held against. All five arrays have the same type, so the compiler cannot notice a
// table paired with the wrong array; differing would then report nearly every series. When a
// generator is added, its type, its name and its array have to be put together here by hand.
const foreign_table<splitmix64> splitmix64_table{"splitmix64", splitmix64_golden};
// G is needed in the type although no member uses it: differing and print_table deduce it from the
// table they are given, so a caller passes the table and nothing else. Without it, the caller
// would have to repeat the generator's type and could name one that does not belong to the
// records.
const foreign_table<minimal_standard> minimal_standard_table{"minimal_standard", minimal_standard_golden};
// These tables are in an unnamed namespace, as are the series and the functions that use them, so
// each source file that includes the header gets its own copies. A caller built with other flags
// therefore runs draws and comparisons compiled with those flags, and the linker does not replace
// them with another file's version of the same templates.
const foreign_table<subtract_with_carry> subtract_with_carry_table{"subtract_with_carry",
                                                                   subtract_with_carry_golden};
// The library's own twister goes through the same path as the foreign generators: seeded with the
// same 32-bit numbers, drawn by the same lambdas and followed by one word. Its outputs span the
// full 64 bits, so its rows check how wide outputs are cut into words. If only this table differs,
// the generator itself or the handling of its range is the likely place to look; if all five
// differ in one row, it is the law of that row.
const foreign_table<t::mt19937_64> mt19937_64_table{"mt19937_64", mt19937_64_golden};

}  // namespace
