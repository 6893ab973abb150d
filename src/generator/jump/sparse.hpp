// SPDX-License-Identifier: MIT
#pragma once

// A count of few set bits reached by one jump a set bit: a jump of 2^k draws
// lands next to a power of two, whose residue takes no squaring, where one
// jump by the whole count squares once for each of its bits after the first
// 14. Both twisters' discards take the count apart so. Internal: not installed.

#include "jump/multiword.hpp"

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// 2^bit, as a count.
[[nodiscard]] constexpr multiword power_of_two_count(std::size_t bit) noexcept {
  multiword n;
  n.flip(bit);
  return n;
}

/// How many of the leading set bits of `n` cost least reached apart, one
/// discard of 2^k draws each, before one discard of the rest, where
/// `cost(count)` estimates one discard of `count` draws (in any unit): 0
/// where one discard of `n` costs no more. A sparse count thus costs about a
/// jump a set bit, a dense one what a single jump costs, and the search stops
/// once the bits apart alone cost as much as the best found.
template <class Cost>
[[nodiscard]] std::size_t leading_bits_apart(multiword n, Cost cost) {
  std::uint64_t least = cost(n);
  std::uint64_t leading_cost = 0;
  std::size_t apart = 0;
  for (std::size_t bits = 1; !n.is_zero(); ++bits) {
    const std::size_t top = n.bit_length() - 1;
    n.flip(top);
    leading_cost += cost(power_of_two_count(top));
    if (leading_cost >= least) {
      break;
    }
    if (const std::uint64_t whole = leading_cost + (n.is_zero() ? 0 : cost(n)); whole < least) {
      least = whole;
      apart = bits;
    }
  }
  return apart;
}

/// Calls `advance(count)` for each of the `apart` leading set bits of `n`,
/// as 2^k, highest first, then once for the rest unless it is zero: counts
/// that add up to `n`.
template <class Advance>
void advance_by_leading_bits(multiword n, std::size_t apart, Advance advance) {
  for (std::size_t bit = 0; bit < apart; ++bit) {
    const std::size_t top = n.bit_length() - 1;
    n.flip(top);
    advance(power_of_two_count(top));
  }
  if (!n.is_zero()) {
    advance(n);
  }
}

}  // namespace tessalvorin::detail
