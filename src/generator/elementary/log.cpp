// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>

#include "numerics/elementary.hpp"

namespace tessalvorin {

double log(double x) noexcept { return detail::natural_log(x); }

}  // namespace tessalvorin
