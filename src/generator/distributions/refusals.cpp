// SPDX-License-Identifier: MIT
#include "distributions/refusals.hpp"

#include <array>
#include <cstddef>

namespace tessalvorin::detail {
namespace {

// A parameter's name as the pieces of a refusal: "weights", "[", "3", "]", or
// "mean" and three empty pieces.
class name_pieces {
 public:
  // Makes the index's text even for a name without one, where index() hides it. Keeps a reference
  // to `name`, which must therefore outlive this object.
  explicit name_pieces(const parameter_name& name) noexcept
      : name_(name), index_(static_cast<std::uint64_t>(name.index())) {}
  [[nodiscard]] std::string_view name() const noexcept { return name_.name(); }
  [[nodiscard]] std::string_view open() const noexcept { return name_.indexed() ? "[" : ""; }
  [[nodiscard]] std::string_view index() const noexcept { return name_.indexed() ? index_.view() : ""; }
  [[nodiscard]] std::string_view close() const noexcept { return name_.indexed() ? "]" : ""; }

 private:
  const parameter_name& name_;
  number_text index_;
};

// "<place>: <name> <value>" and the words of the condition.
[[noreturn]] void refuse_value(std::string_view place, const parameter_name& name, std::string_view value,
                               std::string_view condition, std::string_view more = {},
                               std::string_view rest = {}, std::string_view last = {}) {
  // A named local, since it holds the number whose text n.index() hands out: it has to last until
  // the throw expression has built the error.
  const name_pieces n(name);
  throw constraint_error(check::range, place,
                         {n.name(), n.open(), n.index(), n.close(), " ", value, condition, more, rest, last});
}

// "<place>: <name> <value> <relation> " and the words of `limit` (at most three).
[[noreturn]] void refuse_beyond(std::string_view place, const parameter_name& name, const number_text& value,
                                std::string_view relation, std::initializer_list<std::string_view> limit) {
  // Places not filled stay empty views, which add nothing to the text: a limit of one word leaves
  // words[1] and words[2] empty.
  std::array<std::string_view, 3> words{};
  std::size_t taken = 0;
  for (const std::string_view word : limit) {
    words[taken++] = word;
    // Stops before a fourth word would be written past the array; words after the third are
    // dropped.
    if (taken == 3) {
      break;
    }
  }
  refuse_value(place, name, value, relation, words[0], words[1], words[2]);
}

}  // namespace

void refuse_not_finite(std::string_view place, const parameter_name& name, double value) {
  // The temporary number_text lives to the end of this full expression, and the call leaves only
  // by throwing, so its text lasts while the message is made.
  refuse_value(place, name, number_text(value), not_a_number(value) ? " is not a number" : " is not finite");
}

void refuse_not_positive(std::string_view place, const parameter_name& name, double value) {
  // Comes first because require_positive sends every value it refuses here after a single test of
  // the bits: NaN leaves as "is not a number", while -1 goes on to "is not positive".
  require_finite(place, name, value);
  refuse_not_positive(place, name, number_text(value));
}

void refuse_not_positive(std::string_view place, const parameter_name& name, const number_text& value) {
  refuse_value(place, name, value, " is not positive");
}

void refuse_negative(std::string_view place, const parameter_name& name, const number_text& value) {
  refuse_value(place, name, value, " is negative");
}

void refuse_not_above(std::string_view place, const parameter_name& name, double value,
                      const parameter_name& other, double other_value) {
  // Either parameter may be an element, so each gets its own pieces, as in "bounds[2] 1 is not
  // above bounds[1] 3".
  const name_pieces n(name);
  const name_pieces o(other);
  throw constraint_error(check::range, place,
                         {n.name(), n.open(), n.index(), n.close(), " ", number_text(value), " is not above ",
                          o.name(), o.open(), o.index(), o.close(), " ", number_text(other_value)});
}

void refuse_not_probability(std::string_view place, double p, zero_probability zero) {
  // NaN and both infinities leave here. After that `zero` only picks the interval named, and p is
  // not compared with it: 1.5 with zero_probability::allowed ends in "is not in [0, 1]".
  require_finite(place, "p", p);
  refuse_value(place, "p", number_text(p),
               zero == zero_probability::allowed ? " is not in [0, 1]" : " is not in (0, 1]");
}

void refuse_above(std::string_view place, const parameter_name& name, const number_text& value,
                  std::initializer_list<std::string_view> limit) {
  // The caller has already made the comparison; a limit of {"n"} for k 5 reads "k 5 is above n".
  refuse_beyond(place, name, value, " is above ", limit);
}

void refuse_below(std::string_view place, const parameter_name& name, const number_text& value,
                  std::initializer_list<std::string_view> limit) {
  refuse_beyond(place, name, value, " is below ", limit);
}

void refuse_not_below(std::string_view place, const parameter_name& name, const number_text& value,
                      std::initializer_list<std::string_view> limit) {
  refuse_beyond(place, name, value, " is not below ", limit);
}

void refuse_empty(std::string_view place, std::string_view name) {
  throw constraint_error(check::range, place, {name, " are empty"});
}

void refuse_all_zero(std::string_view place, std::string_view name) {
  throw constraint_error(check::range, place, {name, " are all zero"});
}

void refuse_infinite_gamma(std::string_view place, std::string_view shape_name, double shape,
                           std::string_view scale_name, double scale) {
  // The bound is only told here, not tested. The max counts a shape below 1 as 1: shape 0.5 allows
  // a scale up to 2^1014, shape 4 up to 2^1012.
  throw constraint_error(
      check::range, place,
      {shape_name, " ", number_text(shape), " and ", scale_name, " ", number_text(scale),
       " can give an infinite value: max(", shape_name, ", 1) ", scale_name, " must not exceed 2^1014"});
}

void refuse_mostly_infinite_float_gamma(std::string_view place, std::string_view shape_name, double shape,
                                        std::string_view scale_name, double scale) {
  // Names the same product as refuse_infinite_gamma, held to the range of float instead.
  throw constraint_error(check::range, place,
                         {shape_name, " ", number_text(shape), " and ", scale_name, " ", number_text(scale),
                          " give infinite floats more often than not: max(", shape_name, ", 1) ", scale_name,
                          " must not exceed the largest float"});
}

void refuse_condition(std::string_view place, std::initializer_list<std::string_view> why) {
  // The words are joined as they stand, so `why` must bring its own spaces.
  throw constraint_error(check::range, place, why);
}

}  // namespace tessalvorin::detail
