// SPDX-License-Identifier: MIT
#pragma once

// Words at the edges of the conversion to (0, 1], with the exact float each
// must give: (y + 0.5) / 2^32, rounded once, to the even neighbour on ties.

#include <array>
#include <cstdint>

namespace expected {

struct conversion_case {
  std::uint32_t word;
  float value;
};

inline constexpr std::array<conversion_case, 14> conversion_cases{{
    {0U, 0x1p-33F},                  // the least value: never 0
    {1U, 0x3p-33F},                  // exact
    {0x7FFFFFU, 0xFFFFFFp-33F},      // the largest exact value below 2^-9
    {0x800000U, 0x1p-9F},            // half-way: to the even neighbour below
    {0x800001U, 0x800002p-32F},      // half-way: to the even neighbour above
    {0xFFFFFFU, 0x1p-8F},            // half-way: to the even neighbour above
    {0x1000001U, 0x1000002p-32F},    // rounded once: y alone in float would round to even, down
    {0x7FFFFFFFU, 0.5F},             // the largest word with the top bit clear
    {0x80000000U, 0.5F},             // 2^31 + 0.5 rounds to 2^31
    {0xFFFFFE80U, 1.0F - 0x1p-24F},  // rounded once near 1: y alone would round to 2^32 - 512
    {0xFFFFFF7FU, 1.0F - 0x1p-24F},  // 2^32 - 129: the largest value below 1
    {0xFFFFFF80U, 1.0F},             // 2^32 - 128: the first to reach 1
    {0xFFFFFFFEU, 1.0F},
    {0xFFFFFFFFU, 1.0F},
}};

}  // namespace expected
