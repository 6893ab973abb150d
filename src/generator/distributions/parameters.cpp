// SPDX-License-Identifier: MIT
#include "distributions/parameters.hpp"

namespace tessalvorin::detail {

// Raises the refusals of the header's inline checks, all of them ending in the one throw here.
void refuse(std::string_view place, std::initializer_list<std::string_view> why) {
  throw constraint_error(check::range, place, why);
}

void refuse_not_finite(std::string_view place, std::string_view name, double value) {
  refuse(place, {name, " ", number_text(value), not_a_number(value) ? " is not a number" : " is not finite"});
}

void refuse_not_positive(std::string_view place, std::string_view name, double value) {
  // Throws for NaN and the infinities with their own wording, so that only zero and negative
  // values reach "is not positive".
  require_finite(place, name, value);
  refuse(place, {name, " ", number_text(value), " is not positive"});
}

}  // namespace tessalvorin::detail
