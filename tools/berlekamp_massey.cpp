// SPDX-License-Identifier: MIT
#include "berlekamp_massey.hpp"

#include <algorithm>
#include <bit>

namespace tessalvorin::tools {

namespace {

constexpr std::size_t word_bits = 64;

bool bit_at(std::span<const std::uint64_t> bits, std::size_t i) noexcept {
  return ((bits[i / word_bits] >> (i % word_bits)) & 1U) != 0;
}

// The 64 bits of `bits` that start at bit `offset`; bits past the end read 0.
std::uint64_t window(std::span<const std::uint64_t> bits, std::size_t offset) noexcept {
  const std::size_t word = offset / word_bits;
  const std::size_t shift = offset % word_bits;
  const std::uint64_t low = word < bits.size() ? bits[word] : 0;
  if (shift == 0) {
    return low;
  }
  const std::uint64_t high = word + 1 < bits.size() ? bits[word + 1] : 0;
  return (low >> shift) | (high << (word_bits - shift));
}

// target += source * x^shift, where `target` is long enough.
void add_shifted(packed_bits& target, const packed_bits& source, std::size_t shift) {
  const std::size_t words = shift / word_bits;
  const std::size_t bits = shift % word_bits;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (i + words < target.size()) {
      target[i + words] ^= source[i] << bits;
    }
    if (bits != 0 && i + words + 1 < target.size()) {
      target[i + words + 1] ^= source[i] >> (word_bits - bits);
    }
  }
}

}  // namespace

std::size_t degree(std::span<const std::uint64_t> polynomial) noexcept {
  for (std::size_t i = polynomial.size(); i > 0; --i) {
    if (polynomial[i - 1] != 0) {
      return (i - 1) * word_bits +
             (word_bits - 1 - static_cast<std::size_t>(std::countl_zero(polynomial[i - 1])));
    }
  }
  return 0;
}

packed_bits berlekamp_massey(std::span<const std::uint64_t> sequence, std::size_t count) {
  // The connection polynomial C(x) = 1 + c_1 x + ... + c_L x^L, and the one
  // before the last length change, B(x).
  const std::size_t words = count / word_bits + 2;
  packed_bits connection(words);
  packed_bits previous(words);
  connection[0] = 1;
  previous[0] = 1;
  std::size_t length = 0;
  std::size_t gap = 1;
  // reversed[k] is bit count - 1 - k of the sequence, so that the terms
  // c_j s(i - j) for j = 0..L read consecutive bits.
  packed_bits reversed(words);
  for (std::size_t k = 0; k < count; ++k) {
    if (bit_at(sequence, count - 1 - k)) {
      reversed[k / word_bits] |= std::uint64_t{1} << (k % word_bits);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t offset = count - 1 - i;
    std::uint64_t sum = 0;
    for (std::size_t j = 0; j <= length; j += word_bits) {
      sum ^= connection[j / word_bits] & window(reversed, offset + j);
    }
    if ((std::popcount(sum) & 1) == 0) {
      ++gap;
    } else if (2 * length <= i) {
      packed_bits before = connection;
      add_shifted(connection, previous, gap);
      length = i + 1 - length;
      previous = std::move(before);
      gap = 1;
    } else {
      add_shifted(connection, previous, gap);
      ++gap;
    }
  }
  // Bits of C above L are never set: every term added is below the new length.
  packed_bits characteristic((length / word_bits) + 1);
  for (std::size_t j = 0; j <= length; ++j) {
    if (bit_at(connection, j)) {
      const std::size_t power = length - j;
      characteristic[power / word_bits] |= std::uint64_t{1} << (power % word_bits);
    }
  }
  return characteristic;
}

}  // namespace tessalvorin::tools
