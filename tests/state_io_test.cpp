// SPDX-License-Identifier: MIT
#include <tessalvorin/state_io.hpp>

#include "draws.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"
#include "largest_allocation.hpp"
#include "lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <limits>
#include <locale>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tessalvorin::generator;

// Throws whatever save throws, because save reports a refusal by exception. The text is returned
// only when the whole form was written.
std::string saved(const generator& g) {
  std::ostringstream out;
  tessalvorin::save(g, out);
  return out.str();
}

// The text must be one form and nothing else: load refuses white space before the form and data
// after it. Tests that put several forms in one stream go through operator>> instead.
generator loaded(const std::string& text) {
  std::istringstream in(text);
  return tessalvorin::load(in);
}

using draws::drawn_words;

// The generator whose form tests/data/generator_form.txt holds: words 0 to 623
// count up, word 624 is the largest word, and the key runs over two lines.
generator documented_generator() {
  generator g;
  std::iota(g.state.vector_n.begin(), g.state.vector_n.end() - 1, 0U);
  g.state.vector_n.back() = 0xFFFFFFFFU;
  g.state.condition = 17;
  g.seed = 5489;
  g.keys = std::make_unique<tessalvorin::vector>(
      tessalvorin::vector{0x123, 0x234, 0x345, 0x456, 0, 1, 0x80000000U, 0xFFFFFFFEU, 0xFFFFFFFFU});
  return g;
}

// Reads the file on the first call and keeps the text until the process ends, so callers may hold
// the reference. If the file cannot be opened the text is empty; the first test asserts against
// that.
const std::string& documented_form() {
  static const std::string text = [] {
    // Binary mode hands over the bytes as stored. Text mode on Windows would fold a carriage
    // return and line feed into one character and hide a difference in line endings.
    std::ifstream file(TESSALVORIN_TEST_DATA "/generator_form.txt", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  }();
  return text;
}

// `text` with every line feed made a carriage return and a line feed, as a
// stream in text mode on Windows writes it.
std::string with_crlf(const std::string& text) {
  // Expects text whose lines end with a line feed alone: a carriage return already there is kept,
  // and "\r\n" would become "\r\r\n". A last line without a line feed gains nothing, so "a\nb"
  // becomes "a\r\nb".
  std::string crlf;
  for (const char c : text) {
    crlf.append(c == '\n' ? "\r\n" : std::string(1, c));
  }
  return crlf;
}

// `text` with its line `number` (counted from 1) replaced by `replacement`.
std::string with_line(const std::string& text, std::size_t number, const std::string& replacement) {
  // The lines before the chosen one are kept with their line feeds, so the size of `before` is the
  // offset where that line starts. The tail starts at the old line feed, so `replacement` must not
  // bring its own. The line must exist and end with a line feed; otherwise find returns npos and
  // substr throws.
  const std::string before = first_lines(text, number - 1);
  const std::size_t end = text.find('\n', before.size());
  return before + replacement + text.substr(end);
}

// Pins the format in both directions against stored bytes. A round trip alone would still pass if
// save and load changed together, while forms saved earlier stopped loading.
TEST(state_io_test, saved_form_is_the_documented_text) {
  ASSERT_FALSE(documented_form().empty());
  EXPECT_EQ(saved(documented_generator()), documented_form());
  EXPECT_EQ(loaded(documented_form()), documented_generator());

  std::ostringstream streamed;
  streamed << documented_generator();
  EXPECT_EQ(streamed.str(), documented_form());
}

TEST(state_io_test, round_trip_at_every_position_of_two_blocks) {
  // One word is drawn from g at the end of each pass, so `drawn` is the number of words already
  // taken when g is saved. The 700-word comparisons run on copies, since drawing from g itself
  // would skip positions.
  generator g(expected::key);
  for (int drawn = 0; drawn <= 2 * tessalvorin::block_words + 2; ++drawn) {
    generator copy = loaded(saved(g));
    ASSERT_EQ(copy, g) << drawn;
    generator original = g;
    // 700 draws are more than the 625 words of vector_n, so the restored state must also produce
    // new words correctly and not just hand out the stored ones.
    ASSERT_EQ(drawn_words(copy, 700), drawn_words(original, 700)) << drawn;
    (void)g();
  }
}

TEST(state_io_test, round_trip_keeps_every_condition_a_draw_accepts) {
  // The values cover both ends of the range that save accepts, 0 and 2^31 - 1, and the
  // neighbourhood of 624, where an error of one would show.
  for (const std::int32_t condition : {0, 1, 623, 624, 625, 626, std::numeric_limits<std::int32_t>::max()}) {
    generator g(expected::key);
    g.state.condition = condition;
    const generator copy = loaded(saved(g));
    EXPECT_EQ(copy, g) << condition;
    EXPECT_EQ(copy.state.condition, condition);
  }

  // A generator that was never seeded can be saved too. Its copy must still refuse to draw, so
  // loading must not turn it into one that looks seeded.
  generator never_seeded;
  generator copy = loaded(saved(never_seeded));
  EXPECT_EQ(copy, never_seeded);
  EXPECT_THROW((void)copy(), tessalvorin::PROBLEME);
}

TEST(state_io_test, round_trip_keeps_every_kind_of_key_vector) {
  const auto key_of = [](std::size_t length) {
    auto key = std::make_unique<tessalvorin::vector>(length);
    // Element 15 is 0xFFFFFFFF and element 16 is 0, so the lengths 17 and 1000 hold both extremes
    // of a word.
    std::iota(key->begin(), key->end(), 0xFFFFFFF0U);  // wraps through 0
    return key;
  };
  // The lengths sit around multiples of 8, the words on a line: 7 leaves a line short, 8 and 16
  // fill their last line, 9 and 17 start another with one word. Length 0 is a key vector that
  // exists but is empty, which must stay distinct from no vector.
  for (const std::size_t length : {0U, 1U, 7U, 8U, 9U, 16U, 17U, 1000U}) {
    generator g(5489U);
    (void)drawn_words(g, 3);
    // Replaces the key without reseeding, so the state words do not follow from it. The form has
    // to carry keys and state independently.
    g.keys = key_of(length);
    const generator copy = loaded(saved(g));
    EXPECT_EQ(copy, g) << length;
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(copy.keys, nullptr) << length;
    EXPECT_EQ(copy.keys->size(), length);
  }
  // The counterpart of length 0 above: a null pointer is written as the word null and must come
  // back as null, not as an empty vector.
  const generator without_keys(5489U);
  EXPECT_EQ(loaded(saved(without_keys)).keys, nullptr);

  // Reseeding the restored generator mixes in the same key.
  std::vector<std::uint32_t> long_key(1000);
  std::iota(long_key.begin(), long_key.end(), 1U);
  generator g{std::span<const std::uint32_t>(long_key)};
  (void)drawn_words(g, 10);
  generator copy = loaded(saved(g));
  // Each generator reseeds from its own keys, which replaces the state left by the ten draws.
  // Equal words afterwards therefore depend on all 1000 keys having survived the form.
  tessalvorin::init_by_keys(g);
  tessalvorin::init_by_keys(copy);
  EXPECT_EQ(drawn_words(copy, 700), drawn_words(g, 700));
}

TEST(state_io_test, save_refuses_a_negative_condition_and_writes_nothing) {
  for (const std::int32_t condition : {-1, std::numeric_limits<std::int32_t>::min()}) {
    generator g(expected::key);
    g.state.condition = condition;
    SCOPED_TRACE(condition);
    std::ostringstream out;
    // Here both save and operator<< throw, unlike for a write the stream refuses, which the
    // operator reports through badbit. The check comes before the first byte, so the stream stays
    // empty and good.
    expect_check_failure([&] { tessalvorin::save(g, out); }, tessalvorin::check::index,
                         "tessalvorin::save index check failed");
    expect_check_failure([&] { out << g; }, tessalvorin::check::index,
                         "tessalvorin::operator<< index check failed");
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(out.good());
  }
}

// Refuses every write, as a full device does.
class refusing_buffer : public std::streambuf {};

// Takes every write, but refuses to pass it on when flushed, as a full disk does.
class refusing_flush : public std::stringbuf {
 protected:
  // The string buffer still accepts the characters. Only a flush reaches sync, and the -1 makes
  // the stream set badbit.
  int sync() override { return -1; }
};

TEST(state_io_test, a_refused_write_throws_from_save_and_sets_badbit_from_the_operator) {
  refusing_buffer buffer;
  std::ostream out(&buffer);
  // Caught by hand, not with EXPECT_THROW, to look at the code and the message. Only the start of
  // the message is compared, since the standard library adds its own text for the error code.
  try {
    tessalvorin::save(documented_generator(), out);
    FAIL() << "no failure";
  } catch (const std::ios_base::failure& e) {
    EXPECT_EQ(e.code(), std::io_errc::stream);
    EXPECT_TRUE(std::string_view(e.what()).starts_with("tessalvorin::save the stream refused the write"))
        << e.what();
  }
  // The refused save leaves an error state behind. Without clearing it, bad() could be true before
  // the operator had tried anything.
  out.clear();
  out << documented_generator();
  EXPECT_TRUE(out.bad());

  refusing_flush buffered;
  std::ostream file(&buffered);
  // save flushes, so an error that appears only when the buffer is passed on is still thrown. The
  // operator leaves flushing to the caller, who has to check the stream after doing so.
  EXPECT_THROW(tessalvorin::save(documented_generator(), file), std::ios_base::failure);
  file.clear();
  file << documented_generator();  // no flush: the write itself succeeds
  EXPECT_TRUE(file.good());
}

// A locale that groups digits by thousands, as many national locales do.
class grouped_thousands : public std::numpunct<char> {
 public:
  using std::numpunct<char>::numpunct;

 protected:
  [[nodiscard]] char do_thousands_sep() const override { return ','; }
  // One byte of value 3, not the digit '3': groups of three digits, repeated to the left.
  [[nodiscard]] std::string do_grouping() const override { return "\3"; }
};

std::locale grouping_locale() {
  // Static, so the facet outlives each locale and stream that uses it.
  static grouped_thousands facet(1);  // one reference held here: the locale never deletes it
  return {std::locale::classic(), &facet};
}

TEST(state_io_test, form_ignores_the_streams_flags_width_fill_and_locale) {
  std::ostringstream grouped;
  grouped.imbue(grouping_locale());
  grouped << 1234567;
  ASSERT_EQ(grouped.str(), "1,234,567");  // the locale does change formatted numbers

  std::ostringstream out;
  out.imbue(grouping_locale());
  // The width comes last and stays pending for the next formatted output. If the form went out
  // through formatted insertion, the first item would be padded with '*' to 30 columns and the
  // width reset to 0; the check for 30 below would catch that.
  out << std::hex << std::showbase << std::uppercase << std::showpos << std::left << std::setfill('*')
      << std::setw(30);
  const std::ios_base::fmtflags flags = out.flags();
  tessalvorin::save(documented_generator(), out);
  out << documented_generator();
  EXPECT_EQ(out.str(), documented_form() + documented_form());
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.width(), 30);
  EXPECT_EQ(out.fill(), '*');
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(out.getloc()).thousands_sep(), ',');

  // Two forms can be read from here only by operator>>, which stops after the first. load insists
  // on the end of input, so it gets `whole`, a stream with a single form.
  std::istringstream in(documented_form() + documented_form());
  in.imbue(grouping_locale());
  in >> std::hex;
  std::istringstream whole(documented_form());
  whole.imbue(grouping_locale());
  whole >> std::hex >> std::showbase;
  // With std::hex honoured, the condition 17 would be read as 23, so equality shows that the
  // stream's base plays no part.
  EXPECT_EQ(tessalvorin::load(whole), documented_generator());
  generator g;
  in >> g;
  EXPECT_EQ(g, documented_generator());
  EXPECT_EQ(in.flags() & std::ios_base::basefield, std::ios_base::hex);
}

// A stream with a state flag set cannot be read, and keeps its flags as they were.
TEST(state_io_test, load_refuses_a_stream_with_a_flag_set_and_leaves_its_flags) {
  for (const std::ios_base::iostate flags :
       {std::ios_base::eofbit, std::ios_base::failbit, std::ios_base::eofbit | std::ios_base::failbit}) {
    std::istringstream in(saved(generator(5489U)));
    in.setstate(flags);
    expect_failure<tessalvorin::format_error>(
        [&in] { (void)tessalvorin::load(in); },
        "tessalvorin::load line 1, format line: the stream cannot be read");
    EXPECT_EQ(in.rdstate(), flags);
  }
}

// load reads the form from its first byte whatever the stream's skipws says
// (white space before it is refused), and leaves the stream's flags as they
// were when the stream is empty or white space only.
TEST(state_io_test, load_ignores_skipws_and_leaves_the_flags_of_an_empty_or_blank_stream) {
  const std::string form = saved(generator(5489U));
  for (const bool skipping : {true, false}) {
    SCOPED_TRACE(skipping ? "skipws" : "noskipws");
    std::istringstream spaced(" " + form);
    if (!skipping) {
      spaced.unsetf(std::ios_base::skipws);
    }
    // Refused under both settings: skipws has a meaning for operator>>, not for load.
    EXPECT_THROW((void)tessalvorin::load(spaced), tessalvorin::format_error);
    for (const std::string text : {"", " ", "\n\n", " \t\n"}) {
      std::istringstream blank(text);
      if (!skipping) {
        blank.unsetf(std::ios_base::skipws);
      }
      EXPECT_THROW((void)tessalvorin::load(blank), tessalvorin::format_error) << '"' << text << '"';
      // load meets the end of the input here, yet reports it only by the exception. Neither eofbit
      // nor failbit may be left on the caller's stream.
      EXPECT_EQ(blank.rdstate(), std::ios_base::goodbit) << '"' << text << '"';
    }
  }
}

TEST(state_io_test, stream_operators_carry_several_generators_in_one_stream) {
  const generator first = documented_generator();
  generator second(expected::key);
  (void)drawn_words(second, 5);
  const generator third;

  std::stringstream stream;
  // Nothing separates the forms. Each ends with its own line feed, and the key length tells the
  // reader which line is the last, so the next form starts right after it.
  stream << first << second << third;
  EXPECT_EQ(stream.str(), saved(first) + saved(second) + saved(third));

  generator a;
  generator b;
  // Seeded on purpose: reading the third form must overwrite it with the state of a generator that
  // was never seeded.
  generator c(1U);
  EXPECT_TRUE(stream >> a >> b >> c);
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, second);
  EXPECT_EQ(c, third);

  generator after(7U);
  // At the end of the stream the extraction fails and the target keeps its value, so a loop on
  // `stream >> g` ends with the last generator read intact.
  EXPECT_FALSE(stream >> after);
  EXPECT_TRUE(stream.eof());
  EXPECT_EQ(after, generator(7U));

  // Leading white space is skipped as by any extraction, unless noskipws.
  std::istringstream spaced("\n  " + saved(first));
  EXPECT_TRUE(spaced >> a);
  EXPECT_EQ(a, first);
  // Without skipping, the line feed is the first byte of the form and is refused; b still holds
  // the second generator.
  std::istringstream unskipped("\n" + saved(first));
  EXPECT_FALSE(unskipped >> std::noskipws >> b);
  EXPECT_EQ(b, second);
}

// A form written in text mode on Windows, every line ended by a carriage
// return and a line feed, loads as the form itself; extraction reads such
// forms one after another, and stops after each one's last line feed.
TEST(state_io_test, form_with_carriage_returns_and_line_feeds_loads_as_the_form) {
  const generator documented = documented_generator();
  generator drawn(expected::key);
  (void)drawn_words(drawn, 5);
  const generator never_seeded;
  for (const generator* g : std::initializer_list<const generator*>{&documented, &drawn, &never_seeded}) {
    EXPECT_EQ(loaded(with_crlf(saved(*g))), *g);
  }
  // "rest" follows the last line feed directly, so a reader that took one character too many would
  // leave "est".
  std::istringstream stream(with_crlf(saved(documented) + saved(drawn)) + "rest");
  generator a;
  generator b;
  EXPECT_TRUE(stream >> a >> b);
  EXPECT_EQ(a, documented);
  EXPECT_EQ(b, drawn);
  std::string rest;
  stream >> rest;
  EXPECT_EQ(rest, "rest");
}

// One refused text and the parts of the message expected for it: "tessalvorin::load line L, FIELD:
// WHY". Lines count from 1, and `name` serves only the failure trace.
struct bad_input {
  const char* name;
  std::string text;
  std::uint64_t line;
  std::string field;
  std::string why;
  bool refused_by_extraction = true;  // false where only the data after the form is wrong
};

std::vector<bad_input> bad_inputs() {
  const std::string& form = documented_form();
  const std::string header = first_lines(form, 1);
  // 82 lines: the format line, the condition, the seed and 79 lines of words, 78 with eight words
  // and one with the last. What is appended to it starts at the key length.
  const std::string to_keys = first_lines(form, 82);
  const std::string crlf = with_crlf(form);
  // The CR LF form with its line `number` (counted from 1) ended by `end`.
  const auto crlf_line_ended = [&crlf](std::size_t number, const std::string& end) {
    // After the loop `at` is the start of the line after `number`, so the two characters before it
    // are the ending to replace. The form must have that many lines.
    std::size_t at = 0;
    for (std::size_t line = 1; line <= number; ++line) {
      at = crlf.find("\r\n", at) + 2;
    }
    return crlf.substr(0, at - 2) + end + crlf.substr(at);
  };
  return {
      {"empty input", "", 1, "format line", "empty input"},
      {"another format", "mt19937 1\n" + form.substr(header.size()), 1, "format line",
       "not a tessalvorin-generator form"},
      {"name in capitals", "Tessalvorin-generator 1\n", 1, "format line", "not a tessalvorin-generator form"},
      {"the 64-bit engine's form", "tessalvorin-mt19937_64 1\n" + form.substr(header.size()), 1,
       "format line",
       "a tessalvorin-mt19937_64 form, which holds a 64-bit engine (tessalvorin::mt19937_64): "
       "tessalvorin::load_mt19937_64 reads it"},
      {"a name that starts as the 64-bit engine's", "tessalvorin-mt19937 1\n", 1, "format line",
       "not a tessalvorin-generator form"},
      {"no version", with_line(form, 1, "tessalvorin-generator"), 1, "format line",
       "not a tessalvorin-generator form"},
      {"empty version", with_line(form, 1, "tessalvorin-generator "), 1, "version",
       "missing: the line ends here"},
      {"later version", with_line(form, 1, "tessalvorin-generator 2"), 1, "version",
       "unknown version 2 (this library reads version 1)"},
      {"version 0", with_line(form, 1, "tessalvorin-generator 0"), 1, "version",
       "unknown version 0 (this library reads version 1)"},
      {"version 1.0", with_line(form, 1, "tessalvorin-generator 1.0"), 1, "version",
       "garbage after the number"},
      {"a carriage return on a later line", with_line(form, 3, "5489\r"), 3, "seed",
       "a carriage return: lines end with a line feed alone"},
      {"a line feed alone after carriage returns", crlf_line_ended(2, "\n"), 2, "condition",
       "a line feed alone: the lines of this form end with a carriage return and a line feed"},
      {"a carriage return alone", crlf_line_ended(1, "\r"), 1, "version",
       "a carriage return without a line feed after it"},
      {"two carriage returns", crlf_line_ended(4, "\r\r\n"), 4, "vector_n[7]",
       "a carriage return without a line feed after it"},
      {"a short line of carriage returns", with_crlf(with_line(form, 4, "0 1 2 3 4 5 6")), 4, "vector_n[6]",
       "the line ends early: more words belong on it"},
      {"an empty line of carriage returns", with_crlf(with_line(form, 3, "")), 3, "seed",
       "missing: the line ends here"},
      {"carriage returns without the last line feed", crlf.substr(0, crlf.size() - 1), 85, "keys[8]",
       "the input ends before the line feed"},
      {"a blank line after a form of carriage returns", crlf + "\r\n", 86, "end of form",
       "extra data after the form", false},
      {"negative condition", with_line(form, 2, "-1"), 2, "condition", "a negative number"},
      {"condition above 2^31 - 1", with_line(form, 2, "2147483648"), 2, "condition",
       "a number above 2147483647"},
      {"non-number", with_line(form, 3, "abc"), 3, "seed", "not a number"},
      {"minus alone", with_line(form, 3, "-"), 3, "seed", "not a number"},
      {"nul byte", with_line(form, 3, std::string(1, '\0')), 3, "seed", "not a number"},
      {"leading +", with_line(form, 3, "+5489"), 3, "seed", "a leading +"},
      {"hex", with_line(form, 3, "0x1571"), 3, "seed", "a hexadecimal number"},
      {"leading zero", with_line(form, 3, "05489"), 3, "seed", "a leading zero"},
      {"seed of 2^32", with_line(form, 3, "4294967296"), 3, "seed", "a number above 4294967295"},
      {"very long number", with_line(form, 3, std::string(100000, '9')), 3, "seed",
       "a number above 4294967295"},
      {"blank after the seed", with_line(form, 3, "5489 "), 3, "seed", "extra data on its line"},
      {"garbage on the seed's line", with_line(form, 3, "5489 x"), 3, "seed", "extra data on its line"},
      {"letter after the seed", with_line(form, 3, "5489x"), 3, "seed", "garbage after the number"},
      {"empty seed line", with_line(form, 3, ""), 3, "seed", "missing: the line ends here"},
      {"blank before the seed", with_line(form, 3, " 5489"), 3, "seed", "a blank where a number belongs"},
      {"negative word", with_line(form, 4, "0 1 2 3 4 5 6 -7"), 4, "vector_n[7]", "a negative number"},
      {"word of 2^32", with_line(form, 5, "8 9 10 11 12 13 14 4294967296"), 5, "vector_n[15]",
       "a number above 4294967295"},
      {"short line", with_line(form, 4, "0 1 2 3 4 5 6"), 4, "vector_n[6]",
       "the line ends early: more words belong on it"},
      {"long line", with_line(form, 4, "0 1 2 3 4 5 6 7 8"), 4, "vector_n[7]", "extra data on its line"},
      {"two blanks", with_line(form, 4, "0 1 2 3 4 5 6  7"), 4, "vector_n[7]",
       "a blank where a number belongs"},
      {"tab", with_line(form, 4, "0\t1 2 3 4 5 6 7"), 4, "vector_n[0]", "garbage after the number"},
      {"word 625", with_line(form, 82, "4294967295 0"), 82, "vector_n[624]", "extra data on its line"},
      {"key length misspelt", with_line(form, 83, "nul"), 83, "key length", "neither a number nor null"},
      {"null and more", with_line(form, 83, "null 9"), 83, "key length", "extra data on its line"},
      {"negative key length", with_line(form, 83, "-9"), 83, "key length", "a negative number"},
      {"key length of 2^32", with_line(form, 83, "4294967296"), 83, "key length",
       "a number above 4294967295"},
      {"key length one too many", with_line(form, 83, "10"), 85, "keys[8]",
       "the line ends early: more words belong on it"},
      {"key length one too few", with_line(form, 83, "8"), 85, "end of form", "extra data after the form",
       false},
      {"key length without words", to_keys + "4000000000\n1 2 3 4 5 6 7 8\n", 85, "keys[8]",
       "missing: the input ends here (the key length is 4000000000)"},
      {"no final line feed", form.substr(0, form.size() - 1), 85, "keys[8]",
       "the input ends before the line feed"},
      {"blank line after the form", form + "\n", 86, "end of form", "extra data after the form", false},
      {"two forms", form + form, 86, "end of form", "extra data after the form", false},
  };
}

TEST(state_io_test, bad_input_is_refused_with_its_line_field_and_reason) {
  for (const bad_input& bad : bad_inputs()) {
    SCOPED_TRACE(bad.name);
    const std::optional<tessalvorin::format_error> refused = expect_failure<tessalvorin::format_error>(
        [&bad] { (void)loaded(bad.text); },
        "tessalvorin::load line " + std::to_string(bad.line) + ", " + bad.field + ": " + bad.why);
    // The optional is empty when the expected failure did not come; that is already recorded, and
    // there is nothing to inspect.
    if (refused) {
      EXPECT_EQ(refused->line(), bad.line);
      EXPECT_EQ(refused->field(), bad.field);
      EXPECT_EQ(refused->why(), bad.why);
    }

    // The same text through operator>>, which must set failbit instead of throwing and leave the
    // target as it was, even when the error lies in the last line.
    std::istringstream in(bad.text);
    generator target(expected::key);
    const generator before = target;
    in >> target;
    if (bad.refused_by_extraction) {
      EXPECT_TRUE(in.fail());
      EXPECT_EQ(target, before);
    } else {
      // Extraction reads the first form and leaves what follows.
      EXPECT_FALSE(in.fail());
      // The generator read is not always the documented one: with the key length 8 it has eight
      // keys. So it is saved again and the input must start with that text. save ends lines with a
      // line feed alone, hence the second comparison for input with carriage returns.
      const std::string form = saved(target);
      EXPECT_TRUE(bad.text.starts_with(form) || bad.text.starts_with(with_crlf(form)));
    }
  }
}

TEST(state_io_test, truncated_form_is_refused_at_every_length) {
  std::string null_keys_form = first_lines(documented_form(), 82) + "null\n";
  for (const std::string& form : {documented_form(), null_keys_form, with_crlf(documented_form())}) {
    // Runs to one character short of the full size: even a form that lacks only its last line feed
    // is refused, so a file cut off in writing is not taken for a whole one.
    for (std::size_t length = 0; length < form.size(); ++length) {
      const std::string cut = form.substr(0, length);
      EXPECT_THROW((void)loaded(cut), tessalvorin::format_error) << length;
      std::istringstream in(cut);
      generator target(expected::key);
      in >> target;
      EXPECT_TRUE(in.fail() && in.eof()) << length;
      ASSERT_EQ(target, generator(expected::key)) << length;
    }
  }
}

// `message` is what follows "tessalvorin::load " in the exception's text.
struct cut_form {
  std::string text;
  std::string message;
};

TEST(state_io_test, truncated_form_names_the_field_where_it_ends) {
  const std::string& form = documented_form();
  const auto lines = [&form](std::size_t count) { return first_lines(form, count); };
  const cut_form cuts[] = {
      {"tessalvorin-gen", "line 1, format line: not a tessalvorin-generator form"},
      {"tessalvorin-generator 1", "line 1, version: the input ends before the line feed"},
      {lines(1), "line 2, condition: missing: the input ends here"},
      {lines(2), "line 3, seed: missing: the input ends here"},
      {lines(3), "line 4, vector_n[0]: missing: the input ends here"},
      {lines(3) + "0", "line 4, vector_n[0]: the input ends before the blank"},
      {lines(3) + "0 ", "line 4, vector_n[1]: missing: the input ends here"},
      {lines(4), "line 5, vector_n[8]: missing: the input ends here"},
      {lines(81) + "4294967295", "line 82, vector_n[624]: the input ends before the line feed"},
      {lines(82), "line 83, key length: missing: the input ends here"},
      {lines(82) + "nu", "line 83, key length: neither a number nor null"},
      {lines(82) + "null", "line 83, key length: the input ends before the line feed"},
      {lines(83), "line 84, keys[0]: missing: the input ends here (the key length is 9)"},
      {lines(83) + "291", "line 84, keys[0]: the input ends before the blank"},
      {lines(83) + "291 ", "line 84, keys[1]: missing: the input ends here (the key length is 9)"},
      {lines(84), "line 85, keys[8]: missing: the input ends here (the key length is 9)"},
  };
  for (const auto& [text, message] : cuts) {
    // The init-capture gives the lambda an ordinary reference; before C++20 a structured binding
    // could not be captured by name.
    expect_failure<tessalvorin::format_error>([&text = text] { (void)loaded(text); },
                                              "tessalvorin::load " + message);
  }
}

TEST(state_io_test, claimed_key_length_is_never_allocated_before_its_words_arrive) {
  // The form claims 4294967295 keys, about 16 GiB at four bytes each, but only nine follow. Memory
  // must grow with the words that arrive, or a few bytes of bad input could exhaust it.
  const std::string text = first_lines(documented_form(), 82) + "4294967295\n1 2 3 4 5 6 7 8\n9";
  // Resets the record so that building the text is not counted. The limit of 64 KiB leaves room
  // for the stream's copy of the text and for the few words read.
  largest_allocation::forget();
  EXPECT_THROW((void)loaded(text), tessalvorin::format_error);
  EXPECT_LT(largest_allocation::size(), std::size_t{1} << 16);

  std::istringstream in(text);
  generator target;
  // Called after the stream and the target exist, so only the extraction is measured.
  largest_allocation::forget();
  EXPECT_FALSE(in >> target);
  EXPECT_LT(largest_allocation::size(), std::size_t{1} << 16);
}

}  // namespace
