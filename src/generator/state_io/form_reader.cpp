// SPDX-License-Identifier: MIT
#include "state_io/form_reader.hpp"

#include <tessalvorin/mt19937_64.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace tessalvorin::detail {

namespace {

// Appends the lines that saved forms share and reads such forms back from a stream buffer,
// character by character. A reader peeks, decides, and then consumes; read_digits or read_null
// takes a field's text and end_field checks what follows it. The format line must be read first,
// because its line end settles the style that end_line demands of later lines. Faults leave
// through fail_at as a format_error, carrying the line count that end_line keeps.
constexpr int eof = std::char_traits<char>::eof();

// The forms this library writes, and what each holds, for a form fed to
// the reader of another.
struct known_form {
  std::string_view name;
  std::string_view holds;
};
constexpr std::array<known_form, 2> known_forms{{
    {form_name, "a 32-bit generator (tessalvorin::generator): tessalvorin::load reads it"},
    {mt19937_64_form_name,
     "a 64-bit engine (tessalvorin::mt19937_64): tessalvorin::load_mt19937_64 reads it"},
}};

}  // namespace

void append_line(std::string& text, std::uint64_t value) {
  append_number(text, value);
  text.push_back('\n');
}

void append_format_line(std::string& text, std::string_view name, std::uint32_t version) {
  text.append(name).push_back(' ');
  append_line(text, version);
}

std::string field_name::spelt() const {
  std::string text(name);
  if (indexed) {
    text.append(1, '[').append(std::to_string(index)).append(1, ']');
  }
  return text;
}

// Looks without consuming, so repeated calls see the same character. Meeting the end is remembered
// in reached_end_, from which operator>> decides whether to set eofbit.
int form_reader::peek() {
  const int c = source_.sgetc();
  if (c == eof) {
    reached_end_ = true;
  }
  return c;
}

void form_reader::skip() { source_.sbumpc(); }

bool form_reader::at_end() { return peek() == eof; }

void form_reader::fail_at(std::uint64_t line, const field_name& field, std::string why) const {
  throw format_error(place_, line, field.spelt(), std::move(why));
}

void form_reader::expect_end() {
  if (peek() != eof) {
    fail({"end of form"}, "extra data after the form");
  }
}

void form_reader::read_format_line(std::string_view name, std::uint32_t version) {
  const field_name field{"format line"};
  if (peek() == eof) {
    fail(field, "empty input");
  }
  // Each character read matches the start of some form's name and its blank;
  // the first that matches none is refused, unread.
  std::array<bool, known_forms.size()> candidate{};
  // Every known form starts as a candidate and drops out for good at its first mismatch, so one
  // pass over the input tells the forms apart without putting characters back.
  candidate.fill(true);
  const known_form* found = nullptr;
  for (std::size_t at = 0; found == nullptr; ++at) {
    const int c = peek();
    bool any = false;
    for (std::size_t k = 0; k < known_forms.size(); ++k) {
      const std::string_view form = known_forms[k].name;
      // Just past the name a blank is expected, so a name counts as found only when the blank
      // after it matches too. A longer word that merely begins with the name is refused.
      const char expected = at < form.size() ? form[at] : ' ';
      candidate[k] = candidate[k] && c == std::char_traits<char>::to_int_type(expected);
      any = any || candidate[k];
      if (candidate[k] && at == form.size()) {
        found = &known_forms[k];
      }
    }
    // The end of input matches no expected character, so a truncated name ends here as well. Each
    // pass therefore either keeps a candidate or throws.
    if (!any) {
      fail(field, "not a " + std::string(name) + " form");
    }
    skip();
  }
  if (found->name != name) {
    fail(field, "a " + std::string(found->name) + " form, which holds " + std::string(found->holds));
  }
  const field_name version_field{"version"};
  // The limit is the widest 32-bit value rather than the supported version, so a form of version 2
  // is reported as an unknown version with its number, not as a number too large.
  const std::uint64_t read = read_digits(version_field, std::numeric_limits<std::uint32_t>::max());
  if (read != version) {
    fail(version_field, "unknown version " + std::to_string(read) + " (this library reads version " +
                            std::to_string(version) + ")");
  }
  end_field(version_field, '\n');
}

bool form_reader::read_null(const field_name& field) {
  constexpr std::string_view null = "null";
  // Nothing is consumed when the first character differs, so the caller can go on to read a number
  // from the same place.
  if (peek() != null.front()) {
    return false;
  }
  // From the first letter on there is no way back: "nul" followed by a line end is refused here,
  // not retried as a number.
  for (const char expected : null) {
    if (peek() != std::char_traits<char>::to_int_type(expected)) {
      fail(field, "neither a number nor null");
    }
    skip();
  }
  end_field(field, '\n');
  return true;
}

std::uint64_t form_reader::read_number(const field_name& field, std::uint64_t limit, char separator) {
  const std::uint64_t value = read_digits(field, limit);
  end_field(field, separator);
  return value;
}

std::uint64_t form_reader::read_digits(const field_name& field, std::uint64_t limit) {
  const int first = peek();
  if (!is_digit(first)) {
    fail(field, reason_for_no_digit(first));
  }
  skip();
  auto value = static_cast<std::uint64_t>(first - '0');
  // A zero may only stand alone. "0" passes, while "07" and "0x7" are refused, so each value has
  // one accepted spelling.
  if (first == '0') {
    const int next = peek();
    if (next == 'x' || next == 'X') {
      fail(field, "a hexadecimal number");
    }
    if (is_digit(next)) {
      fail(field, "a leading zero");
    }
  }
  while (is_digit(peek())) {
    const auto digit = static_cast<std::uint64_t>(source_.sbumpc() - '0');
    // Tests before multiplying, so the value cannot wrap. With limit 4294967295 and value
    // 429496729, a digit 5 gives (limit - 5) / 10 = 429496729 and passes, while a digit 6 gives
    // 429496728 and is refused. The limit must be at least 9, or the subtraction itself would
    // wrap.
    if (value > (limit - digit) / 10) {
      fail(field, "a number above " + std::to_string(limit));
    }
    value = value * 10 + digit;
  }
  return value;
}

std::string form_reader::reason_for_no_digit(int c) {
  switch (c) {
    case eof:
      return "missing: the input ends here";
    case '\n':
      return "missing: the line ends here";
    case '\r':
      // A carriage return counts as a line end only once the first line has ended with one;
      // otherwise it is just a character that is no digit.
      return ends_ == line_ends::carriage_return_line_feed ? "missing: the line ends here" : "not a number";
    case ' ':
      return "a blank where a number belongs";
    case '+':
      return "a leading +";
    case '-':
      // The sign is consumed to see what follows: "-5" is a negative number, "-x" is not a number.
      // The caller throws straight afterwards, so the lost character does not matter.
      skip();
      return is_digit(peek()) ? "a negative number" : "not a number";
    default:
      return "not a number";
  }
}

void form_reader::end_field(const field_name& field, char separator) {
  const int c = peek();
  // A separator of '\n' stands for either style of line end; end_line decides which one is
  // acceptable.
  const bool ends_line = separator == '\n';
  if (ends_line && (c == '\n' || c == '\r')) {
    end_line(field, c);
    return;
  }
  if (!ends_line && c == ' ') {
    skip();
    return;
  }
  // Only mismatches arrive here. A line end in this switch means a blank was due, and a blank
  // means the line should have ended.
  switch (c) {
    case eof:
      fail(field, ends_line ? "the input ends before the line feed" : "the input ends before the blank");
    case '\r':
      if (ends_ == line_ends::carriage_return_line_feed) {
        fail(field, "the line ends early: more words belong on it");
      }
      fail(field, "a carriage return: lines end with a line feed alone");
    case '\n':
      fail(field, "the line ends early: more words belong on it");
    case ' ':
      fail(field, "extra data on its line");
    default:
      fail(field, "garbage after the number");
  }
}

// The end of a line, `c` its first character: a line feed, or a carriage
// return and a line feed, as the first line of the form ended.
void form_reader::end_line(const field_name& field, int c) {
  // While the style is undecided both branches accept their line end and record it, which makes
  // the first line binding for the rest.
  if (c == '\n') {
    if (ends_ == line_ends::carriage_return_line_feed) {
      fail(field, "a line feed alone: the lines of this form end with a carriage return and a line feed");
    }
    ends_ = line_ends::line_feed;
  } else {
    if (ends_ == line_ends::line_feed) {
      fail(field, "a carriage return: lines end with a line feed alone");
    }
    skip();
    const int next = peek();
    if (next == eof) {
      fail(field, "the input ends before the line feed");
    }
    if (next != '\n') {
      fail(field, "a carriage return without a line feed after it");
    }
    ends_ = line_ends::carriage_return_line_feed;
  }
  // Both branches leave the line feed as the next character. The count moves only after it is
  // consumed, so a faulty line end is reported on the line it closes.
  skip();
  ++line_;
}

}  // namespace tessalvorin::detail
