// SPDX-License-Identifier: MIT
#pragma once

// What the piecewise laws share: the checks of their boundaries, each
// interval's width, and (in intervals.cpp) the even boundaries and midpoints
// that random.hpp declares.

#include <cstddef>
#include <span>
#include <string_view>

namespace tessalvorin::detail {

/// Whether a law takes a weight per interval or per boundary.
enum class weights_per { interval, boundary };

/// Refuses fewer than two boundaries or more than 2^32, a boundary not finite
/// or not above the one before, and `weights` weights other than one `per`
/// interval or boundary.
void require_boundaries(std::string_view place, std::span<const double> boundaries, std::size_t weights,
                        weights_per per);

/// boundaries[k + 1] - boundaries[k], refused where it is infinite. In the
/// assumed environment.
double interval_width(std::string_view place, std::span<const double> boundaries, std::size_t k);

}  // namespace tessalvorin::detail
