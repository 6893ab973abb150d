// SPDX-License-Identifier: MIT
#include "jump/polynomial.hpp"

#include "jump/fold.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <vector>

namespace tessalvorin::detail {

namespace {

using fold::below_top;
using fold::generator_modulus;
using fold::top_bit;
using fold::word_bits;

}  // namespace

void square_generic(residue& a) noexcept { generator_modulus::square(a); }

residue monomial(std::uint32_t k) noexcept { return generator_modulus::monomial(k); }

namespace {

// P = 1 + (terms from x^1189 on): P is 1 modulo x^64, which makes division by
// x^64 a single fold.
static_assert(characteristic_exponents[characteristic_exponents.size() - 2] >= word_bits);

void multiply_by_x64(residue& a) noexcept {
  const std::uint64_t overflow = a[residue_words - 1];  // below 2^33
  std::copy_backward(a.begin(), a.end() - 1, a.end());
  a[0] = 0;
  const std::uint64_t high = (a[residue_words - 1] >> top_bit) | (overflow << (word_bits - top_bit));
  a[residue_words - 1] &= below_top;
  fold::add_times_tail(a.data(), high);
}

void divide_by_x64(residue& a) noexcept {
  const std::uint64_t low = a[0];
  std::copy(a.begin() + 1, a.end(), a.begin());
  a[residue_words - 1] = 0;
  // (a + low P) / x^64: low x^(19937 - 64) and low T(x) / x^64.
  constexpr std::uint32_t lead = characteristic_degree - word_bits;
  a[lead / word_bits] ^= low << (lead % word_bits);
  a[lead / word_bits + 1] ^= low >> (word_bits - lead % word_bits);
  for (std::size_t i = 1; i + 1 < characteristic_exponents.size(); ++i) {
    const std::uint32_t e = characteristic_exponents[i] - static_cast<std::uint32_t>(word_bits);
    const std::uint32_t shift = e % word_bits;
    a[e / word_bits] ^= low << shift;
    if (shift != 0) {
      a[e / word_bits + 1] ^= low >> (word_bits - shift);
    }
  }
}

// a := a x^k mod P, for k from 1 to 31: the word above x^19937 holds the bits shifted past it.
constexpr std::uint32_t longest_shift_up = generator_modulus::longest_shift_up;
static_assert(longest_shift_up == 31);

void shift_up(residue& a, std::uint32_t k) noexcept { generator_modulus::shift_up(a, k); }

// a := a / x^k mod P, for k from 1 to 63: with low = a mod x^k, a + low P is
// a multiple of x^k (P = 1 + terms from x^1189 on), and (a + low P) / x^k is
// (a + low T) / x^k + low x^(19937 - k).
void shift_down(residue& a, std::uint32_t k) noexcept {
  const std::uint64_t low = a[0] & ((std::uint64_t{1} << k) - 1);
  fold::add_times_tail(a.data(), low);
  for (std::size_t i = 0; i + 1 < residue_words; ++i) {
    a[i] = (a[i] >> k) | (a[i + 1] << (word_bits - k));
  }
  a[residue_words - 1] >>= k;
  const std::uint32_t lead = characteristic_degree - k;
  const std::uint32_t shift = lead % word_bits;
  a[lead / word_bits] ^= low << shift;
  if (shift + k > word_bits) {
    a[lead / word_bits + 1] ^= low >> (word_bits - shift);
  }
}

// Exponents within this distance of a power of two start from x^(2^e), and
// reach the exponent by multiplying or dividing by x.
constexpr std::uint64_t near_power_of_two = 4096;
constexpr std::size_t shortest_near_exponent = 16;
constexpr std::size_t powers_of_two = 208;

// x^(2^e) mod P for e below 208, squared once, on first use, by the first
// caller; read-only afterwards.
const std::vector<residue>& powers_of_two_table(square_kernel square) {
  static const std::vector<residue> table = [square] {
    std::vector<residue> t(powers_of_two);
    t[0] = monomial(1);
    for (std::size_t e = 1; e < t.size(); ++e) {
      t[e] = t[e - 1];
      square(t[e]);
    }
    return t;
  }();
  return table;
}

}  // namespace

void multiply_by_x(residue& a) noexcept { shift_up(a, 1); }

void multiply_by_power_of_x(residue& a, std::int64_t k) noexcept {
  constexpr auto word = static_cast<std::int64_t>(word_bits);
  for (; k >= word; k -= word) {
    multiply_by_x64(a);
  }
  for (; k <= -word; k += word) {
    divide_by_x64(a);
  }
  if (k > longest_shift_up) {
    multiply_by_x64(a);
    k -= word;
  }
  if (k > 0) {
    shift_up(a, static_cast<std::uint32_t>(k));
  } else if (k < 0) {
    shift_down(a, static_cast<std::uint32_t>(-k));
  }
}

namespace {

using leading_part = generator_modulus::leading_part;

leading_part split_leading(const multiword& exponent) noexcept {
  return generator_modulus::split_leading(exponent);
}

// An exponent 2^e + offset, with |offset| at most 4096.
struct near_power {
  std::size_t e;
  std::int64_t offset;
};

// The power of two in the table that `exponent` lies within 4096 of, if any.
std::optional<near_power> nearest_power_of_two(const multiword& exponent) noexcept {
  const std::size_t bits = exponent.bit_length();
  if (bits < shortest_near_exponent || bits >= powers_of_two) {
    return std::nullopt;
  }
  // Just above 2^e: the rest after the leading bit is small.
  const std::size_t e = bits - 1;
  multiword rest = exponent;
  rest.flip(e);
  if (rest.bit_length() <= std::bit_width(near_power_of_two - 1)) {
    return near_power{e, static_cast<std::int64_t>(rest.words[0])};
  }
  // Just below 2^(e + 1): every bit from 12 to e is set. 2^(e + 1) - exponent
  // is the complement of its bits up to e, plus one.
  multiword complement{};
  for (std::size_t i = 0; i <= e; ++i) {
    if (!exponent.bit(i)) {
      complement.flip(i);
    }
  }
  if (complement.bit_length() <= std::bit_width(near_power_of_two - 1) &&
      complement.words[0] + 1 <= near_power_of_two) {
    return near_power{e + 1, -static_cast<std::int64_t>(complement.words[0] + 1)};
  }
  return std::nullopt;
}

}  // namespace

residue power_of_x_by_squaring(const multiword& exponent, square_kernel square) noexcept {
  return generator_modulus::power_by_squaring(exponent, square);
}

std::size_t squarings_for(const multiword& exponent) noexcept {
  return nearest_power_of_two(exponent) ? 0 : split_leading(exponent).rest;
}

residue power_of_x(const multiword& exponent, square_kernel square) {
  const std::optional<near_power> near = nearest_power_of_two(exponent);
  if (!near) {
    return power_of_x_by_squaring(exponent, square);
  }
  residue r = powers_of_two_table(square)[near->e];
  multiply_by_power_of_x(r, near->offset);
  return r;
}

}  // namespace tessalvorin::detail
