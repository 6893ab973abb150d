// SPDX-License-Identifier: MIT
#pragma once

// The program's report: seed one generator with the fixed key, then write a
// start banner, twenty numbered values and an end banner.

#include <tessalvorin/generator.hpp>
#include "output.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessalvorin::driver {

/// Exit statuses of a run.
inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;

/// The key the generator is seeded with (that of the published MT19937 vectors).
inline constexpr std::array<std::uint32_t, 4> fixed_key{0x123, 0x234, 0x345, 0x456};

/// How many values a run draws and writes.
inline constexpr int value_count = 20;

/// The report's fixed lines, each with its line feed.
inline constexpr std::string_view start_banner = "Debut d'execution du programme Ada TESSALVORIN\n";
inline constexpr std::string_view end_banner = "Fin   d'execution du programme Ada TESSALVORIN\n";
inline constexpr std::string_view error_line = "ERREUR : PROBLEME CALCUL Generateur_Pseudo_Aleatoire\n";

/// floor(value * 10^7 + 0.5), computed exactly, so exact halves round up.
/// Throws constraint_error (range) unless 0 <= value < 2^40.
[[nodiscard]] std::uint64_t fixed_point_units(float value);

/// `value` in fixed point: at least 3 columns before the point (blank-padded),
/// exactly 7 after, e.g. "  0.2485689". Throws as `fixed_point_units`.
[[nodiscard]] std::string format_fixed(float value);

/// One report line with its line feed: `ordinal` in 4 columns, " - ", then
/// `format_fixed(value)`, e.g. "   1 -   0.2485689\n". Throws as `format_fixed`.
[[nodiscard]] std::string value_line(int ordinal, float value);

/// The whole run on `g`, which should carry its defaults: gives it the fixed key,
/// then writes the report to `out`, a line per write. A PROBLEME from a draw is
/// reported with `error_line` in place of the rest of the report.
/// Returns exit_success, or exit_failure after a reported PROBLEME.
/// Every other failure (std::bad_alloc, device_error, constraint_error) propagates.
int tessalvorin(generator& g, output& out);

}  // namespace tessalvorin::driver
