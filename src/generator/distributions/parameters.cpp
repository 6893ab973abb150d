#include "distributions/parameters.hpp"

namespace tessalvorin::detail {

void refuse(std::string_view place, std::initializer_list<std::string_view> why) {
  throw constraint_error(check::range, place, why);
}

void require_finite(std::string_view place, std::string_view name, double value) {
  if (!finite(value)) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool nan = (bits & ~(sign_bit | exponent_bits)) != 0U;
    refuse(place, {name, " ", number_text(value), nan ? " is not a number" : " is not finite"});
  }
}

void require_positive(std::string_view place, std::string_view name, double value) {
  require_finite(place, name, value);
  if (!below(0.0, value)) {
    refuse(place, {name, " ", number_text(value), " is not positive"});
  }
}

}  // namespace tessalvorin::detail
