// SPDX-License-Identifier: MIT
#pragma once

// The one check of discrete's weights, for tessalvorin::discrete and the
// distributions of random.hpp that build one.

#include <span>
#include <string_view>

namespace tessalvorin::detail {

/// Refuses, naming `place` and the weight by its index, a weight that is NaN,
/// infinite or negative, and weights that are all zero; returns the largest.
/// Judged by the bits, so that a subnormal weight is itself in every
/// environment.
double checked_weights(std::string_view place, std::span<const double> weights);

}  // namespace tessalvorin::detail
