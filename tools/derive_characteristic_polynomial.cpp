// SPDX-License-Identifier: MIT
// Derives the characteristic polynomial of the generator's transition from its
// own output: Berlekamp–Massey on bit 0 of the words that a seeded generator
// draws, checked against two other bit positions and another seed. Prints the
// internal header src/generator/jump/characteristic_polynomial.hpp:
//
//   build/release/tools/derive_characteristic_polynomial > src/generator/jump/characteristic_polynomial.hpp

#include <tessalvorin/generator.hpp>

#include "berlekamp_massey.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The state holds 19937 bits, so 2 x 19937 bits of output fix the recurrence;
// a few more show that it does not grow.
constexpr std::size_t sequence_bits = 2 * 19937 + 256;

tessalvorin::tools::packed_bits derive(std::uint32_t seed, unsigned position) {
  tessalvorin::generator g(seed);
  const auto bits =
      tessalvorin::tools::bit_sequence([&g] { return tessalvorin::next_word(g); }, position, sequence_bits);
  return tessalvorin::tools::berlekamp_massey(bits, sequence_bits);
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

}  // namespace

int main() {
  const auto polynomial = derive(5489, 0);
  if (derive(5489, 17) != polynomial || derive(5489, 31) != polynomial || derive(19650218, 5) != polynomial) {
    std::fputs("the bit sequences disagree on their recurrence\n", stderr);
    return 1;
  }
  const std::vector<std::size_t> terms = exponents(polynomial);
  std::printf(
      "#pragma once\n\n"
      "// The characteristic polynomial P(x) of the generator's transition over GF(2),\n"
      "// as found by tools/derive_characteristic_polynomial.cpp, which prints this\n"
      "// file. Every bit position of the output sequence satisfies the recurrence\n"
      "// whose characteristic polynomial this is. Internal: not installed.\n\n"
      "#include <array>\n"
      "#include <cstdint>\n\n"
      "namespace tessalvorin::detail {\n\n"
      "/// The degree of P: the number of bits of state that the transition acts on.\n"
      "inline constexpr std::uint32_t characteristic_degree = %zu;\n\n"
      "/// The exponents of the terms of P, highest first.\n"
      "inline constexpr std::array<std::uint32_t, %zu> characteristic_exponents{\n",
      terms.front(), terms.size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    std::printf("%s%zu,%s", i % 10 == 0 ? "    " : " ", terms[i],
                i % 10 == 9 || i + 1 == terms.size() ? "\n" : "");
  }
  std::printf("};\n\n}  // namespace tessalvorin::detail\n");
  return 0;
}
