// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>

#include "core/state.hpp"

#include <string_view>

namespace tessalvorin {

// Checks the state before refusing a degenerate one, passing the caller's place to both; the
// generator is only read.
void require_drawable(const generator& g, std::string_view place) {
  detail::check_drawable(g.state, place);
  detail::refuse_degenerate(g.state, place);
}

}  // namespace tessalvorin
