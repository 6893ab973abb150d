// SPDX-License-Identifier: MIT
#pragma once

// The one spelling of a check whose failure is a constraint_error. Internal:
// not installed.

#include <tessalvorin/failure.hpp>

#include <string_view>

namespace tessalvorin::detail {

/// Throws constraint_error(failed, place) unless `holds`.
inline void require(bool holds, check failed, std::string_view place) {
  if (!holds) [[unlikely]] {
    throw constraint_error(failed, place);
  }
}

}  // namespace tessalvorin::detail
