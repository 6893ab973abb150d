// SPDX-License-Identifier: MIT
#pragma once

// The golden tables of distributions.hpp's free functions (golden.hpp): for
// each series, the function drawn and from which seed, and what it gives on
// every target and for every caller's flags, from a generator and from an
// engine. Printed once by this library on x86-64 (distributions_test's
// DISABLED_print_golden_tables) and checked on the others; a change here is a
// change of the values the distributions promise.

#include <tessalvorin/distributions.hpp>

#include "golden.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace tessalvorin::testing {

namespace draws {
// Shuffles the digits 0 to 9 and packs the resulting order into one number, so that a whole
// permutation fits the single double a series stores for each draw. The first digit after the
// shuffle is the most significant. Two different orders can't give the same number, so a change in
// any one swap shows in the value.
template <class Source>
double shuffled_digits(Source& g) {
  // Built afresh on each call, so a draw depends only on the state of the source and not on the
  // order the previous draw left behind.
  std::array<int, 10> digits{};
  // The starting order is part of the golden value: the same swaps applied to another order would
  // encode to another number.
  std::iota(digits.begin(), digits.end(), 0);
  // The only step that takes words from the source. The permutation, and how far the source
  // advances, are both fixed by the library's shuffle; std::shuffle would not do here, since the
  // standard leaves open how it uses its generator and the order may differ between standard
  // libraries.
  shuffle(digits.begin(), digits.end(), g);
  // A double holds every value this can reach exactly: the largest, 9876543210, is far below 2^53.
  // No step rounds, so fusing the multiply and the add below can't alter the result.
  double encoded = 0.0;
  for (const int d : digits) {
    // Shifts what is there one decimal place up and appends the next digit. The order 6 4 2 3 1 9
    // 0 8 7 5 goes 6, 64, 642 and so on to 6423190875, which is 0x1.7eda1d5bp+32, the first value
    // of the shuffle's golden record.
    encoded = encoded * 10.0 + d;
  }
  // A leading 0 leaves a nine-digit number that is still unambiguous, as there are always ten
  // digits: the third golden value, 0x1.bde6f99p+29, is 935124786 and stands for 0 9 3 5 1 2 4 7 8
  // 6.
  return encoded;
}
// Draws one index from a fixed table of five weights. The table is kept between calls, so a long
// series measures repeated draws from one table and not its construction. What varies from call to
// call is the state of the source alone.
template <class Source>
double weighted_index(Source& g) {
  // The weights sum to 11, not 1, and one of them is zero with positive weights on both sides, so
  // the series covers unnormalised input and an empty slot inside the table. Index 3, with 7 of
  // the 11, should come up in about 64% of draws. Changing a weight or its position changes the
  // golden record. Static storage keeps the array alive as long as the table built from it.
  static const std::array<double, 5> weights{1.0, 0.0, 2.5, 7.0, 0.5};
  // Built on the first call only, and once for each type of Source, since every instantiation has
  // its own static. The constructor isn't given the source, so the first draw takes no extra words
  // from it and the series doesn't depend on whether the table already existed.
  static const discrete table(weights);
  // The index becomes a double on return, exactly, because it is a small whole number. The golden
  // record begins 0, 3, 3, 0, 3, 0, 3, 4.
  return table(g);
}
}  // namespace draws

// Bounds the uniform_real series over the whole finite range. The width of that range, largest -
// (-largest), overflows to infinity in double, so the series exercises a case where upper minus
// lower can't be formed directly; its golden values are finite and of both signs.
inline constexpr double largest = std::numeric_limits<double>::max();

// clang-format off
inline const std::array<series<double>, 26> distribution_series{{
    series_of<double>("normal", 5489, [](auto& g) { return normal(g); }),
    series_of<double>("normal(10, 2.5)", 1, [](auto& g) { return normal(g, 10.0, 2.5); }),
    series_of<double>("exponential", 5489, [](auto& g) { return exponential(g); }),
    series_of<double>("exponential(0.25)", 2, [](auto& g) { return exponential(g, 0.25); }),
    series_of<double>("uniform_real(-3, 5)", 3, [](auto& g) { return uniform_real(g, -3.0, 5.0); }),
    series_of<double>("uniform_real(-max, max)", 4, [](auto& g) { return uniform_real(g, -largest, largest); }),
    series_of<double>("bernoulli(0.3)", 5, [](auto& g) { return bernoulli(g, 0.3) ? 1.0 : 0.0; }),
    series_of<double>("gamma(0.5, 1)", 6, [](auto& g) { return gamma(g, 0.5, 1.0); }),
    series_of<double>("gamma(1, 1)", 7, [](auto& g) { return gamma(g, 1.0, 1.0); }),
    series_of<double>("gamma(2.5, 2)", 8, [](auto& g) { return gamma(g, 2.5, 2.0); }),
    series_of<double>("gamma(30, 0.1)", 9, [](auto& g) { return gamma(g, 30.0, 0.1); }),
    series_of<double>("gamma(0.01, 1)", 10, [](auto& g) { return gamma(g, 0.01, 1.0); }),
    series_of<double>("poisson(0)", 11, [](auto& g) { return static_cast<double>(poisson(g, 0.0)); }),
    series_of<double>("poisson(0.5)", 12, [](auto& g) { return static_cast<double>(poisson(g, 0.5)); }),
    series_of<double>("poisson(4)", 13, [](auto& g) { return static_cast<double>(poisson(g, 4.0)); }),
    series_of<double>("poisson(9.99)", 14, [](auto& g) { return static_cast<double>(poisson(g, 9.99)); }),
    series_of<double>("poisson(10)", 15, [](auto& g) { return static_cast<double>(poisson(g, 10.0)); }),
    series_of<double>("poisson(37.5)", 16, [](auto& g) { return static_cast<double>(poisson(g, 37.5)); }),
    series_of<double>("poisson(1e6)", 17, [](auto& g) { return static_cast<double>(poisson(g, 1e6)); }),
    series_of<double>("poisson(2^44)", 18, [](auto& g) { return static_cast<double>(poisson(g, poisson_mean_limit)); }),
    series_of<double>("discrete(1, 0, 2.5, 7, 0.5)", 19, [](auto& g) { return draws::weighted_index(g); }),
    series_of<double>("shuffle(0..9)", 20, [](auto& g) { return draws::shuffled_digits(g); }),
    series_of<double>("uniform_below_64(2^32 + 1)", 21, [](auto& g) { return static_cast<double>(uniform_below_64(g, 0x100000001U)); }),
    series_of<double>("uniform_below_64(2^52 + 3)", 22, [](auto& g) { return static_cast<double>(uniform_below_64(g, 0x10000000000003U)); }),
    series_of<double>("uniform_below_64(2^64 - 1) / 2^11", 23, [](auto& g) { return static_cast<double>(uniform_below_64(g, 0xFFFFFFFFFFFFFFFFU) >> 11U); }),
    series_of<double>("uniform_below_64(3 * 2^62) / 2^11", 24, [](auto& g) { return static_cast<double>(uniform_below_64(g, 0xC000000000000000U) >> 11U); }),
}};
// clang-format on

// clang-format off
inline const std::array<record<double>, 26> distribution_golden{{
    // normal
    {{-0x1.75ae640d76936p+0, 0x1.32777a196a1a7p-1, -0x1.22aafeee9e2a5p-2, 0x1.7006c1555928ep+1, -0x1.7126166d818c4p-1, 0x1.5b6b1aa2384e9p-3, 0x1.2ffd524a12e8ep-2, -0x1.ef4e987166e43p-1},
     0x990333B1A8A3568DU,
     2298523355U},
    // normal(10, 2.5)
    {{0x1.8d8b03c8efb5ap+3, 0x1.d85b4b78870bap+2, 0x1.4000810721038p+3, 0x1.29c1ca9441e26p+3, 0x1.4a8c288a682b6p+3, 0x1.310cf81b2022ap+3, 0x1.52a57df4452f8p+3, 0x1.108d48d73eb8p+3},
     0x1CA7987091753269U,
     922311388U},
    // exponential
    {{0x1.c585f20ca42ecp+0, 0x1.8166f99a41dbdp-2, 0x1.9f4c819a5f50dp-2, 0x1.57d8d20702d7cp+2, 0x1.484d70500940cp-1, 0x1.9cbef909d2fddp-3, 0x1.02b02c177736ep-2, 0x1.29d2e7765c2d9p+0},
     0x3A565F3503AB3B4BU,
     1619357619U},
    // exponential(0.25)
    {{0x1.0d965f9cf5342p+1, 0x1.6ceb596107d63p-5, 0x1.1f573e5fe629ep+3, 0x1.509e6be682569p+0, 0x1.acd26bf5f5ff2p+1, 0x1.aec1662ad980bp+0, 0x1.bdcb7d387cdfbp+0, 0x1.c9b95211483eap+0},
     0x50887CE12F3FB0A1U,
     2868877972U},
    // uniform_real(-3, 5)
    {{0x1.6808bb121b068p+0, 0x1.5524b3eb83734p+1, -0x1.587445c1e1388p-1, 0x1.162cc891be63p+0, 0x1.093057dbf8d2ap+2, 0x1.0ae6ed81332adp+2, -0x1.fecd20f599398p+0, -0x1.57910bc08a648p+0},
     0x73AC998455957C37U,
     2113398764U},
    // uniform_real(-max, max)
    {{0x1.de3d11f347903p+1023, 0x1.82ed34b0d70a8p+1020, 0x1.e4075e6d84fc9p+1023, 0x1.b7f1729be9c1ap+1022, 0x1.94f2d998f9716p+1022, -0x1.22b96f6de480ap+1023, 0x1.e7b47d9cbc9c1p+1023, -0x1.f99ec6a69a2a7p+1023},
     0xE75DB387060A97B2U,
     1825100849U},
    // bernoulli(0.3)
    {{0x1p+0, 0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0},
     0x8C994018DF3E37A5U,
     2183207352U},
    // gamma(0.5, 1)
    {{0x1.02058643e0f83p-7, 0x1.6bd8ced4f43bap-3, 0x1.2c21c82cf88ffp+0, 0x1.e3b7689b1e8d4p-4, 0x1.d58b42e768132p-3, 0x1.4a4cfc685235bp+0, 0x1.376cb8d434b59p-2, 0x1.fdb7d1fcba958p-3},
     0xB28E731D4A8C3000U,
     3790002115U},
    // gamma(1, 1)
    {{0x1.7daf600e3e3cep-1, 0x1.ab0f4b3ddfbc8p+0, 0x1.f7eb28895c5e4p-7, 0x1.d4037df08a5cep+0, 0x1.c2454156830e4p-1, 0x1.3ebc73eb0e05dp+1, 0x1.673815730fe51p-2, 0x1.8ccb8657f3489p-1},
     0xCA3D3BD9532B1A0BU,
     1420214951U},
    // gamma(2.5, 2)
    {{0x1.0f0c506fb6d9bp+1, 0x1.2d89eca6ef45fp+3, 0x1.a258f71bea6d9p+1, 0x1.c79e43ba99731p+2, 0x1.79297178600e8p+1, 0x1.2bc16b788e6f8p+1, 0x1.7af606732b827p+0, 0x1.090189a7b8cf2p+3},
     0xE18696EC36049329U,
     1037186294U},
    // gamma(30, 0.1)
    {{0x1.7a9d396276e65p+1, 0x1.54bf6c36dbd6fp+1, 0x1.8b5b46e10739fp+1, 0x1.bb80f3fd7a0ep+1, 0x1.7e98decd41cdep+1, 0x1.85c088b54842ep+1, 0x1.a9407cf3387ep+1, 0x1.46315a77e20a1p+1},
     0x7B64A20E2E7EAE79U,
     259339378U},
    // gamma(0.01, 1)
    {{0x1.9ca43130c1846p-104, 0x1.f5d99d9bce687p-208, 0x1.335c42eb852f1p-169, 0x1.2d2835713f8cbp-136, 0x1.1cfb392ee242dp-360, 0x1.29ff8add13067p-21, 0x1.2022673935c0ep-84, 0x1.7ee5a3cdb590bp-104},
     0xFCCDDBEBD708272FU,
     2051138984U},
    // poisson(0)
    {{0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x0p+0},
     0x61B94018DF3E37A5U,
     595531682U},
    // poisson(0.5)
    {{0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1p+1, 0x1p+0, 0x0p+0},
     0xF8F94018DF3E37A5U,
     2984358273U},
    // poisson(4)
    {{0x1.4p+2, 0x1p+1, 0x1.8p+2, 0x1p+3, 0x1p+3, 0x1p+2, 0x1p+2, 0x1.4p+2},
     0xF01C4018DF3E37A5U,
     148491743U},
    // poisson(9.99)
    {{0x1.4p+3, 0x1.8p+3, 0x1.cp+3, 0x1.8p+1, 0x1p+3, 0x1p+4, 0x1.4p+3, 0x1p+3},
     0xA9BC4018DF3E37A5U,
     3820334863U},
    // poisson(10)
    {{0x1.cp+3, 0x1.8p+1, 0x1p+3, 0x1p+3, 0x1.4p+2, 0x1.ep+3, 0x1.ap+3, 0x1.8p+2},
     0x7A3E4018DF3E37A5U,
     1249108462U},
    // poisson(37.5)
    {{0x1p+5, 0x1.3p+5, 0x1.18p+5, 0x1.48p+5, 0x1.38p+5, 0x1.5p+5, 0x1.08p+5, 0x1.48p+5},
     0x308D8018DF3E37A5U,
     670800778U},
    // poisson(1e6)
    {{0x1.e7fc2p+19, 0x1.e7cd2p+19, 0x1.e8b7ep+19, 0x1.e8798p+19, 0x1.e6fdp+19, 0x1.e955cp+19, 0x1.e8e54p+19, 0x1.e7306p+19},
     0x1BDEB6B0DF3E37A5U,
     3682747129U},
    // poisson(2^44)
    {{0x1.000001bce98p+44, 0x1.00000566153p+44, 0x1.000004c336ap+44, 0x1.fffffa21644p+43, 0x1.0000018f8bp+44, 0x1.000002d7089p+44, 0x1.fffff4a4104p+43, 0x1.000002313b7p+44},
     0x50A7F6910CE636A5U,
     1757663101U},
    // discrete(1, 0, 2.5, 7, 0.5)
    {{0x0p+0, 0x1.8p+1, 0x1.8p+1, 0x0p+0, 0x1.8p+1, 0x0p+0, 0x1.8p+1, 0x1p+2},
     0xDAF94018DF3E37A5U,
     3515163768U},
    // shuffle(0..9)
    {{0x1.7eda1d5bp+32, 0x1.03f1d3a2p+31, 0x1.bde6f99p+29, 0x1.010b4f85p+33, 0x1.015e753p+29, 0x1.344b166p+30, 0x1.3b6a3524p+31, 0x1.d1cd3e8ap+31},
    0x807EBB51D4A637A5U,
    1988405588U},
    // uniform_below_64(2^32 + 1)
    {{0x1.8f27792p+27, 0x1.280c5cep+30, 0x1.7122806p+31, 0x1.62291ep+26, 0x1.a5bad5ep+29, 0x1.9fef3fep+27, 0x1.3586c32cp+30, 0x1.53ec0cdep+31},
     0x723257AF5FDE37A5U,
     2636538951U},
    // uniform_below_64(2^52 + 3)
    {{0x1.aaed5bad9d9fp+49, 0x1.ed3dccb2ec0a4p+50, 0x1.aea185928cc78p+50, 0x1.b7e6b3ed8f60ep+51, 0x1.5e89f2a6c60f8p+49, 0x1.5aff277f92cp+50, 0x1.15068f74f045p+50, 0x1.61d02c1c05d6p+51},
     0x5CD63463E09882E9U,
     305808964U},
    // uniform_below_64(2^64 - 1) / 2^11
    {{0x1.08db44a75693ep+52, 0x1.e4d848505eb6cp+52, 0x1.87ea576d90384p+52, 0x1.212c607e4baeap+51, 0x1.c4b36e63890ap+50, 0x1.5f58804e5e349p+52, 0x1.564d14c8cc6e4p+50, 0x1.91dc7018e0ec8p+51},
     0x2D3AD99925EFC045U,
     4197434863U},
    // uniform_below_64(3 * 2^62) / 2^11
    {{0x1.70a58a73711p+52, 0x1.0c9cd520144bdp+52, 0x1.7ff2f459f9ea5p+52, 0x1.154a917286ed4p+51, 0x1.1c1954072e47p+52, 0x1.7ea3955536092p+52, 0x1.e5e8b145b65b4p+50, 0x1.a37706a74ba8p+49},
     0xA18F24F5911535A1U,
     1508854827U},
}};
// clang-format on

inline const golden_table<double> distribution_table{100000, distribution_series, distribution_golden};

/// The record of one fill_normal of as many values as a series has, from `seed`.
inline record<double> observe_fill_normal(std::uint32_t seed) {
  generator g(seed);
  // The length comes from the table's own counts, so the record covers as many values as a golden
  // one and stays comparable if those counts change.
  std::vector<double> values(shown_values + distribution_table.digested);
  // One call fills the whole vector, so the record shows the bulk path and not a loop of single
  // normal draws.
  fill_normal(g, values);
  // The next word has to be drawn after the fill: it shows where the fill left the generator. A
  // fill that gave the same values but used a different number of words would then still give a
  // different record.
  return record_of<double>(values, next_word(g));
}

}  // namespace tessalvorin::testing
