// SPDX-License-Identifier: MIT
#pragma once

// The 64-bit twister's golden tables (tools/mt19937_64_golden.py, from the
// standard's definitions apart from the library): the words at set places
// after seeding by value and by a seed sequence, and after discards of 1,
// 10^6, 2^64 - 1 and 2^100; and `differing`, which checks them and every fill
// from every position in the block against the single draws, for
// mt19937_64_test and for a caller built with -O3 -ffast-math -march=native.

#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/mt19937_64.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace mt19937_64_golden {

using tessalvorin::mt19937_64;

/// Draws 1, 2, 3, 156, 157, 311, 312, 313, 624, 625 and 10000 (counted from
/// 1): each side of every block and half-block boundary.
inline constexpr std::array<std::size_t, 11> places{1, 2, 3, 156, 157, 311, 312, 313, 624, 625, 10000};
using golden = std::array<std::uint64_t, places.size()>;

// Makes one pass over `e`: `drawn` runs on from place to place, so the words between two places
// are drawn and dropped, and the last place leaves the caller's engine 10000 draws further on.
// `places` must rise strictly, since a place repeated or out of order would draw nothing and
// record 0.
template <typename Engine>
golden draws_at_places(Engine& e) {
  golden found{};
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    std::uint64_t word = 0;
    // Going from place 3 to place 156 makes 153 draws; the last of them stays in `word` as the
    // 156th.
    for (; drawn < places[i]; ++drawn) {
      word = e();
    }
    found[i] = word;
  }
  return found;
}

// `words` stand in the order of `places`, so a change to `places` needs every table below made
// anew.
struct seed_case {
  std::uint64_t seed;
  golden words;
};

// Seed 5489 is the standard's default seed, so that row ends in the same word as `ten_thousandth`.
// The seeds 2^32 - 1, 2^32 and 2^64 - 1 show whether all 64 bits count: 2^32 cut to 32 bits would
// be 0 and give the first row's words instead of its own.
inline const std::array<seed_case, 7> seed_cases{{
    {0,
     {2947667278772165694U, 18301848765998365067U, 729919693006235833U, 10994878445802041726U,
      18081729901143002129U, 14165040369326021580U, 11228354904504431959U, 17661967264253682746U,
      12220678344985132467U, 13999015252384676179U, 16335088777103562557U}},
    {1,
     {2469588189546311528U, 2516265689700432462U, 8323445853463659930U, 8573432893358607887U,
      10948119734808069364U, 12338865246623669392U, 7051797671038026992U, 4522861927766102283U,
      18157062757242514893U, 37632317631463696U, 12541479624422949620U}},
    {5489,
     {14514284786278117030U, 4620546740167642908U, 13109570281517897720U, 489805578737239572U,
      5271183164515543116U, 11318429053286342939U, 1370093900783164344U, 6776537281339823025U,
      15547153445796060183U, 12329720415526259303U, 9981545732273789042U}},
    {19650218,
     {13735441942630277712U, 10468394322237346228U, 5051557175812687784U, 9554682538361475801U,
      2452768427383366948U, 12853183773241577928U, 885676544443828534U, 3084267648584019405U,
      2029561400677550045U, 11020423398548494326U, 10612556946063647453U}},
    {0xFFFFFFFFU,
     {3814183646661098318U, 15337012084077158743U, 15360522117559280555U, 16647831141759634218U,
      4210389051477171295U, 5421810368408482475U, 3277215966763731760U, 6577561292017146212U,
      9609272596346378611U, 9102166013538952024U, 6169176550437654027U}},
    {std::uint64_t{1} << 32U,
     {3026550214225860944U, 3507143925104130088U, 8482472300502776881U, 17120642421845920812U,
      4249199861641066630U, 9059689774769962691U, 6527755513972084080U, 7963731917433361721U,
      17386689253369097650U, 7519279927289093243U, 6053226587760967703U}},
    {0xFFFFFFFFFFFFFFFFU,
     {478026398904862820U, 13243134898385798468U, 709236020254955927U, 11509856835826702400U,
      3572905101740335275U, 16547922902421472960U, 8835741269252529079U, 17926718052445221126U,
      12758722211879373259U, 13753320293866618415U, 898929940823410802U}},
}};

/// 0, 1, ..., count - 1.
inline std::vector<std::uint32_t> counting(std::uint32_t count) {
  // A count of 0 gives an empty vector; counting(1000) ends at 999.
  std::vector<std::uint32_t> values(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    values[i] = i;
  }
  return values;
}

// The seeds are a vector because the cases differ in length, from no values to 1000.
struct sequence_case {
  std::vector<std::uint32_t> seeds;
  golden words;
};

// The lengths lie on both sides of the 624 32-bit values that fill a state of 312 64-bit words:
// none and three are fewer, 1000 are more, so the seed sequence has to mix in values beyond the
// state's own size.
inline const std::array<sequence_case, 3> sequence_cases{{
    {{},
     {835052665647855778U, 3190053552572815828U, 4634633302865102305U, 15322668050968228703U,
      968678852985586192U, 941650033935389631U, 8002528703225416225U, 4486199315959656524U,
      7322954447115526738U, 5291592023958886164U, 12176471137395770412U}},
    {{1, 2, 3},
     {1831209241179374162U, 4398843623863442686U, 2280222209083243558U, 304604404199218096U,
      5141430493957952609U, 6975023255150826606U, 7446205383356733073U, 13670134681956597935U,
      17023617672410128170U, 1663687939285796492U, 3897430608482846923U}},
    {counting(1000),
     {261877318741229546U, 8348299252766468361U, 12479813672406658563U, 12491340731247205312U,
      6852392836732147487U, 15740385123456295586U, 8624129936008876131U, 11643820756979844641U,
      11932624295030008448U, 13956843012549398932U, 17702912744780322720U}},
}};

/// The words at the places after a default engine discards `distance`.
struct discard_case {
  // A draw_count and not a 64-bit integer, since 2^100 needs a second word.
  tessalvorin::draw_count distance;
  golden words;
};

// The first row can be checked by eye against seed 5489 above: after a discard of 1, place 1 holds
// that row's place 2 (4620546740167642908), place 156 its place 157 and place 312 its place 313.
// 2^64 - 1 is the largest distance that fits in one word, and 2^100 lies wholly in the upper one.
inline const std::array<discard_case, 4> discard_cases{{
    {1,
     {4620546740167642908U, 13109570281517897720U, 17462938647148434322U, 5271183164515543116U,
      11286401144444756863U, 1370093900783164344U, 6776537281339823025U, 3450492372588984223U,
      12329720415526259303U, 5557519966701086911U, 12817013174496719417U}},
    {1'000'000,
     {3600602644116458854U, 1053964420271895316U, 63210594614637837U, 664958513878193290U,
      1485210162795249341U, 17787228070477200339U, 18414147329366850766U, 5977233397642500196U,
      9826870411924819334U, 10797937460031818441U, 3324311217235414285U}},
    {~std::uint64_t{0},
     {17435802429685352618U, 10619163858029034543U, 7675221099695729094U, 8245411216662533260U,
      631482675940787715U, 9834832348172074388U, 13326692280795561587U, 6052757556587423299U,
      15432050601330868626U, 13086817477229916280U, 15364000257849932607U}},
    {tessalvorin::draw_count::power_of_two(100),
     {7335749285630954590U, 12548689007000138812U, 6463575986850008446U, 15718428814713204268U,
      5435511659146134015U, 3409620029841875439U, 14574565855229785517U, 2183499502840994954U,
      4773736927753053710U, 9382109718908304781U, 13240422368038767115U}},
}};

/// The standard's 10000th draw of a default engine.
inline constexpr std::uint64_t ten_thousandth = 9981545732273789042U;

/// Whether each fill, from each position in the block (0 .. 312 draws made)
/// and for lengths about a block, gives the values of the single draws: the
/// words; doubles (x >> 11) 2^-53, checked back through integers; each word's
/// high half, then its low half; to_real of each half. The names of those
/// that do not.
inline std::vector<std::string> differing_fills() {
  std::vector<std::string> found;
  constexpr std::size_t length = 629;  // two blocks and five, an odd count of halves
  // Both ends are included, so there are 313 starts: from an engine just seeded to one that has
  // drawn exactly a block.
  for (std::size_t position = 0; position <= mt19937_64::state_size; ++position) {
    mt19937_64 start(20'240'101U);
    for (std::size_t i = 0; i < position; ++i) {
      static_cast<void>(start());
    }
    // `start` is not drawn from after this point; the single draws and each fill work on copies of
    // it, so that all of them begin at the same word.
    mt19937_64 single = start;
    // 629 is rounded up to 630. The comparison below reads drawn[i] up to 628 for whole words and
    // drawn[i / 2] up to 314 for halves.
    std::vector<std::uint64_t> drawn((length + 1) / 2 * 2);
    for (std::uint64_t& word : drawn) {
      word = single();
    }
    std::vector<std::uint64_t> words(length);
    std::vector<double> doubles(length);
    std::vector<std::uint32_t> halves(length);
    std::vector<float> reals(length);
    mt19937_64 e = start;
    tessalvorin::fill_words(e, std::span<std::uint64_t>(words));
    // The values alone would not show a fill that leaves the engine at the wrong place, so its
    // state must also equal that of a copy which discarded 629 draws.
    const bool words_equal = e == ([&] {
                               mt19937_64 after = start;
                               after.discard(length);
                               return after;
                             }());
    // Without going back to `start`, this fill would go on after the 629 words already taken and
    // could not match `drawn`.
    e = start;
    tessalvorin::fill_doubles(e, std::span<double>(doubles));
    e = start;
    tessalvorin::fill_words(e, std::span<std::uint32_t>(halves));
    // Kept because `e` is used again for the floats; both states are compared below.
    const mt19937_64 after_halves = e;
    e = start;
    tessalvorin::fill_reals(e, std::span<float>(reals));
    // 629 halves take (629 + 1) / 2 = 315 words: the last word gives only its high half, yet
    // counts as drawn whole.
    mt19937_64 after_half_count = start;
    after_half_count.discard((length + 1) / 2);
    bool equal = words_equal && e == after_half_count && after_halves == after_half_count;
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint64_t half_word = drawn[i / 2];
      // Elements 4 and 5 both come from drawn[2]: 4 is its upper 32 bits, 5 its lower 32, which
      // the cast keeps by cutting the rest off.
      const auto half = static_cast<std::uint32_t>(i % 2 == 0 ? half_word >> 32U : half_word);
      equal =
          equal && words[i] == drawn[i] &&
          static_cast<std::uint64_t>(doubles[i] * 0x1p53) == drawn[i] >> 11U && halves[i] == half &&
          std::bit_cast<std::uint32_t>(reals[i]) == std::bit_cast<std::uint32_t>(tessalvorin::to_real(half));
    }
    // At most one entry for each position, whichever of the four fills or end states differed.
    if (!equal) {
      found.push_back("mt19937_64 fills from position " + std::to_string(position) + "\n");
    }
  }
  return found;
}

/// The names of the records that differ from the tables, and of the fills.
inline std::vector<std::string> differing() {
  std::vector<std::string> found;
  mt19937_64 standard;
  // Discards 9999 so that the next call is the 10000th draw.
  standard.discard(9999);
  if (standard() != ten_thousandth) {
    found.emplace_back("mt19937_64 10000th draw\n");
  }
  // A mismatch is noted and the loop goes on, so one run names every case that differs.
  for (const seed_case& c : seed_cases) {
    mt19937_64 e(c.seed);
    if (draws_at_places(e) != c.words) {
      found.push_back("mt19937_64 seed " + std::to_string(c.seed) + "\n");
    }
  }
  for (const sequence_case& c : sequence_cases) {
    // Built anew for each case; an empty list gives a seed sequence of no values, not a default
    // seed.
    std::seed_seq seq(c.seeds.begin(), c.seeds.end());
    mt19937_64 e(seq);
    if (draws_at_places(e) != c.words) {
      found.push_back("mt19937_64 seed sequence of " + std::to_string(c.seeds.size()) + " values\n");
    }
  }
  for (const discard_case& c : discard_cases) {
    mt19937_64 e;
    // The free `discard` takes a draw_count, so the same call serves a distance of 1 and one of
    // 2^100.
    tessalvorin::discard(e, c.distance);
    if (draws_at_places(e) != c.words) {
      // The distance is written by its two 64-bit words, upper first: 10^6 shows as 2^64 x 0 +
      // 1000000, and 2^100 as 2^64 x 68719476736 + 0.
      found.push_back("mt19937_64 discard of 2^64 x " + std::to_string(c.distance.word(1)) + " + " +
                      std::to_string(c.distance.word(0)) + "\n");
    }
  }
  const std::vector<std::string> fills = differing_fills();
  // The fills' names come last; an empty result means that every table and every fill matched.
  found.insert(found.end(), fills.begin(), fills.end());
  return found;
}

}  // namespace mt19937_64_golden
