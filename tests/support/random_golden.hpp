// SPDX-License-Identifier: MIT
#pragma once

// The golden tables of random.hpp's distributions (golden.hpp): for each
// series, the distribution and from which seed, and what it gives on every
// target and for every caller's flags, from a generator and from an engine;
// its values are written as their bit patterns (pattern()). Printed once on
// x86-64 (random_test's DISABLED_print_golden_tables) and checked on the
// others; a change here is a change of the values the distributions promise.

#include <tessalvorin/random.hpp>

#include "golden.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tessalvorin::testing {

/// A series of the distribution `make()` gives: each draw is a copy's, so
/// that nothing but the parameters and the words can enter.
template <class Make>
series<std::uint64_t> distribution_series(std::string_view name, std::uint32_t seed, Make /*make*/) {
  // The lambda must capture nothing, because `series_of` turns it into two plain function
  // pointers, one taking a generator and one taking an engine; `auto&` lets the one body serve
  // both. So `make` cannot be reached from inside it, and only its type is used. Each lambda
  // expression in `random_series` has a type of its own, so each series gets its own instance of
  // this function and its own distribution, even where two rows name the same one. The return type
  // is the Value of the table, whatever type the distribution itself yields.
  return series_of<std::uint64_t>(name, seed, [](auto& source) -> std::uint64_t {
    // `Make{}` builds the maker again from its type, which works only for a lambda without
    // captures: the parameters have to be written inside it, as the rows below do. Being static,
    // the distribution is made at the first draw and kept, so the work of its constructor, such as
    // taking in the weights of a discrete one, is not repeated for the 20008 draws that `observe`
    // makes. The body is instantiated once for each source type, so the generator and the engine
    // each have their own `d`. It is const, so no draw can alter it for the next.
    static const auto d = Make{}();
    // A distribution may keep something between calls, as the standard allows and as a normal one
    // that makes two values at a time often does. Here it would go with the copy at the end of the
    // draw, so the draw after it starts from `d` as built and depends on the source alone. Calling
    // one lasting object instead would give other values, and another next word, for any
    // distribution that does keep something; the records hold what fresh copies give.
    auto copy = d;
    // `pattern` takes its type from what the distribution returns, so int, short, float, double
    // and bool results all become 64-bit values and share one table type. A negative integer is
    // sign-extended: -4 from uniform_int<short>(-5, 5) is recorded as 0xFFFFFFFFFFFFFFFC. A float
    // fills only the lower 32 bits: 1.0F is 0x3F800000. From here on the values are integers, so
    // the comparison tells -0 from 0 and keeps subnormal results such as those of normal<float>(0,
    // 2^-140) exact, whatever floating-point flags the caller is built with.
    return pattern(copy(source));
  });
}

// Shortens the rows that span a whole integer type. These are edge cases for a bounded draw: from
// limits<int>::min() to limits<int>::max() there are 2^32 values, one more than a 32-bit unsigned
// count can hold, and the long long row has 2^64, one more than 64 bits can. Used below with
// integer types only; for a floating-point type min() would be the smallest positive normal value,
// not the lowest one.
template <class T>
using limits = std::numeric_limits<T>;

// clang-format off
inline const std::array<series<std::uint64_t>, 62> random_series{{
    distribution_series("uniform_int<int>(1, 6)", 1001, [] { return uniform_int_distribution<int>(1, 6); }),
    distribution_series("uniform_int<short>(-5, 5)", 1002, [] { return uniform_int_distribution<short>(-5, 5); }),
    distribution_series("uniform_int<int>(min, max)", 1003, [] { return uniform_int_distribution<int>(limits<int>::min(), limits<int>::max()); }),
    distribution_series("uniform_int<unsigned>(0, 2^32 - 2)", 1004, [] { return uniform_int_distribution<unsigned>(0U, 0xFFFFFFFEU); }),
    distribution_series("uniform_int<long long>(-2^40, 2^40)", 1005, [] { return uniform_int_distribution<long long>(-(1LL << 40), 1LL << 40); }),
    distribution_series("uniform_int<long long>(min, max)", 1006, [] { return uniform_int_distribution<long long>(limits<long long>::min(), limits<long long>::max()); }),
    distribution_series("uniform_int<unsigned long long>(0, 3 * 2^62)", 1007, [] { return uniform_int_distribution<unsigned long long>(0U, 0xC000000000000000U); }),
    distribution_series("uniform_int<unsigned short>(0, max)", 1008, [] { return uniform_int_distribution<unsigned short>(); }),
    distribution_series("uniform_real<double>(-3, 5)", 1010, [] { return uniform_real_distribution<double>(-3.0, 5.0); }),
    distribution_series("uniform_real<float>(-1, 1)", 1011, [] { return uniform_real_distribution<float>(-1.0F, 1.0F); }),
    distribution_series("uniform_real<float>(1, next above 1)", 1012, [] { return uniform_real_distribution<float>(1.0F, 1.00000012F); }),
    distribution_series("uniform_real<float>(0, 2^-140)", 1013, [] { return uniform_real_distribution<float>(0.0F, 0x1p-140F); }),
    distribution_series("bernoulli(0.3)", 1020, [] { return bernoulli_distribution(0.3); }),
    distribution_series("binomial<int>(10, 0.3)", 1030, [] { return binomial_distribution<int>(10, 0.3); }),
    distribution_series("binomial<int>(40, 0.2499)", 1031, [] { return binomial_distribution<int>(40, 0.2499); }),
    distribution_series("binomial<int>(40, 0.25)", 1032, [] { return binomial_distribution<int>(40, 0.25); }),
    distribution_series("binomial<int>(1000, 0.7)", 1033, [] { return binomial_distribution<int>(1000, 0.7); }),
    distribution_series("binomial<long long>(2^40, 0.5)", 1034, [] { return binomial_distribution<long long>(1LL << 40, 0.5); }),
    distribution_series("binomial<unsigned>(5, 1)", 1035, [] { return binomial_distribution<unsigned>(5U, 1.0); }),
    distribution_series("binomial<int>(100000, 0.00005)", 1036, [] { return binomial_distribution<int>(100000, 0.00005); }),
    distribution_series("geometric<int>(0.5)", 1040, [] { return geometric_distribution<int>(0.5); }),
    distribution_series("geometric<int>(0.001)", 1041, [] { return geometric_distribution<int>(0.001); }),
    distribution_series("geometric<long long>(1e-12)", 1042, [] { return geometric_distribution<long long>(1e-12); }),
    distribution_series("geometric<short>(1)", 1043, [] { return geometric_distribution<short>(1.0); }),
    distribution_series("negative_binomial<int>(3, 0.4)", 1050, [] { return negative_binomial_distribution<int>(3, 0.4); }),
    distribution_series("negative_binomial<long long>(1, 0.01)", 1051, [] { return negative_binomial_distribution<long long>(1, 0.01); }),
    distribution_series("poisson<int>(4)", 1060, [] { return poisson_distribution<int>(4.0); }),
    distribution_series("poisson<int>(100)", 1061, [] { return poisson_distribution<int>(100.0); }),
    distribution_series("poisson<unsigned long long>(1e6)", 1062, [] { return poisson_distribution<unsigned long long>(1e6); }),
    distribution_series("poisson<short>(30000)", 1063, [] { return poisson_distribution<short>(30000.0); }),
    distribution_series("exponential<double>(2)", 1070, [] { return exponential_distribution<double>(2.0); }),
    distribution_series("exponential<float>(0.5)", 1071, [] { return exponential_distribution<float>(0.5F); }),
    distribution_series("exponential<float>(1e-38)", 1072, [] { return exponential_distribution<float>(1e-38F); }),
    distribution_series("gamma<double>(0.5, 2)", 1080, [] { return gamma_distribution<double>(0.5, 2.0); }),
    distribution_series("gamma<float>(3, 1)", 1081, [] { return gamma_distribution<float>(3.0F, 1.0F); }),
    distribution_series("weibull<double>(1.5, 2)", 1090, [] { return weibull_distribution<double>(1.5, 2.0); }),
    distribution_series("weibull<float>(0.5, 1)", 1091, [] { return weibull_distribution<float>(0.5F, 1.0F); }),
    distribution_series("extreme_value<double>(1, 2)", 1100, [] { return extreme_value_distribution<double>(1.0, 2.0); }),
    distribution_series("extreme_value<float>(0, 1)", 1101, [] { return extreme_value_distribution<float>(); }),
    distribution_series("normal<double>(10, 2.5)", 1110, [] { return normal_distribution<double>(10.0, 2.5); }),
    distribution_series("normal<float>(0, 1)", 1111, [] { return normal_distribution<float>(); }),
    distribution_series("normal<float>(0, 2^-140)", 1112, [] { return normal_distribution<float>(0.0F, 0x1p-140F); }),
    distribution_series("lognormal<double>(0, 1)", 1120, [] { return lognormal_distribution<double>(); }),
    distribution_series("lognormal<float>(1, 0.5)", 1121, [] { return lognormal_distribution<float>(1.0F, 0.5F); }),
    distribution_series("chi_squared<double>(3)", 1130, [] { return chi_squared_distribution<double>(3.0); }),
    distribution_series("chi_squared<float>(0.5)", 1131, [] { return chi_squared_distribution<float>(0.5F); }),
    distribution_series("cauchy<double>(0, 1)", 1140, [] { return cauchy_distribution<double>(); }),
    distribution_series("cauchy<float>(2, 3)", 1141, [] { return cauchy_distribution<float>(2.0F, 3.0F); }),
    distribution_series("fisher_f<double>(3, 7)", 1150, [] { return fisher_f_distribution<double>(3.0, 7.0); }),
    distribution_series("fisher_f<float>(10, 0.5)", 1151, [] { return fisher_f_distribution<float>(10.0F, 0.5F); }),
    distribution_series("student_t<double>(2.5)", 1160, [] { return student_t_distribution<double>(2.5); }),
    distribution_series("student_t<float>(30)", 1161, [] { return student_t_distribution<float>(30.0F); }),
    distribution_series("discrete<int>{1, 0, 2.5, 7, 0.5}", 1170, [] { return discrete_distribution<int>{1.0, 0.0, 2.5, 7.0, 0.5}; }),
    distribution_series("discrete<short>(4, 0, 1, x^2)", 1171, [] { return discrete_distribution<short>(4, 0.0, 1.0, [](double x) { return x * x; }); }),
    distribution_series("piecewise_constant<double>{0, 1, 3, 7}", 1180, [] { const std::array<double, 4> b{0.0, 1.0, 3.0, 7.0}; const std::array<double, 3> w{1.0, 2.0, 0.5}; return piecewise_constant_distribution<double>(b.begin(), b.end(), w.begin()); }),
    distribution_series("piecewise_constant<float>{-1, 0, 1}", 1181, [] { const std::array<float, 3> b{-1.0F, 0.0F, 1.0F}; const std::array<double, 2> w{3.0, 1.0}; return piecewise_constant_distribution<float>(b.begin(), b.end(), w.begin()); }),
    distribution_series("piecewise_constant<double>()", 1182, [] { return piecewise_constant_distribution<double>(); }),
    distribution_series("piecewise_linear<double>{0, 1, 3}", 1190, [] { const std::array<double, 3> b{0.0, 1.0, 3.0}; const std::array<double, 3> w{0.0, 2.0, 1.0}; return piecewise_linear_distribution<double>(b.begin(), b.end(), w.begin()); }),
    distribution_series("piecewise_linear<float>(4, 0, 2, 1 + x)", 1191, [] { return piecewise_linear_distribution<float>(4, 0.0F, 2.0F, [](float x) { return 1.0F + x; }); }),
    distribution_series("piecewise_linear<double>()", 1192, [] { return piecewise_linear_distribution<double>(); }),
    distribution_series("uniform_int<unsigned long long>(0, max)", 1009, [] { return uniform_int_distribution<unsigned long long>(); }),
    distribution_series("uniform_int<unsigned>(0, max)", 1014, [] { return uniform_int_distribution<unsigned>(); }),
}};
// clang-format on

// clang-format off
inline const std::array<record<std::uint64_t>, 62> random_golden{{
    // uniform_int<int>(1, 6)
    {{0x2U, 0x3U, 0x2U, 0x4U, 0x2U, 0x2U, 0x3U, 0x3U},
     0xC04C461EAABC3547U,
     1117581087U},
    // uniform_int<short>(-5, 5)
    {{0xFFFFFFFFFFFFFFFCU, 0xFFFFFFFFFFFFFFFBU, 0x0U, 0xFFFFFFFFFFFFFFFCU, 0xFFFFFFFFFFFFFFFFU, 0xFFFFFFFFFFFFFFFCU, 0x1U, 0x5U},
     0x023E2311BF52D1FAU,
     32331657U},
    // uniform_int<int>(min, max)
    {{0x1909CD1DU, 0xFFFFFFFF813EAD5DU, 0xFFFFFFFFEF995B45U, 0x32FF9A90U, 0xFFFFFFFF8451978CU, 0xFFFFFFFFC0629452U, 0x18C08252U, 0x7DD2AF3CU},
     0xAB3EFE1E64D6F1ACU,
     2902255954U},
    // uniform_int<unsigned>(0, 2^32 - 2)
    {{0x9F8BC01U, 0x6B63AA0AU, 0xDB43501EU, 0x61E83544U, 0xBF1AA4EEU, 0x490937B2U, 0xDD2A60C6U, 0xFCB6600DU},
     0xDAEBE51F7C4B94CDU,
     1408573841U},
    // uniform_int<long long>(-2^40, 2^40)
    {{0x51848DC65DU, 0xFFFFFF2440122636U, 0xFFFFFFF0E2A2EF41U, 0xAF9BC108ABU, 0xFFFFFF59A447D42DU, 0xFFFFFF6CABA03F61U, 0xFFFFFF6F8E77B715U, 0xFFFFFF13EBC83BF6U},
     0xDC33E7E8B6228E06U,
     1589682879U},
    // uniform_int<long long>(min, max)
    {{0x3E3D985C2B38CC91U, 0xB9F6F1E3CC2FBA9AU, 0x247D18DFCA41DBE9U, 0x61E20C3226B06FEAU, 0x3D9E6F3BA59E0B7AU, 0x38A4BA707A269C63U, 0xCB9BEA75F1EA4F74U, 0x6883DBAC1C7C320U},
     0x6ACD42775D895B0EU,
     3489598584U},
    // uniform_int<unsigned long long>(0, 3 * 2^62)
    {{0x12C43A8176EA101U, 0x89682A92E28996F5U, 0x32CB77CAA2EB89A2U, 0x651615A3162CD9C5U, 0x8E7A8B73AEB2B61FU, 0x951F567D3F32BE00U, 0x211083F112C47356U, 0x37337B0C960D1B32U},
     0x1CA4054AD594EDBAU,
     174835638U},
    // uniform_int<unsigned short>(0, max)
    {{0x9D2FU, 0xE91AU, 0xEE03U, 0xBAAAU, 0x4141U, 0xA85BU, 0x9DCEU, 0x4866U},
     0x28280DBB0BC92909U,
     3203514191U},
    // uniform_real<double>(-3, 5)
    {{0x3FC3B7F8E86FE360U, 0xBFF9862F95C61840U, 0xC00358C984DFDC42U, 0xBFF770729E04F960U, 0x3FC9664CF5B0EFA0U, 0x3FD61442E676B190U, 0x4008CE252A3F8E5AU, 0x3FF2BD8F4A5CD0ECU},
     0x72206F0CDBE6F5A1U,
     182944437U},
    // uniform_real<float>(-1, 1)
    {{0x3E9F6ACEU, 0xBE6A00D7U, 0x3E818C66U, 0xBF468FFBU, 0x3F1DB5E1U, 0xBD35268CU, 0x3E81931FU, 0x3F0037E3U},
     0x39139E92EF74E199U,
     3814597294U},
    // uniform_real<float>(1, next above 1)
    {{0x3F800000U, 0x3F800000U, 0x3F800000U, 0x3F800000U, 0x3F800000U, 0x3F800000U, 0x3F800000U, 0x3F800000U},
     0xA83024E0A9F20DA5U,
     1857681612U},
    // uniform_real<float>(0, 2^-140)
    {{0x11DU, 0x1CU, 0x87U, 0x1B8U, 0xD7U, 0xBU, 0xEU, 0x91U},
     0x7368C1FF41805D6AU,
     4152239707U},
    // bernoulli(0.3)
    {{0x0U, 0x1U, 0x0U, 0x0U, 0x1U, 0x1U, 0x1U, 0x0U},
     0x51DB0A5C8310056DU,
     2909995856U},
    // binomial<int>(10, 0.3)
    {{0x3U, 0x3U, 0x2U, 0x3U, 0x6U, 0x4U, 0x4U, 0x2U},
     0x827A11D9ACDD3129U,
     4040814998U},
    // binomial<int>(40, 0.2499)
    {{0x2U, 0x8U, 0x9U, 0x9U, 0xCU, 0xFU, 0x8U, 0xAU},
     0xA277BC983B998114U,
     3023153549U},
    // binomial<int>(40, 0.25)
    {{0xBU, 0xDU, 0xBU, 0xEU, 0xBU, 0x6U, 0xAU, 0x9U},
     0x14B5DD6BD2D1C292U,
     225687131U},
    // binomial<int>(1000, 0.7)
    {{0x2B5U, 0x2AEU, 0x2B3U, 0x2AEU, 0x2CBU, 0x2D2U, 0x2C5U, 0x2BBU},
     0xDAF89C48EF61DEADU,
     1975479861U},
    // binomial<long long>(2^40, 0.5)
    {{0x7FFFEEB078U, 0x800008B6ECU, 0x7FFFFC65DDU, 0x7FFFFAA588U, 0x7FFFF152DBU, 0x7FFFFC4B97U, 0x7FFFFB4432U, 0x8000039983U},
     0x62F62F3EE51D69A8U,
     2585619083U},
    // binomial<unsigned>(5, 1)
    {{0x5U, 0x5U, 0x5U, 0x5U, 0x5U, 0x5U, 0x5U, 0x5U},
     0x3EB6ADEB55CD45C5U,
     2114452317U},
    // binomial<int>(100000, 0.00005)
    {{0x6U, 0x5U, 0x5U, 0x5U, 0x6U, 0x4U, 0x7U, 0x4U},
     0x194339C1D55379D1U,
     3736078266U},
    // geometric<int>(0.5)
    {{0x4U, 0x1U, 0x3U, 0x1U, 0x3U, 0x3U, 0x0U, 0x3U},
     0xFA4888EFE5966086U,
     4111365921U},
    // geometric<int>(0.001)
    {{0xAU, 0x22FU, 0x187U, 0x378U, 0x7DBU, 0x1AFU, 0x3C9U, 0x801U},
     0x4F913F539ACB3103U,
     1051584221U},
    // geometric<long long>(1e-12)
    {{0x56D423B9D9U, 0x2237C625F6U, 0xB98FC7BD32U, 0x8C6EDC0B47U, 0xF59F8839E8U, 0x5A58D6EB3DU, 0x1E77FE1766U, 0xAC0A0F7C4BU},
     0x7276AC7350D722D1U,
     4211701736U},
    // geometric<short>(1)
    {{0x0U, 0x0U, 0x0U, 0x0U, 0x0U, 0x0U, 0x0U, 0x0U},
     0x0ED9E7EE21F20DA5U,
     3850734805U},
    // negative_binomial<int>(3, 0.4)
    {{0x6U, 0x2U, 0x1U, 0x3U, 0xEU, 0x2U, 0x7U, 0x1U},
     0x278FA527E172431AU,
     690538914U},
    // negative_binomial<long long>(1, 0.01)
    {{0x29U, 0x8AU, 0x25U, 0xCU, 0x3BU, 0xAU, 0x6U, 0x13U},
     0x1C874BC3DD48BD71U,
     3245571978U},
    // poisson<int>(4)
    {{0x4U, 0x1U, 0x4U, 0x5U, 0x2U, 0xAU, 0x5U, 0x5U},
     0xEF96BC41A3E5AB37U,
     2577580458U},
    // poisson<int>(100)
    {{0x61U, 0x63U, 0x7EU, 0x44U, 0x73U, 0x5AU, 0x66U, 0x73U},
     0x5AC9B1AA62640ECAU,
     587583981U},
    // poisson<unsigned long long>(1e6)
    {{0xF434CU, 0xF435BU, 0xF3EDEU, 0xF3CCFU, 0xF3D06U, 0xF4135U, 0xF45B5U, 0xF3D67U},
     0xE716FA64CDB80D5FU,
     2859402274U},
    // poisson<short>(30000)
    {{0x74D4U, 0x74BFU, 0x749AU, 0x7699U, 0x758BU, 0x753FU, 0x7669U, 0x74E2U},
     0x24443AA4FFA959E9U,
     157040523U},
    // exponential<double>(2)
    {{0x3FC2EE38979EC688U, 0x3FBFFF82CC82675DU, 0x3FC82539BCFD4CC9U, 0x3FD7AB0022616EE2U, 0x3FB7F689C6364F65U, 0x3FEACAE55B6E7C45U, 0x3FD49F3C1556EE5DU, 0x3FCD0116774A496FU},
     0xEF684779B0BBBEEBU,
     1045010596U},
    // exponential<float>(0.5)
    {{0x401C1BEEU, 0x406D6244U, 0x40ED60ECU, 0x4086B91FU, 0x3EC7FFC4U, 0x3F7BEE0BU, 0x40CECC91U, 0x3FC4E456U},
     0x987E69BEA2451DFEU,
     1529418160U},
    // exponential<float>(1e-38)
    {{0x7D12AF86U, 0x7F4E860DU, 0x7E32862AU, 0x7C0D6472U, 0x7DA0886AU, 0x7DD39F14U, 0x7E99035DU, 0x7EA74760U},
     0x69E24EBD55E547BDU,
     3337263449U},
    // gamma<double>(0.5, 2)
    {{0x3F83725C66D91600U, 0x3FF1E48BD5CAD6FBU, 0x3FD4AB3E1419E216U, 0x3FB9ED59E718B89AU, 0x3FC45CD3240750C4U, 0x3FC395C7CB37B081U, 0x3FEBED867BD84E66U, 0x3F7C44D8EE2D5249U},
     0x9E1FCA52B60408FCU,
     671030471U},
    // gamma<float>(3, 1)
    {{0x3FFBF905U, 0x3F9E21C1U, 0x3FDEB7EBU, 0x3F2893B7U, 0x3FBDB8F4U, 0x3F939B16U, 0x40058017U, 0x3FEDF4E6U},
     0x2B30032836003FFDU,
     4106075768U},
    // weibull<double>(1.5, 2)
    {{0x3FF504282B1E7842U, 0x3FD26183AB29B98BU, 0x3FF9D48BC0B9DC6DU, 0x3FF88F362E433652U, 0x40061A256095F666U, 0x3FFC4A5302F53B41U, 0x3FFA45A940716889U, 0x401B9398C06B5D0FU},
     0x777F22FD75E5210FU,
     2316915700U},
    // weibull<float>(0.5, 1)
    {{0x3DB12520U, 0x3F209A4BU, 0x3C7EA725U, 0x390FEE47U, 0x3CEB99DFU, 0x40A48973U, 0x3DC15F5EU, 0x399A5A10U},
     0x5CCC1142DEE2FE0EU,
     3621448421U},
    // extreme_value<double>(1, 2)
    {{0x400CA3C3C0E80906U, 0x400166961F37289CU, 0x401670F40D6A5990U, 0x3FE32860CDF3F5C2U, 0x401804777CB66299U, 0x40048A50CEFE17DEU, 0x4007EA971C496650U, 0x400EF64D4A83F5FFU},
     0x9F4119B03BCD20C4U,
     826322495U},
    // extreme_value<float>(0, 1)
    {{0xBF13BEC7U, 0xBE076521U, 0x3FD00FC0U, 0x400B3EEFU, 0xBFB606B9U, 0x3C5AE48BU, 0x3E1EAC38U, 0xBFC2D9C3U},
     0x5F52243A12953CADU,
     1075959796U},
    // normal<double>(10, 2.5)
    {{0x402484DEAD0C8630U, 0x402147782B819698U, 0x40273DFD4C61067CU, 0x402901C2E78CDD84U, 0x402907FD971F0E8DU, 0x401F6ACE55D66FE5U, 0x40232B3976BDF4DEU, 0x4021BA0B82BAA31FU},
     0x073DA55CFAA2975DU,
     3329546250U},
    // normal<float>(0, 1)
    {{0xBE03D897U, 0x3F36BA7FU, 0xBEFFDFF9U, 0x3EBC10CFU, 0xBB36C7B1U, 0xBEB04414U, 0xBF35524FU, 0xBF890481U},
     0x273DEE71B2F6C313U,
     3271688746U},
    // normal<float>(0, 2^-140)
    {{0x83U, 0x80000104U, 0x8000013AU, 0x80000374U, 0x800000F6U, 0x6DU, 0x80000088U, 0x800001E4U},
     0x9FE8AECC030F40B9U,
     819736546U},
    // lognormal<double>(0, 1)
    {{0x400C0637EF90BCFDU, 0x3FE4F9FC92E24D53U, 0x4003BAF5911419B4U, 0x4006A1E09AC00832U, 0x3FF59DE19086E584U, 0x3FFF62BD76A2BD62U, 0x3FE0B6F4CA9E2DAAU, 0x3FF0D9B9403C4702U},
     0x9091B0893CBB9276U,
     1386633378U},
    // lognormal<float>(1, 0.5)
    {{0x40451DDBU, 0x40B52CE9U, 0x40A664E2U, 0x401E84ABU, 0x402C1BF1U, 0x401766EAU, 0x3FF1F3CDU, 0x40FEF2C4U},
     0x5CC38335D65CC0BAU,
     2107251974U},
    // chi_squared<double>(3)
    {{0x3FF31CB7A15A11BCU, 0x4013CCF81ABC94B0U, 0x3FE36878CAD560B7U, 0x4006BF758A5061D7U, 0x4010055BC688EEDCU, 0x3FF48B3FBB25E762U, 0x40062CE31444E2FCU, 0x4015A1C66287FFCDU},
     0x0CE5C9E0D8762FA9U,
     3503186673U},
    // chi_squared<float>(0.5)
    {{0x3BDB594FU, 0x3A0F02D1U, 0x3F7E08E8U, 0x3E3BF931U, 0x3F006F3AU, 0x3EB1D94CU, 0x3DD2D116U, 0x3F23F5EAU},
     0x12A7627E1E19B56FU,
     1571158758U},
    // cauchy<double>(0, 1)
    {{0xBFD455C9F6C9A93AU, 0x3FFA2500886E8C11U, 0xBFAF76E66D42D9D8U, 0xC0016F3D3BE581D5U, 0xBFC2520717A011D0U, 0x3FE16D583C706DC1U, 0xBFF89D4DEF939094U, 0xBFEC9C8A5BF6A9F3U},
     0x3442EA8C2B865856U,
     1417545667U},
    // cauchy<float>(2, 3)
    {{0xC323B1FEU, 0x416A195EU, 0x4057F70DU, 0x40BC42D9U, 0x3FF42E17U, 0x410DBA68U, 0x408F56FBU, 0x409713B3U},
     0xC294DF41572B022DU,
     4279593688U},
    // fisher_f<double>(3, 7)
    {{0x3FA107C1A5B89D1DU, 0x3FE02456921A032DU, 0x3FE37604DED54E9DU, 0x3FF360F304DA84BDU, 0x3FDB6D1C04837BB2U, 0x3FF8CFA6E47FBAB0U, 0x3FFC889400C063ABU, 0x3FE282E77565545AU},
     0xE9FE7C6F0B5AFB54U,
     3283813223U},
    // fisher_f<float>(10, 0.5)
    {{0x40433AF7U, 0x3F3AC296U, 0x4029196CU, 0x3FC9C370U, 0x40F8F157U, 0x440F391FU, 0x4156BAF6U, 0x3F7DACB3U},
     0x9E09E22B50A7B259U,
     654576209U},
    // student_t<double>(2.5)
    {{0xBFA25443ABC7D5C0U, 0xBFFAE635975EAD58U, 0x3FD8C2811AEBCD40U, 0x3FEA75AEBFAADCB0U, 0x3FCBD45542C0BA97U, 0x3F8BD8069448D003U, 0xBFF4A75903CC4361U, 0xBFC00A46B5CFE2DDU},
     0x6F1A777F4D5A442AU,
     375063936U},
    // student_t<float>(30)
    {{0x3F0F70CBU, 0xBFB16EECU, 0xBF1A413FU, 0x3D3BAEC9U, 0x3F169B34U, 0x3ED749A8U, 0x3FC48B3AU, 0xBF5763D0U},
     0xB81497C5AE980BD0U,
     2675166823U},
    // discrete<int>{1, 0, 2.5, 7, 0.5}
    {{0x4U, 0x4U, 0x3U, 0x3U, 0x3U, 0x3U, 0x2U, 0x3U},
     0x9B11783EF673A712U,
     2917208734U},
    // discrete<short>(4, 0, 1, x^2)
    {{0x3U, 0x1U, 0x1U, 0x3U, 0x3U, 0x3U, 0x3U, 0x3U},
     0x492EC67D6B895B3FU,
     769794663U},
    // piecewise_constant<double>{0, 1, 3, 7}
    {{0x4005814DD1D8B7F8U, 0x40060DF0CB749C01U, 0x3FE0DF6F5333F90EU, 0x3FFDE89769BDE942U, 0x3FFB5DBA51F903D4U, 0x3FC12C91DD7EE354U, 0x3FD2026D2BDA1F94U, 0x3FFE8FBB71D4DFA6U},
     0xBD7AD02D90FB4622U,
     1342381321U},
    // piecewise_constant<float>{-1, 0, 1}
    {{0xBF114E58U, 0xBE3ECA39U, 0xBD0F30C8U, 0xBF0B26A8U, 0xBEEAD464U, 0xBD1DE2D1U, 0xBE64D592U, 0xBEE3AA1EU},
     0xAFA468A1FE5E728FU,
     3730850969U},
    // piecewise_constant<double>()
    {{0x3FC33DF39866BB84U, 0x3FB916AE164042D0U, 0x3FEE11ABFA6B71F3U, 0x3FE01EC2FA800469U, 0x3FD06764469E8BCEU, 0x3FD83E10034DF0F6U, 0x3FD4FD13C2528420U, 0x3FE3A50C62A850B2U},
     0x08A47181FAC43600U,
     2083615998U},
    // piecewise_linear<double>{0, 1, 3}
    {{0x400224C8EB9C3FC2U, 0x4000847503FC0FE8U, 0x3FFD1772FAD19BEEU, 0x3FF40E0EE1418468U, 0x3FF321F58CDC7740U, 0x4003A3B1D21940B8U, 0x40049B671E5C906EU, 0x400601779F23E8A6U},
     0xBB88402F8F700938U,
     194760178U},
    // piecewise_linear<float>(4, 0, 2, 1 + x)
    {{0x3FA4AF0AU, 0x3FC40C6BU, 0x3FD94E59U, 0x3F1E4D15U, 0x3FCDE21BU, 0x3F074AA0U, 0x3FCBDF61U, 0x3F9F7A82U},
     0xF5EAC6DF908ADF43U,
     768796776U},
    // piecewise_linear<double>()
    {{0x3FD8276F3D9E85FAU, 0x3FC25B72DC2DF2E0U, 0x3FE70D4F88C48DB9U, 0x3FE653F9209858CFU, 0x3FE71537108AEA73U, 0x3FE6D65C259FAB3AU, 0x3FD84C5744A7888CU, 0x3FB9857027365ED0U},
     0x857D093FF0A0F482U,
     2241369654U},
    // uniform_int<unsigned long long>(0, max)
    {{0x9D68CB4F1D799857U, 0x2A2190084960085FU, 0x4D0DC3E5F0267DB7U, 0x4600BF32DE469266U, 0xCB8D6B11B7553D65U, 0x8C599A9F87842796U, 0x7B653310E438FD2CU, 0xD8D1636883886511U},
     0xCF57CA2A146D1D2BU,
     3330223836U},
    // uniform_int<unsigned>(0, max)
    {{0x3B573515U, 0x28AE84B7U, 0xB3C42F0AU, 0x1292B70DU, 0x54B12115U, 0x8BB4B036U, 0x17477A2DU, 0xDFE051FEU},
     0xC8BA823D6D8E35BCU,
     2047133037U},
}};
// clang-format on

inline const golden_table<std::uint64_t> random_table{20000, random_series, random_golden};

}  // namespace tessalvorin::testing
