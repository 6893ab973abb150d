// SPDX-License-Identifier: MIT
#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator_words.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

namespace tessalvorin {

namespace {
// The bytes of a UTF-8 character after its first are of the form 10xxxxxx; the
// first byte of a character of several bytes is of the form 11xxxxxx.
constexpr bool continues_a_character(char byte) noexcept {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}
constexpr bool starts_a_long_character(char byte) noexcept {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0xC0U;
}
}  // namespace

// The result views the same storage as text and is at most `most` bytes long. When text is longer,
// the cut moves back to a character boundary: "a" followed by the two bytes C3 A9, cut at 2, would
// split the pair, so only "a" is kept.
std::string_view whole_characters(std::string_view text, std::size_t most) noexcept {
  if (text.size() <= most) {
    return text;
  }
  std::size_t length = most;
  // text is longer than `most` here, so text[most] can be read. If that byte does not continue a
  // character, the cut already lies on a boundary.
  if (continues_a_character(text[most])) {
    // The character that does not fit whole goes entirely.
    while (length > 0 && continues_a_character(text[length - 1])) {
      --length;
    }
    // The lead byte goes only if there is one: stray continuation bytes after an ASCII character
    // are dropped but the ASCII character stays.
    if (length > 0 && starts_a_long_character(text[length - 1])) {
      --length;
    }
  }
  return text.substr(0, length);
}

const char* failure::what() const noexcept { return text_.data(); }

failure::failure(std::initializer_list<std::string_view> pieces) noexcept : failure(pieces, {}) {}

failure::failure(std::initializer_list<std::string_view> first,
                 std::initializer_list<std::string_view> rest) noexcept {
  std::size_t length = 0;
  bool cut = false;
  const auto append = [&](std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
      // The flag outlives one call of append, so once a piece is shortened nothing from either
      // list follows it, even a piece that would fit.
      if (cut) {
        return;
      }
      // length never exceeds message_capacity, as each kept piece fits in what remains, so the
      // subtraction cannot wrap. The terminator may land at index message_capacity itself.
      const std::string_view kept = whole_characters(piece, message_capacity - length);
      length += kept.copy(text_.data() + length, kept.size());
      cut = kept.size() < piece.size();
    }
  };
  append(first);
  append(rest);
  text_[length] = '\0';
}

namespace {
template <typename Number>
std::size_t write_number(std::array<char, 32>& text, Number value) noexcept {
  const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value);
  // to_chars writes no terminator, so the length alone marks the end of the text. A failed
  // conversion gives length 0, an empty text.
  return written.ec == std::errc{} ? static_cast<std::size_t>(written.ptr - text.data()) : 0;
}
}  // namespace

number_text::number_text(double value) noexcept {
  // What to_chars writes for a NaN can vary with its sign and the standard library, so one fixed
  // spelling is used.
  if (std::isnan(value)) {
    size_ = std::string_view("nan").copy(text_.data(), text_.size());
  } else {
    size_ = write_number(text_, value);
  }
}
number_text::number_text(std::int64_t value) noexcept : size_(write_number(text_, value)) {}
number_text::number_text(std::uint64_t value) noexcept : size_(write_number(text_, value)) {}

PROBLEME::PROBLEME(std::string_view place) noexcept
    : failure({place, " draw from a never-seeded generator"}) {}

PROBLEME::~PROBLEME() = default;

std::string_view reason(check failed) noexcept {
  switch (failed) {
    case check::index:
      return "index check failed";
    case check::overflow:
      return "overflow check failed";
    case check::range:
      return "range check failed";
  }
  // Reached only for a value that is none of the enumerators, such as one cast from an integer.
  return "check failed";
}

constraint_error::~constraint_error() = default;

constraint_error::constraint_error(check failed, std::string_view place) noexcept
    : failure({place, " ", reason(failed)}), failed_(failed) {}

// The message is place, a colon and a space, then the pieces of why. Two lists are passed on
// because initializer lists cannot be joined.
constraint_error::constraint_error(check failed, std::string_view place,
                                   std::initializer_list<std::string_view> why) noexcept
    : failure({place, ": "}, why), failed_(failed) {}

void detail::foreign::refuse_non_uniform_outputs() {
  throw constraint_error(
      check::range, "tessalvorin::generator_words",
      {"the generator's outputs were drawn again 1024 times in a row for one word: they are not "
       "uniform"});
}

}  // namespace tessalvorin
