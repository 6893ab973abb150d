// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/refusals.hpp"

#include <cstdint>
#include <string_view>

namespace tessalvorin::detail::laws {

namespace {

constexpr std::string_view uniform_int_place = "tessalvorin::uniform_int_distribution";

}  // namespace

uniform_int_law uniform_int(std::int64_t a, std::int64_t b) {
  if (b < a) {
    detail::refuse_below(uniform_int_place, "b", number_text(b), {"a ", number_text(a)});
  }
  return {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)};
}

uniform_int_law uniform_int(std::uint64_t a, std::uint64_t b) {
  if (b < a) {
    detail::refuse_below(uniform_int_place, "b", number_text(b), {"a ", number_text(a)});
  }
  return {a, b - a};
}

void refuse_to_draw(const generator& g, std::string_view place) { detail::require_drawable(g.state, place); }

}  // namespace tessalvorin::detail::laws
