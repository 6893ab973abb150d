// SPDX-License-Identifier: MIT
// Derives the characteristic polynomial of a twister's transition from its
// own output: Berlekamp–Massey on one bit of the words that a seeded engine
// draws, checked against other bit positions and another seed. Prints the
// internal header of the 32-bit generator's, or with the argument mt19937_64
// the 64-bit engine's:
//
//   build/release/tools/derive_characteristic_polynomial > src/generator/jump/characteristic_polynomial.hpp
//   build/release/tools/derive_characteristic_polynomial mt19937_64 >
//       src/generator/mt19937_64/characteristic_polynomial.hpp

#include <tessalvorin/generator.hpp>
#include <tessalvorin/mt19937_64.hpp>

#include "berlekamp_massey.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The state holds 19937 bits, so 2 x 19937 bits of output fix the recurrence;
// a few more show that it does not grow.
constexpr std::size_t sequence_bits = 2 * 19937 + 256;

template <typename Engine>
tessalvorin::tools::packed_bits derive(std::uint32_t seed, unsigned position) {
  Engine g(seed);
  const auto bits = tessalvorin::tools::bit_sequence([&g] { return g(); }, position, sequence_bits);
  return tessalvorin::tools::berlekamp_massey(bits, sequence_bits);
}

// The same recurrence from three bit positions (the lowest, one inside, the
// highest) and a second seed.
template <typename Engine>
bool agree(const tessalvorin::tools::packed_bits& polynomial, unsigned highest) {
  return derive<Engine>(5489, 17) == polynomial && derive<Engine>(5489, highest) == polynomial &&
         derive<Engine>(19650218, 5) == polynomial;
}

std::vector<std::size_t> exponents(const tessalvorin::tools::packed_bits& polynomial) {
  std::vector<std::size_t> found;
  for (std::size_t i = polynomial.size() * 64; i > 0; --i) {
    if (((polynomial[(i - 1) / 64] >> ((i - 1) % 64)) & 1U) != 0) {
      found.push_back(i - 1);
    }
  }
  return found;
}

// What the printed header says of whose polynomial it holds.
struct header_text {
  const char* transition;
  const char* name_space;
};

}  // namespace

int main(int argc, char** argv) {
  const bool wide = argc > 1 && std::string_view(argv[1]) == "mt19937_64";
  const auto polynomial =
      wide ? derive<tessalvorin::mt19937_64>(5489, 0) : derive<tessalvorin::generator>(5489, 0);
  if (!(wide ? agree<tessalvorin::mt19937_64>(polynomial, 63)
             : agree<tessalvorin::generator>(polynomial, 31))) {
    std::fputs("the bit sequences disagree on their recurrence\n", stderr);
    return 1;
  }
  const header_text text = wide ? header_text{"64-bit engine's (mt19937_64) transition", "detail::twister64"}
                                : header_text{"generator's transition", "detail"};
  const std::vector<std::size_t> terms = exponents(polynomial);
  std::printf(
      "#pragma once\n\n"
      "// The characteristic polynomial P(x) of the %s over GF(2),\n"
      "// as found by tools/derive_characteristic_polynomial.cpp, which prints this\n"
      "// file. Every bit position of the output sequence satisfies the recurrence\n"
      "// whose characteristic polynomial this is. Internal: not installed.\n\n"
      "#include <array>\n"
      "#include <cstdint>\n\n"
      "namespace tessalvorin::%s {\n\n"
      "/// The degree of P: the number of bits of state that the transition acts on.\n"
      "inline constexpr std::uint32_t characteristic_degree = %zu;\n\n"
      "/// The exponents of the terms of P, highest first.\n"
      "inline constexpr std::array<std::uint32_t, %zu> characteristic_exponents{\n",
      text.transition, text.name_space, terms.front(), terms.size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    std::printf("%s%zu,%s", i % 10 == 0 ? "    " : " ", terms[i],
                i % 10 == 9 || i + 1 == terms.size() ? "\n" : "");
  }
  std::printf("};\n\n}  // namespace tessalvorin::%s\n", text.name_space);
  return 0;
}
