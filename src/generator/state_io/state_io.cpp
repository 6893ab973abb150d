// SPDX-License-Identifier: MIT
#include <tessalvorin/state_io.hpp>

#include "core/require.hpp"
#include "state_io/decimal.hpp"

#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <span>
#include <streambuf>
#include <utility>

namespace tessalvorin {

namespace {

using detail::append_number;
using detail::is_digit;

constexpr std::size_t words_per_line = 8;
constexpr std::uint32_t word_limit = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t condition_limit = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view null_keys = "null";

// The character that follows word `index` of a run of `count` words: a line
// feed after every eighth word and after the last, a blank otherwise.
constexpr char separator_after(std::size_t index, std::size_t count) noexcept {
  return (index + 1) % words_per_line == 0 || index + 1 == count ? '\n' : ' ';
}

// ---- Writing

void append_line(std::string& text, std::uint64_t value) {
  append_number(text, value);
  text.push_back('\n');
}

void append_words(std::string& text, std::span<const std::uint32_t> words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    append_number(text, words[i]);
    text.push_back(separator_after(i, words.size()));
  }
}

std::string saved_form(const generator& g, std::string_view place) {
  detail::require(g.state.condition >= 0, check::index, place);
  detail::require(!g.keys || g.keys->size() <= word_limit, check::range, place);
  std::string text;
  text.reserve(32 + 11 * (g.state.vector_n.size() + (g.keys ? g.keys->size() : 0)));
  text.append(form_name).push_back(' ');
  append_line(text, form_version);
  append_line(text, static_cast<std::uint32_t>(g.state.condition));
  append_line(text, g.seed);
  append_words(text, g.state.vector_n);
  if (g.keys) {
    append_line(text, g.keys->size());
    append_words(text, *g.keys);
  } else {
    text.append(null_keys).push_back('\n');
  }
  return text;
}

// ---- Reading

// A field's name, spelt out only when it is reported.
struct field_name {
  std::string_view name;
  std::size_t index = 0;
  bool indexed = false;

  [[nodiscard]] std::string spelt() const {
    std::string text(name);
    if (indexed) {
      text.append(1, '[').append(std::to_string(index)).append(1, ']');
    }
    return text;
  }
};

field_name element(std::string_view name, std::size_t index) { return {name, index, true}; }

// How the lines of a form end: the first line's end decides for all.
enum class line_ends : std::uint8_t { undecided, line_feed, carriage_return_line_feed };

// Reads one form character by character, checking each against the one layout
// `save` writes, its lines ended by line feeds or, all of them, by carriage
// returns and line feeds, and stops at the first fault.
class form_reader {
 public:
  form_reader(std::streambuf& source, std::string_view place) : source_(source), place_(place) {}

  generator read_form() {
    read_format_line();
    generator g;
    g.state.condition = static_cast<std::int32_t>(read_number({"condition"}, condition_limit, '\n'));
    g.seed = read_number({"seed"}, word_limit, '\n');
    auto& words = g.state.vector_n;
    const std::uint64_t first_state_line = line_;
    for (std::size_t i = 0; i < words.size(); ++i) {
      words[i] = read_number(element("vector_n", i), word_limit, separator_after(i, words.size()));
    }
    // A never-seeded generator holds zeros too, but refuses to draw.
    if (g.state.condition != never_seeded && is_degenerate(g.state)) {
      throw format_error(place_, first_state_line, "vector_n",
                         "all 19937 significant bits are zero: every draw would be 0");
    }
    read_keys(g);
    return g;
  }

  void expect_end() {
    if (peek() != eof) {
      fail({"end of form"}, "extra data after the form");
    }
  }

  [[nodiscard]] bool reached_end() const noexcept { return reached_end_; }

 private:
  static constexpr int eof = std::char_traits<char>::eof();

  int peek() {
    const int c = source_.sgetc();
    if (c == eof) {
      reached_end_ = true;
    }
    return c;
  }

  void skip() { source_.sbumpc(); }

  [[noreturn]] void fail(const field_name& field, std::string why) const {
    throw format_error(place_, line_, field.spelt(), std::move(why));
  }

  void read_format_line() {
    const field_name field{"format line"};
    if (peek() == eof) {
      fail(field, "empty input");
    }
    for (const char expected : std::string(form_name) + ' ') {
      if (peek() != std::char_traits<char>::to_int_type(expected)) {
        fail(field, "not a tessalvorin-generator form");
      }
      skip();
    }
    const field_name version{"version"};
    const std::uint32_t found = read_digits(version, word_limit);
    if (found != form_version) {
      fail(version, "unknown version " + std::to_string(found) + " (this library reads version " +
                        std::to_string(form_version) + ")");
    }
    end_field(version, '\n');
  }

  void read_keys(generator& g) {
    const field_name length_field{"key length"};
    if (peek() == null_keys.front()) {
      for (const char expected : null_keys) {
        if (peek() != std::char_traits<char>::to_int_type(expected)) {
          fail(length_field, "neither a number nor null");
        }
        skip();
      }
      end_field(length_field, '\n');
      return;
    }
    const std::uint32_t length = read_number(length_field, word_limit, '\n');
    // Grows as words arrive: a length the input does not back costs nothing.
    auto keys = std::make_unique<vector>();
    for (std::size_t i = 0; i < length; ++i) {
      const field_name field = element("keys", i);
      if (peek() == eof) {
        fail(field, "missing: the input ends here (the key length is " + std::to_string(length) + ")");
      }
      keys->push_back(read_number(field, word_limit, separator_after(i, length)));
    }
    g.keys = std::move(keys);
  }

  std::uint32_t read_number(const field_name& field, std::uint32_t limit, char separator) {
    const std::uint32_t value = read_digits(field, limit);
    end_field(field, separator);
    return value;
  }

  // A plain decimal number: digits only, no sign, no leading zero.
  std::uint32_t read_digits(const field_name& field, std::uint32_t limit) {
    const int first = peek();
    if (!is_digit(first)) {
      fail(field, reason_for_no_digit(first));
    }
    skip();
    auto value = static_cast<std::uint64_t>(first - '0');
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
      value = value * 10 + static_cast<std::uint64_t>(source_.sbumpc() - '0');
      if (value > limit) {
        fail(field, "a number above " + std::to_string(limit));
      }
    }
    return static_cast<std::uint32_t>(value);
  }

  std::string reason_for_no_digit(int c) {
    switch (c) {
      case eof:
        return "missing: the input ends here";
      case '\n':
        return "missing: the line ends here";
      case '\r':
        return ends_ == line_ends::carriage_return_line_feed ? "missing: the line ends here" : "not a number";
      case ' ':
        return "a blank where a number belongs";
      case '+':
        return "a leading +";
      case '-':
        skip();
        return is_digit(peek()) ? "a negative number" : "not a number";
      default:
        return "not a number";
    }
  }

  void end_field(const field_name& field, char separator) {
    const int c = peek();
    const bool line_ends = separator == '\n';
    if (line_ends && (c == '\n' || c == '\r')) {
      end_line(field, c);
      return;
    }
    if (!line_ends && c == ' ') {
      skip();
      return;
    }
    switch (c) {
      case eof:
        fail(field, line_ends ? "the input ends before the line feed" : "the input ends before the blank");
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
  void end_line(const field_name& field, int c) {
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
    skip();
    ++line_;
  }

  std::streambuf& source_;
  std::string_view place_;
  std::uint64_t line_ = 1;
  line_ends ends_ = line_ends::undecided;
  bool reached_end_ = false;
};

std::string located(std::string_view place, std::uint64_t line, std::string_view field,
                    std::string_view why) {
  std::string text(place);
  text.append(" line ").append(std::to_string(line)).append(", ").append(field).append(": ").append(why);
  return text;
}

}  // namespace

format_error::format_error(std::string_view place, std::uint64_t line, std::string field, std::string why)
    : std::runtime_error(located(place, line, field, why)),
      line_(line),
      field_(std::move(field)),
      why_(std::move(why)) {}

void save(const generator& g, std::ostream& out) {
  const std::string text = saved_form(g, "tessalvorin::save");
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
    throw std::ios_base::failure("tessalvorin::save the stream refused the write");
  }
}

generator load(std::istream& in) {
  constexpr std::string_view place = "tessalvorin::load";
  // Checked before the sentry, which would add failbit to a stream at its end.
  if (!in.good() || in.rdbuf() == nullptr) {
    throw format_error(place, 1, "format line", "the stream cannot be read");
  }
  const std::istream::sentry flushed_tie(in, true);
  form_reader reader(*in.rdbuf(), place);
  generator g = reader.read_form();
  reader.expect_end();
  return g;
}

std::ostream& operator<<(std::ostream& out, const generator& g) {
  const std::string text = saved_form(g, "tessalvorin::operator<<");
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::istream& operator>>(std::istream& in, generator& g) {
  const std::istream::sentry ready(in);
  if (!ready || in.rdbuf() == nullptr) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  form_reader reader(*in.rdbuf(), "tessalvorin::operator>>");
  try {
    g = reader.read_form();
  } catch (const format_error&) {
    in.setstate(reader.reached_end() ? std::ios_base::failbit | std::ios_base::eofbit
                                     : std::ios_base::failbit);
  }
  return in;
}

}  // namespace tessalvorin
