// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the 64-bit engine's loader and extraction. Every
// input is either refused with a format_error, or it is exactly the form that
// saving the loaded engine writes (or that form with every line feed made a
// carriage return and a line feed), and that form loads into an engine of the
// same state. Extraction agrees: it refuses alike and leaves its target as it
// was, or reads a form that begins the input, or, where the input starts with
// a digit, the standard's text, whose rewriting reads back to the same state.
// Anything else aborts.

#include <tessalvorin/mt19937_64.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using tessalvorin::mt19937_64;

void require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "load_mt19937_64_fuzz: property broken: %s\n", property);
    std::abort();
  }
}

std::string saved(const mt19937_64& e) {
  std::ostringstream out;
  tessalvorin::save(e, out);
  return out.str();
}

std::string with_crlf(const std::string& form) {
  std::string crlf;
  for (const char c : form) {
    if (c == '\n') {
      crlf.push_back('\r');
    }
    crlf.push_back(c);
  }
  return crlf;
}

bool loads(const std::string& text, mt19937_64& e) {
  std::istringstream in(text);
  try {
    e = tessalvorin::load_mt19937_64(in);
    return true;
  } catch (const tessalvorin::format_error& error) {
    require(!error.field().empty() && !error.why().empty() && error.line() >= 1,
            "a refusal names its line, field and reason");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  mt19937_64 e;
  const bool loaded = loads(input, e);
  if (loaded) {
    const std::string form = saved(e);
    require(form == input || with_crlf(form) == input, "a loaded form is the one saving writes");
    mt19937_64 again(1);
    require(loads(form, again), "a saved form loads");
    require(again.state() == e.state(), "a saved form loads into the same state");
  }

  std::istringstream in(input);
  mt19937_64 target(5489U);
  in >> std::noskipws >> target;
  if (in.fail()) {
    require(!loaded, "extraction reads what load reads");
    require(target.state() == mt19937_64(5489U).state(), "a refused extraction leaves the target unchanged");
  } else if (!input.empty() && input.front() >= '0' && input.front() <= '9') {
    require(!loaded, "the standard's text is not a saved form");
    std::ostringstream text;
    tessalvorin::write_standard_text(text, target);
    std::istringstream back(text.str());
    mt19937_64 reread(1);
    require(
        static_cast<bool>(tessalvorin::read_standard_text(back, reread)) && reread.state() == target.state(),
        "the standard's text reads back to the same state");
  } else {
    const std::string form = saved(target);
    require(std::string_view(input).starts_with(form) || std::string_view(input).starts_with(with_crlf(form)),
            "extraction reads a form that begins the input");
    require(!loaded || target.state() == e.state(), "extraction and load agree");
  }
  return 0;
}
