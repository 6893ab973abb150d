// SPDX-License-Identifier: MIT
#pragma once

// The refusals of the distributions' parameters: the one way a distribution
// raises a constraint_error (range), one function for each condition, so that
// a condition reads the same in every function that refuses it. Each names the
// function called, the parameter, its value and the condition it fails, e.g.
// "tessalvorin::normal: stddev -1 is negative"; each is cold and out of line,
// called on the branch that refuses, so that the text is made only there.

#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/generator_words.hpp>

#include "core/state.hpp"
#include "numerics/bits.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tessalvorin::detail {

/// A parameter as a refusal names it: `name`, or `name[index]` for an element.
class parameter_name {
 public:
  parameter_name(std::string_view name) noexcept : name_(name) {}  // NOLINT(google-explicit-constructor)
  parameter_name(const char* name) noexcept : name_(name) {}       // NOLINT(google-explicit-constructor)
  parameter_name(std::string_view array, std::size_t index) noexcept
      : name_(array), index_(index), indexed_(true) {}

  [[nodiscard]] std::string_view name() const noexcept { return name_; }
  [[nodiscard]] bool indexed() const noexcept { return indexed_; }
  [[nodiscard]] std::size_t index() const noexcept { return index_; }

 private:
  std::string_view name_;
  std::size_t index_ = 0;
  bool indexed_ = false;
};

/// Whether 0 is a probability a parameter may take: [0, 1] or (0, 1].
enum class zero_probability { allowed, refused };

/// "<name> <value> is not a number" for NaN, else "... is not finite".
[[noreturn]] TESSALVORIN_COLD void refuse_not_finite(std::string_view place, const parameter_name& name,
                                                     double value);
/// refuse_not_finite where `value` is not finite, else "<name> <value> is not positive".
[[noreturn]] TESSALVORIN_COLD void refuse_not_positive(std::string_view place, const parameter_name& name,
                                                       double value);
/// "<name> <value> is not positive", for a count.
[[noreturn]] TESSALVORIN_COLD void refuse_not_positive(std::string_view place, const parameter_name& name,
                                                       const number_text& value);
/// "<name> <value> is negative".
[[noreturn]] TESSALVORIN_COLD void refuse_negative(std::string_view place, const parameter_name& name,
                                                   const number_text& value);
/// "<name> <value> is not above <other> <other_value>".
[[noreturn]] TESSALVORIN_COLD void refuse_not_above(std::string_view place, const parameter_name& name,
                                                    double value, const parameter_name& other,
                                                    double other_value);
/// refuse_not_finite for NaN, else "p <value> is not in [0, 1]" (or "(0, 1]").
[[noreturn]] TESSALVORIN_COLD void refuse_not_probability(std::string_view place, double p,
                                                          zero_probability zero);
/// "<name> <value> is above " and the words of `limit`.
[[noreturn]] TESSALVORIN_COLD void refuse_above(std::string_view place, const parameter_name& name,
                                                const number_text& value,
                                                std::initializer_list<std::string_view> limit);
/// "<name> <value> is below " and the words of `limit`.
[[noreturn]] TESSALVORIN_COLD void refuse_below(std::string_view place, const parameter_name& name,
                                                const number_text& value,
                                                std::initializer_list<std::string_view> limit);
/// "<name> <value> is not below " and the words of `limit`.
[[noreturn]] TESSALVORIN_COLD void refuse_not_below(std::string_view place, const parameter_name& name,
                                                    const number_text& value,
                                                    std::initializer_list<std::string_view> limit);
/// "<name> are empty".
[[noreturn]] TESSALVORIN_COLD void refuse_empty(std::string_view place, std::string_view name);
/// "<name> are all zero".
[[noreturn]] TESSALVORIN_COLD void refuse_all_zero(std::string_view place, std::string_view name);
/// "<shape_name> <shape> and <scale_name> <scale> can give an infinite value:
/// max(<shape_name>, 1) <scale_name> must not exceed 2^1014".
[[noreturn]] TESSALVORIN_COLD void refuse_infinite_gamma(std::string_view place, std::string_view shape_name,
                                                         double shape, std::string_view scale_name,
                                                         double scale);
/// "<shape_name> <shape> and <scale_name> <scale> give infinite floats more
/// often than not: max(<shape_name>, 1) <scale_name> must not exceed the
/// largest float".
[[noreturn]] TESSALVORIN_COLD void refuse_mostly_infinite_float_gamma(std::string_view place,
                                                                      std::string_view shape_name,
                                                                      double shape,
                                                                      std::string_view scale_name,
                                                                      double scale);
/// A condition only one function refuses: `place`, ": " and the words of `why`.
[[noreturn]] TESSALVORIN_COLD void refuse_condition(std::string_view place,
                                                    std::initializer_list<std::string_view> why);

/// Refuses `value` of parameter `name` where it is NaN or infinite.
inline void require_finite(std::string_view place, const parameter_name& name, double value) {
  if (!finite(value)) [[unlikely]] {
    refuse_not_finite(place, name, value);
  }
}

/// As `require_finite`, and refuses a value that is not above 0.
inline void require_positive(std::string_view place, const parameter_name& name, double value) {
  // Finite and above 0: below +inf by the bits, and neither zero nor negative.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (bits - 1U >= exponent_field - 1U) [[unlikely]] {
    refuse_not_positive(place, name, value);
  }
}

/// Throws as `next_word` would on the first draw, naming `place`: PROBLEME when
/// never seeded, constraint_error (index) when `condition` is negative.
inline void require_drawable(const state_record& state, std::string_view place) {
  if (state.condition < 0 || state.condition == never_seeded) [[unlikely]] {
    check_drawable(state, place);
  }
}
/// As require_drawable for the library's generator; a foreign generator's
/// words are checked as they are drawn.
inline void require_can_draw(const generator& g, std::string_view place) { require_drawable(g.state, place); }
inline void require_can_draw(const word_source& /*words*/, std::string_view /*place*/) noexcept {}

}  // namespace tessalvorin::detail
