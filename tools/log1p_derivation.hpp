// SPDX-License-Identifier: MIT
#pragma once

// The table of log1p's fast path, derived in 128-bit integer arithmetic by the
// accurate path's own ln; tools/derive_log1p_table prints it, and the test
// derives it again.

#include "elementary/log1p_reduction.hpp"
#include "elementary/log1p_wide.hpp"

#include <array>

namespace tessalvorin::tools {

struct log1p_table {
  std::array<detail::log1p_reduction::entry, detail::log1p_reduction::intervals> entries;
  detail::log1p_wide::u128 ln2;  // ln 2 in Q0.128, rounded down
  double ln2_high;               // its first 42 bits, so that e ln2_high is exact for |e| <= 2^11
  double ln2_low;                // the rest, rounded
};

/// ln 2 = 2 atanh(1/3), in Q0.128.
[[nodiscard]] inline detail::log1p_wide::u128 derive_ln2() {
  using namespace detail::log1p_wide;
  constexpr std::size_t terms = 41;  // (1/9)^41 / 83 < 2^-136
  const wide ln2 = log_of_ratio<terms>(fixed_of(1.0, 0), fixed_of(3.0, 0));
  return shift_right(ln2.significand, -(ln2.exponent + 128));
}

[[nodiscard]] inline log1p_table derive_log1p_table() {
  using namespace detail::log1p_wide;
  namespace reduction = detail::log1p_reduction;
  log1p_table table{};
  for (std::size_t i = 0; i < reduction::intervals; ++i) {
    const double r = reduction::reciprocal(i);
    const u128 n = fixed_of(r - 1.0, 0);
    wide log_r = log_of_ratio(n, add(n, fixed_of(2.0, 0)));
    log_r.negative = !log_r.negative;
    const double_pair pair = i == reduction::interval_of_one ? double_pair{0.0, 0.0} : pair_of(log_r);
    table.entries[i] = {r, pair.high, pair.low};
  }
  table.ln2 = derive_ln2();
  const u128 high_bits{table.ln2.high & ~((std::uint64_t{1} << 22U) - 1), 0};
  table.ln2_high = rounded(normalised(high_bits, -128, false));
  table.ln2_low = rounded(normalised(subtract(table.ln2, high_bits), -128, false));
  return table;
}

}  // namespace tessalvorin::tools
