// SPDX-License-Identifier: MIT
#pragma once

// The shape of the tables of e^x and ln x; the tables themselves are in
// tables.hpp, printed by tools/derive_elementary_tables. The method they serve:
// docs/elementary.md.

#include "elementary/wide.hpp"

#include <array>
#include <cstddef>

namespace tessalvorin::detail::elementary {

/// e^x = 2^k 2^(j / 256) e^r.
inline constexpr std::size_t power_pieces = 256;
/// ln x = k ln 2 + ln z, z in [0x1.6ap-1, 0x1.6ap0) cut into 256 pieces: 150 of
/// width 2^-9 below 1, 106 of width 2^-8 from 1 on.
inline constexpr std::size_t log_pieces = 256;
/// The terms of the accurate paths' series: 1/n! to n = 16, 1/n to n = 27.
inline constexpr std::size_t inverse_factorial_count = 17;
inline constexpr std::size_t inverse_count = 28;

/// 2^(j / 256) = high + low within 2^-79: high a multiple of 2^-25 (26
/// significant bits), low the double nearest the rest.
struct power_of_two {
  double high;
  double low;
};

/// A piece of ln x: c near 1 / z over the piece, a multiple of 2^-10 (1 on the
/// two pieces beside 1), and ln c = log_high + log_low within 2^-96, log_high a
/// multiple of 2^-42, log_low the double nearest the rest.
struct log_piece {
  double reciprocal;
  double log_high;
  double log_low;
};

struct elementary_tables {
  /// The double nearest 256 / ln 2.
  double power_scale;
  /// ln 2 / 256 = step_high + step_low: step_high a multiple of 2^-42, step_low the double nearest the rest.
  double step_high;
  double step_low;
  /// ln 2 = ln2_high + ln2_low: ln2_high a multiple of 2^-42, ln2_low the double nearest the rest.
  double ln2_high;
  double ln2_low;
  std::array<power_of_two, power_pieces> powers;
  std::array<log_piece, log_pieces> logs;
  /// For the accurate paths, each the fixed number nearest the value.
  wide::fixed ln2;
  std::array<wide::fixed, log_pieces> wide_logs;  // ln c of each piece
  std::array<wide::fixed, inverse_factorial_count> inverse_factorials;
  std::array<wide::fixed, inverse_count> inverses;  // inverses[0] = 0
};

}  // namespace tessalvorin::detail::elementary
