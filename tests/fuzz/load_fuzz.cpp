// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the loader. Every input is either refused with a
// format_error, or it is exactly the form that saving the loaded generator
// writes (or that form with every line feed made a carriage return and a line
// feed), and that form loads into an equal generator. Extraction agrees: it
// refuses alike, or reads a form that begins the input. An engine's extraction
// reads the same forms, and the standard's text where the input begins with a
// digit: refused, leaving the engine unchanged, or its text written again
// reads back equal. Anything else aborts.

#include <tessalvorin/engine.hpp>
#include <tessalvorin/state_io.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

void require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "load_fuzz: property broken: %s\n", property);
    std::abort();
  }
}

std::string saved(const tessalvorin::generator& g) {
  std::ostringstream out;
  tessalvorin::save(g, out);
  return out.str();
}

// The form as a stream in text mode on Windows writes it.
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

bool loads(const std::string& text, tessalvorin::generator& g) {
  std::istringstream in(text);
  try {
    g = tessalvorin::load(in);
    return true;
  } catch (const tessalvorin::format_error& e) {
    require(!e.field().empty() && !e.why().empty() && e.line() >= 1,
            "a refusal names its line, field and reason");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  tessalvorin::generator g;
  const bool loaded = loads(input, g);
  if (loaded) {
    const std::string form = saved(g);
    require(form == input || with_crlf(form) == input, "a loaded form is the one saving writes");
    tessalvorin::generator again;
    require(loads(form, again), "a saved form loads");
    require(again == g, "a saved form loads into an equal generator");
    require(saved(again) == form, "saving the reloaded generator writes the same form");
  }

  std::istringstream in(input);
  tessalvorin::generator target(5489U);
  in >> std::noskipws >> target;
  if (in.fail()) {
    require(!loaded, "extraction reads what load reads");
    require(target == tessalvorin::generator(5489U), "a refused extraction leaves the target unchanged");
  } else {
    const std::string form = saved(target);
    require(std::string_view(input).starts_with(form) || std::string_view(input).starts_with(with_crlf(form)),
            "extraction reads a form that begins the input");
    require(!loaded || target == g, "extraction and load agree");
  }

  std::istringstream for_engine(input);
  tessalvorin::mt19937 e(5489U);
  for_engine >> std::noskipws >> e;
  const bool standard_text = !input.empty() && input[0] >= '0' && input[0] <= '9';
  if (for_engine.fail()) {
    require(standard_text || in.fail() || target.state.condition == tessalvorin::never_seeded,
            "an engine reads every seeded form a generator reads");
    require(e.base() == tessalvorin::generator(5489U), "a refused engine extraction leaves it unchanged");
  } else if (standard_text) {
    std::stringstream text;
    tessalvorin::write_standard_text(text, e);
    tessalvorin::mt19937 again(5489U);
    require(static_cast<bool>(text >> again) && again.base() == e.base(),
            "the standard text an engine reads, written again, reads back equal");
  } else {
    require(!in.fail() && e.base() == target, "an engine reads the forms a generator reads");
  }
  return 0;
}
