// SPDX-License-Identifier: MIT
#include <tessalvorin/mt19937_64.hpp>

#include "state_io/form_reader.hpp"

#include <ios>
#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace tessalvorin {

namespace {

using detail::element;
using detail::field_name;
using state_words = std::array<std::uint64_t, mt19937_64::state_size>;

// Shared by save and operator<<, so both write the same characters; read_form takes the parts back
// in this order, format line first.
std::string saved_form(const mt19937_64& e) {
  const state_words state = e.state();
  std::string text;
  // A 64-bit word has at most 20 decimal digits, and one more character leaves room for a
  // separator: 32 + 21 * 312 = 6584.
  text.reserve(32 + 21 * state.size());
  detail::append_format_line(text, mt19937_64_form_name, mt19937_64_form_version);
  detail::append_words(text, std::span<const std::uint64_t>(state));
  return text;
}

mt19937_64 read_form(detail::form_reader& reader) {
  reader.read_format_line(mt19937_64_form_name, mt19937_64_form_version);
  // Taken before the words are read, so that a state refused after its last word is still reported
  // at the line where the words begin.
  const std::uint64_t first_state_line = reader.line();
  state_words state{};
  for (std::size_t i = 0; i < state.size(); ++i) {
    state[i] =
        reader.read_number(element("words", i), ~std::uint64_t{0}, detail::separator_after(i, state.size()));
  }
  try {
    return mt19937_64::from_state(state);
  } catch (const constraint_error&) {
    reader.fail_at(first_state_line, {"words"},
                   "every bit that decides a later word is zero (all but the low 31 bits of words[0]): every "
                   "draw would be 0");
  }
}

}  // namespace

void save(const mt19937_64& e, std::ostream& out) {
  const std::string text = saved_form(e);
  // The flush is part of the test, so an error the stream's buffer would hold back shows here;
  // operator<< leaves flushing and checking to its caller.
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
    throw std::ios_base::failure("tessalvorin::save the stream refused the write");
  }
}

mt19937_64 load_mt19937_64(std::istream& in) {
  constexpr std::string_view place = "tessalvorin::load_mt19937_64";
  // Checked before the sentry, which would add failbit to a stream at its end.
  if (!in.good() || in.rdbuf() == nullptr) {
    throw format_error(place, 1, "format line", "the stream cannot be read");
  }
  // With true the sentry skips no whitespace, so the reader sees the input from its first
  // character.
  const std::istream::sentry flushed_tie(in, true);
  detail::form_reader reader(*in.rdbuf(), place);
  mt19937_64 e = read_form(reader);
  // Only here must the input end with the form; operator>> leaves what follows unread by this
  // check.
  reader.expect_end();
  return e;
}

std::ostream& operator<<(std::ostream& out, const mt19937_64& e) {
  const std::string text = saved_form(e);
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::istream& operator>>(std::istream& in, mt19937_64& e) {
  const std::istream::sentry ready(in);
  if (!ready || in.rdbuf() == nullptr) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  // sgetc peeks without consuming, so the reader chosen still gets the first character.
  if (detail::is_digit(in.rdbuf()->sgetc())) {
    return read_standard_text(in, e);
  }
  detail::form_reader reader(*in.rdbuf(), "tessalvorin::operator>>");
  try {
    // Assigned only once read_form has returned, so a format_error leaves e as it was.
    e = read_form(reader);
  } catch (const format_error&) {
    in.setstate(reader.reached_end() ? std::ios_base::failbit | std::ios_base::eofbit
                                     : std::ios_base::failbit);
  }
  return in;
}

}  // namespace tessalvorin
