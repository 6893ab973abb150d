/*
 * Composes exception messages as the place, a blank and the reason, passed to the standard base
 * class's constructor.
 */
#include <tessalvorin/failure.hpp>

namespace tessalvorin {

namespace {
std::string joined(std::string_view place, std::string_view why) {
  std::string text;
  // The 1 counts the blank, so the appends fit without another reallocation.
  text.reserve(place.size() + 1 + why.size());
  text.append(place).append(1, ' ').append(why);
  return text;
}
}  // namespace

PROBLEME::PROBLEME(std::string_view place)
    : std::runtime_error(joined(place, "draw from a never-seeded generator")) {}

std::string_view reason(check failed) noexcept {
  switch (failed) {
    case check::index:
      return "index check failed";
    case check::overflow:
      return "overflow check failed";
    case check::range:
      return "range check failed";
  }
  // Reached only by a value cast to the enumeration that matches no enumerator.
  return "check failed";
}

constraint_error::constraint_error(check failed, std::string_view place)
    : std::logic_error(joined(place, reason(failed))), failed_(failed) {}

}  // namespace tessalvorin
