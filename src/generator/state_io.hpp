// SPDX-License-Identifier: MIT
#pragma once

// Saving a whole generator as text and restoring it, on any platform:
//
//   std::ofstream checkpoint("run.state");
//   tessalvorin::save(g, checkpoint);                 // state, seed and key vector
//   ...
//   std::ifstream saved("run.state");
//   tessalvorin::generator g = tessalvorin::load(saved);  // continues the same sequence
//
// The form is versioned plain text of fixed layout (docs/saved-form.md, "Saving and
// restoring"): the same bytes whatever the stream's flags, locale or platform.
// The loader accepts exactly the forms `save` writes, and those forms with every
// line ended by a carriage return and a line feed (as a stream in text mode on
// Windows writes them), and refuses anything else with a `format_error` that
// names the line, the field and the reason.
// An engine saves as its generator (`save(e, out)`, and `engine(load(in))`
// restores it); its `<<` and `>>` are in engine.hpp.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessalvorin {

/// The first line of every saved form names the format and its version.
inline constexpr std::string_view form_name = "tessalvorin-generator";

/// The version of the form that `save` writes and `load` reads.
inline constexpr std::uint32_t form_version = 1;

/// Input that is not a saved generator form. `what()` is the place, the line,
/// the field and the reason, e.g.
/// "tessalvorin::load line 2, condition: a negative number".
class TESSALVORIN_API format_error : public std::runtime_error {
 public:
  format_error(std::string_view place, std::uint64_t line, std::string field, std::string why);

  /// The line of the input, counted from 1, on which the fault lies.
  [[nodiscard]] std::uint64_t line() const noexcept { return line_; }
  /// The field that is wrong: "format line", "version", "condition", "seed",
  /// "vector_n[17]", "vector_n" for the state as a whole, "key length", "keys[3]",
  /// or "end of form" for data after it.
  [[nodiscard]] const std::string& field() const noexcept { return field_; }
  /// Why the field is wrong, e.g. "a number above 4294967295".
  [[nodiscard]] const std::string& why() const noexcept { return why_; }

 private:
  std::uint64_t line_;
  std::string field_;
  std::string why_;
};

/// Writes the whole of `g` to `out` in one write, as the saved form of version
/// `form_version`, and flushes `out`; the stream's flags, width, fill and locale
/// play no part and are left as they were. Every form it writes loads into a generator equal to `g`.
/// Throws constraint_error (index) when `g.state.condition` is negative (then
/// nothing is written), constraint_error (range) for a key vector of more than
/// 2^32 - 1 words, std::ios_base::failure when `out` refuses the write, and
/// std::bad_alloc.
TESSALVORIN_API void save(const generator& g, std::ostream& out);

/// Reads one saved form from `in`, which must end with it, and returns the
/// generator it describes: a form `save` writes, its lines all ended by line
/// feeds, or all by carriage returns and line feeds (the first line's end
/// decides). Reads through the stream buffer, so the stream's
/// flags and locale play no part; the stream's state flags are left as they
/// were, also when it refuses a stream that has any of them set (eofbit from
/// an earlier read too) as one that cannot be read. Memory grows with the
/// words that arrive, never with a length the input merely claims. Throws
/// format_error at the first fault (an empty or unreadable stream, a wrong
/// format line or version, a field that is missing, not a plain decimal number
/// or out of its range, a misplaced blank or line end, a line end other than
/// the first line's, a negative
/// `condition`, a degenerate state (`is_degenerate`) unless never seeded,
/// reported on the first line of `vector_n` as field "vector_n", data after
/// the form), std::bad_alloc, and whatever the stream buffer throws.
[[nodiscard]] TESSALVORIN_API generator load(std::istream& in);

/// `save(e.base(), out)`.
inline void save(const engine& e, std::ostream& out) { save(e.base(), out); }

/// As `save`, with the stream conventions of an engine: no flush, and a refused
/// write sets the stream's badbit rather than throwing. Throws constraint_error as `save`.
TESSALVORIN_API std::ostream& operator<<(std::ostream& out, const generator& g);

/// Reads one saved form, as `load` does, but stops after its final line feed,
/// so that several forms may follow one another in a stream; leading white
/// space is skipped when the stream's `skipws` flag is set. On a fault (any
/// that `load` refuses, a degenerate state too) sets failbit (and eofbit if
/// the input ended) and leaves `g` unchanged. Throws std::bad_alloc, and
/// whatever the stream buffer throws.
TESSALVORIN_API std::istream& operator>>(std::istream& in, generator& g);

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
