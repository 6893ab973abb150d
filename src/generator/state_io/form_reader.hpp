// SPDX-License-Identifier: MIT
#pragma once

// What the saved forms share: their numbers and lines as written, and a
// reader that checks each character against the one layout written, its lines
// ended by line feeds or, all of them, by carriage returns and line feeds,
// and stops at the first fault with a format_error that names the line, the
// field and the reason. Internal: not installed.

#include <tessalvorin/state_io.hpp>

#include "state_io/decimal.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

namespace tessalvorin::detail {

/// Words on a full line of a saved form.
inline constexpr std::size_t words_per_line = 8;

/// The character that follows word `index` of a run of `count` words: a line
/// feed after every eighth word and after the last, a blank otherwise.
constexpr char separator_after(std::size_t index, std::size_t count) noexcept {
  return (index + 1) % words_per_line == 0 || index + 1 == count ? '\n' : ' ';
}

/// `value` in decimal and a line feed.
void append_line(std::string& text, std::uint64_t value);

/// The words, each followed by `separator_after` it.
template <typename Word>
void append_words(std::string& text, std::span<const Word> words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    append_number(text, words[i]);
    text.push_back(separator_after(i, words.size()));
  }
}

/// The first line of a form: its name and version, a blank between.
void append_format_line(std::string& text, std::string_view name, std::uint32_t version);

/// A field's name, spelt out only when it is reported.
struct field_name {
  std::string_view name;
  std::size_t index = 0;
  bool indexed = false;

  [[nodiscard]] std::string spelt() const;
};

/// Element `index` of the field `name`: "name[index]".
[[nodiscard]] inline field_name element(std::string_view name, std::size_t index) {
  return {name, index, true};
}

/// Reads one form character by character from `source`, refusing with
/// format_error, naming `place`, at the first fault.
class form_reader {
 public:
  form_reader(std::streambuf& source, std::string_view place) : source_(source), place_(place) {}

  /// The first line: the form named `name`, of `version`. Another form of
  /// this library is refused with what it holds and which function reads it.
  void read_format_line(std::string_view name, std::uint32_t version);

  /// A plain decimal number up to `limit` (no sign, no leading zero), then
  /// `separator`: a blank, or the end of the line.
  std::uint64_t read_number(const field_name& field, std::uint64_t limit, char separator);

  /// The word "null" at the end of its line, where the next character is its first.
  [[nodiscard]] bool read_null(const field_name& field);

  /// Refuses data after the form.
  void expect_end();

  /// Refuses the form: `why` is wrong with `field` on `line`.
  [[noreturn]] void fail_at(std::uint64_t line, const field_name& field, std::string why) const;

  /// Refuses the form: `why` is wrong with `field` on the current line.
  [[noreturn]] void fail(const field_name& field, std::string why) const {
    fail_at(line_, field, std::move(why));
  }

  /// Whether the next character is the end of the input.
  [[nodiscard]] bool at_end();

  /// Whether a read met the end of the input.
  [[nodiscard]] bool reached_end() const noexcept { return reached_end_; }

  /// The line of the next character, counted from 1.
  [[nodiscard]] std::uint64_t line() const noexcept { return line_; }

 private:
  // How the lines of a form end: the first line's end decides for all.
  enum class line_ends : std::uint8_t { undecided, line_feed, carriage_return_line_feed };

  int peek();
  void skip();
  std::uint64_t read_digits(const field_name& field, std::uint64_t limit);
  std::string reason_for_no_digit(int c);
  void end_field(const field_name& field, char separator);
  void end_line(const field_name& field, int c);

  std::streambuf& source_;
  std::string_view place_;
  std::uint64_t line_ = 1;
  line_ends ends_ = line_ends::undecided;
  bool reached_end_ = false;
};

}  // namespace tessalvorin::detail
