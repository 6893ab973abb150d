// SPDX-License-Identifier: MIT
#include <tessalvorin/state_io.hpp>

#include "core/require.hpp"
#include "state_io/form_reader.hpp"

#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <span>
#include <streambuf>
#include <utility>

namespace tessalvorin {

namespace {

using detail::element;
using detail::field_name;

// Turns a generator into its saved text and back. Writing builds the whole text in saved_form
// before touching the stream, so a refused generator leaves no partial output. Reading takes the
// fields in the order they were written: format line, condition, seed, state words, then the keys
// or null. Both load and operator>> use read_form, but only load insists that the input ends
// there. A change to the layout has to be made in both directions.
constexpr std::uint32_t word_limit = std::numeric_limits<std::uint32_t>::max();
// Keeps the later cast to a signed 32-bit condition lossless: 2147483647 is accepted, 2147483648
// refused.
constexpr std::uint32_t condition_limit = std::numeric_limits<std::int32_t>::max();
// Must stay the same word that form_reader::read_null expects, or generators without keys would no
// longer load.
constexpr std::string_view null_keys = "null";

// ---- Writing

std::string saved_form(const generator& g, std::string_view place) {
  // A negative condition would be written as a large unsigned number, -1 as 4294967295, which the
  // reader refuses.
  detail::require(g.state.condition >= 0, check::index, place);
  detail::require(!g.keys || g.keys->size() <= word_limit, check::range, place);
  std::string text;
  // A word takes at most ten digits and one separator, hence 11 each. This is only a size hint;
  // the string still grows if the first lines need more.
  text.reserve(32 + 11 * (g.state.vector_n.size() + (g.keys ? g.keys->size() : 0)));
  detail::append_format_line(text, form_name, form_version);
  detail::append_line(text, static_cast<std::uint32_t>(g.state.condition));
  detail::append_line(text, g.seed);
  detail::append_words(text, std::span<const std::uint32_t>(g.state.vector_n));
  if (g.keys) {
    // A key vector that is present but empty is written as the length 0 with no word line, which
    // keeps it distinct from null.
    detail::append_line(text, g.keys->size());
    detail::append_words(text, std::span<const std::uint32_t>(*g.keys));
  } else {
    text.append(null_keys).push_back('\n');
  }
  return text;
}

// ---- Reading

std::uint32_t read_word(detail::form_reader& reader, const field_name& field, std::uint32_t limit,
                        char separator) {
  return static_cast<std::uint32_t>(reader.read_number(field, limit, separator));
}

void read_keys(detail::form_reader& reader, generator& g) {
  const field_name length_field{"key length"};
  if (reader.read_null(length_field)) {
    return;
  }
  const std::uint32_t length = read_word(reader, length_field, word_limit, '\n');
  // Grows as words arrive: a length the input does not back costs nothing.
  auto keys = std::make_unique<vector>();
  for (std::size_t i = 0; i < length; ++i) {
    const field_name field = element("keys", i);
    // Checked ahead of read_word so that the message can include the claimed length.
    if (reader.at_end()) {
      reader.fail(field, "missing: the input ends here (the key length is " + std::to_string(length) + ")");
    }
    keys->push_back(read_word(reader, field, word_limit, detail::separator_after(i, length)));
  }
  g.keys = std::move(keys);
}

generator read_form(detail::form_reader& reader) {
  reader.read_format_line(form_name, form_version);
  generator g;
  g.state.condition = static_cast<std::int32_t>(read_word(reader, {"condition"}, condition_limit, '\n'));
  g.seed = read_word(reader, {"seed"}, word_limit, '\n');
  auto& words = g.state.vector_n;
  // Taken before the loop, because reading the words advances the line count and a degenerate
  // state is reported where the block begins.
  const std::uint64_t first_state_line = reader.line();
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] =
        read_word(reader, element("vector_n", i), word_limit, detail::separator_after(i, words.size()));
  }
  // A never-seeded generator holds zeros too, but refuses to draw.
  if (g.state.condition != never_seeded && is_degenerate(g.state)) {
    reader.fail_at(first_state_line, {"vector_n"},
                   "all 19937 significant bits are zero: every draw would be 0");
  }
  read_keys(reader, g);
  return g;
}

std::string located(std::string_view place, std::uint64_t line, std::string_view field,
                    std::string_view why) {
  std::string text(place);
  text.append(" line ").append(std::to_string(line)).append(", ").append(field).append(": ").append(why);
  return text;
}

}  // namespace

// The base class is initialised before the members, so located reads field and why before they are
// moved from.
format_error::format_error(std::string_view place, std::uint64_t line, std::string field, std::string why)
    : std::runtime_error(located(place, line, field, why)),
      line_(line),
      field_(std::move(field)),
      why_(std::move(why)) {}

void save(const generator& g, std::ostream& out) {
  const std::string text = saved_form(g, "tessalvorin::save");
  // The flush is part of the test: a buffered write may fail only when the buffer is emptied.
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
  // The true argument turns off skipping of white space, so a leading blank reaches the reader and
  // is refused.
  const std::istream::sentry flushed_tie(in, true);
  detail::form_reader reader(*in.rdbuf(), place);
  generator g = read_form(reader);
  reader.expect_end();
  return g;
}

std::ostream& operator<<(std::ostream& out, const generator& g) {
  const std::string text = saved_form(g, "tessalvorin::operator<<");
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::istream& operator>>(std::istream& in, generator& g) {
  // Skips leading white space if skipws is set, which lets forms be read one after another.
  const std::istream::sentry ready(in);
  if (!ready || in.rdbuf() == nullptr) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  // Declared outside the try block so that the handler can still ask whether the input ended.
  detail::form_reader reader(*in.rdbuf(), "tessalvorin::operator>>");
  try {
    // The assignment happens only after read_form has returned a complete generator, so a throw
    // leaves g as it was.
    g = read_form(reader);
  } catch (const format_error&) {
    in.setstate(reader.reached_end() ? std::ios_base::failbit | std::ios_base::eofbit
                                     : std::ios_base::failbit);
  }
  return in;
}

}  // namespace tessalvorin
