// SPDX-License-Identifier: MIT
#include "distributions/parameters.hpp"

#include "distributions/words.hpp"

namespace tessalvorin::detail {

void refuse(std::string_view place, std::initializer_list<std::string_view> why) {
  throw constraint_error(check::range, place, why);
}

void refuse_not_finite(std::string_view place, std::string_view name, double value) {
  refuse(place, {name, " ", number_text(value), not_a_number(value) ? " is not a number" : " is not finite"});
}

void refuse_not_positive(std::string_view place, std::string_view name, double value) {
  require_finite(place, name, value);
  refuse(place, {name, " ", number_text(value), " is not positive"});
}

void refuse_degenerate_draws(const state_record& state, std::string_view place) {
  if (is_degenerate(state)) {
    refuse(place, {"the generator's state is all zero (degenerate): its draws never end"});
  }
}

}  // namespace tessalvorin::detail
