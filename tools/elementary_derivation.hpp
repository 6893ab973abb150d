// SPDX-License-Identifier: MIT
#pragma once

// The derivation of the tables of e^x and ln x, in fixed-point arithmetic of
// its own (320 bits below the point, integer operations only), each entry
// rounded once at the end: 2^(j/256) by e^(j ln 2 / 256)'s Taylor series,
// ln 2 and ln c by the series of atanh at a ratio of whole numbers.

#include "elementary/table_shapes.hpp"

namespace tessalvorin::tools {

[[nodiscard]] detail::elementary::elementary_tables derive_elementary_tables();

}  // namespace tessalvorin::tools
