// SPDX-License-Identifier: MIT
#pragma once

// The failures the generator raises. Each one says where it was raised and why,
// so that the program's last-chance handler can report it without knowing the
// code that raised it. Each carries its message inside itself: raising one needs
// no heap, so a failure raised while the heap is exhausted is still itself.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <string_view>

namespace tessalvorin {

/// The base of the failures raised here (and by the program): a std::exception
/// whose `what()` text is kept in the object. Constructing, copying and reading
/// one allocate nothing and never throw. A text longer than `message_capacity`
/// bytes is cut to at most that many, never inside a UTF-8 character.
class TESSALVORIN_API failure : public std::exception {
 public:
  /// The most bytes of text a failure keeps.
  static constexpr std::size_t message_capacity = 255;

  /// The text, terminated by a null character. Defined in the library, so
  /// that the class's virtual table is too.
  [[nodiscard]] const char* what() const noexcept override;

 protected:
  /// The text is `pieces`, one after the other.
  explicit failure(std::initializer_list<std::string_view> pieces) noexcept;
  /// The text is `first`, then `rest`, one after the other.
  failure(std::initializer_list<std::string_view> first,
          std::initializer_list<std::string_view> rest) noexcept;

 private:
  std::array<char, message_capacity + 1> text_{};
};

/// The longest start of `text` of at most `most` bytes that does not end
/// inside a UTF-8 character: how a failure's text is cut.
[[nodiscard]] TESSALVORIN_API std::string_view whole_characters(std::string_view text,
                                                                std::size_t most) noexcept;

/// Drawing from a generator that was never seeded. The generator is left exactly
/// as it was. Its full name, as reports show it, is "TESSALVORIN.PROBLEME".
class TESSALVORIN_API PROBLEME : public failure {
 public:
  /// `place` names the operation that refused to draw; `what()` is `place` and
  /// " draw from a never-seeded generator".
  explicit PROBLEME(std::string_view place) noexcept;
  PROBLEME(const PROBLEME&) noexcept = default;
  PROBLEME& operator=(const PROBLEME&) noexcept = default;
  /// Defined in the library, so that the class's virtual table is too.
  ~PROBLEME() override;

  /// The name under which this failure is reported.
  static constexpr std::string_view full_name = "TESSALVORIN.PROBLEME";
};

/// A number as a failure's text shows it, made without the heap or the locale:
/// the shortest decimal that reads back to the same value ("1e+20", "-0.5",
/// "5e-324"), "inf", "-inf" or "nan" for a double; the decimal digits for an
/// integer.
class TESSALVORIN_API number_text {
 public:
  explicit number_text(double value) noexcept;
  explicit number_text(std::int64_t value) noexcept;
  explicit number_text(std::uint64_t value) noexcept;
  [[nodiscard]] std::string_view view() const noexcept { return {text_.data(), size_}; }
  operator std::string_view() const noexcept { return view(); }  // NOLINT(google-explicit-constructor)

 private:
  std::array<char, 32> text_{};
  std::size_t size_ = 0;
};

/// The run-time check that failed.
enum class check { index, overflow, range };

/// The words that say why a check failed: "index check failed", and so on.
[[nodiscard]] TESSALVORIN_API std::string_view reason(check failed) noexcept;

/// An index that left its array, a counter that overflowed or a value out of its
/// range. `what()` is the place, a blank and the reason, e.g.
/// "tessalvorin::init_by_keys index check failed", or, where the refusal says
/// which parameter and why, the place, ": " and that account, e.g.
/// "tessalvorin::poisson: mean 1e+20 is above the largest mean, 2^44".
class TESSALVORIN_API constraint_error : public failure {
 public:
  constraint_error(check failed, std::string_view place) noexcept;
  /// `what()` is `place`, ": " and `why`, one piece after the other.
  constraint_error(check failed, std::string_view place,
                   std::initializer_list<std::string_view> why) noexcept;
  constraint_error(const constraint_error&) noexcept = default;
  constraint_error& operator=(const constraint_error&) noexcept = default;
  /// Defined in the library, so that the class's virtual table is too.
  ~constraint_error() override;

  [[nodiscard]] check failed_check() const noexcept { return failed_; }

  /// The name under which this failure is reported.
  static constexpr std::string_view full_name = "CONSTRAINT_ERROR";

 private:
  check failed_;
};

namespace detail {
// A refusal made in the public headers' inline code: thrown, or, in a caller
// built without exceptions, written out and the program ended. Each has an
// inline namespace of its own, so that callers built both ways can be linked
// into one program.
#if TESSALVORIN_EXCEPTIONS
inline namespace with_exceptions {
/// Throws `refusal`.
template <class Failure>
[[noreturn]] void raise(const Failure& refusal) {
  throw refusal;
}
}  // namespace with_exceptions
#else
inline namespace without_exceptions {
/// Writes `refusal.what()` and a newline to standard error and ends the
/// program with std::abort, as the standard library ends a program built
/// without exceptions on its own failures.
template <class Failure>
[[noreturn]] void raise(const Failure& refusal) noexcept {
  std::fputs(refusal.what(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}
}  // namespace without_exceptions
#endif
}  // namespace detail

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
