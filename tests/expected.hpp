#pragma once

// Published figures the tests hold the code to.

#include <array>
#include <cstdint>
#include <string_view>

namespace expected {

/// The key of the published MT19937 test vectors.
inline constexpr std::array<std::uint32_t, 4> key{0x123, 0x234, 0x345, 0x456};

/// Its first twenty tempered words, with the default seed 19650218.
inline constexpr std::array<std::uint32_t, 20> words{
    1067595299U, 955945823U,  477289528U,  4107218783U, 4228976476U, 3344332714U, 3355579695U,
    227628506U,  810200273U,  2591290167U, 2560260675U, 3242736208U, 646746669U,  1479517882U,
    4245472273U, 1143372638U, 3863670494U, 3221021970U, 1773610557U, 1138697238U};

/// The report of a normal run, byte for byte.
inline constexpr std::string_view report =
    "Debut d'execution du programme Ada TESSALVORIN\n"
    "   1 -   0.2485689\n"
    "   2 -   0.2225735\n"
    "   3 -   0.1111276\n"
    "   4 -   0.9562864\n"
    "   5 -   0.9846353\n"
    "   6 -   0.7786632\n"
    "   7 -   0.7812818\n"
    "   8 -   0.0529989\n"
    "   9 -   0.1886394\n"
    "  10 -   0.6033317\n"
    "  11 -   0.5961071\n"
    "  12 -   0.7550083\n"
    "  13 -   0.1505824\n"
    "  14 -   0.3444771\n"
    "  15 -   0.9884760\n"
    "  16 -   0.2662122\n"
    "  17 -   0.8995809\n"
    "  18 -   0.7499526\n"
    "  19 -   0.4129509\n"
    "  20 -   0.2651236\n"
    "Fin   d'execution du programme Ada TESSALVORIN\n";

}  // namespace expected
