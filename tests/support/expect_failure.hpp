// SPDX-License-Identifier: MIT
#pragma once

// One check for every failure a test expects: the call raises exactly E, whose
// what() is exactly the message.

#include <tessalvorin/failure.hpp>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>

/// Runs `call` and records a test failure, at the caller's line, unless it
/// raises a failure of type E itself (not a type derived from it) with
/// `what()` equal to `message`. Returns what was raised, if it was an E, for
/// further checks.
template <typename E, typename Call>
std::optional<E> expect_failure(Call&& call, std::string_view message, const char* file = __builtin_FILE(),
                                int line = __builtin_LINE()) {
  try {
    std::forward<Call>(call)();
  } catch (const E& e) {
    if (typeid(e) != typeid(E)) {
      ADD_FAILURE_AT(file, line) << "raised " << typeid(e).name() << ", not " << typeid(E).name();
    }
    if (std::string_view(e.what()) != message) {
      ADD_FAILURE_AT(file, line) << "what() is \"" << e.what() << "\", not \"" << message << '"';
    }
    return e;
  } catch (const std::exception& e) {
    ADD_FAILURE_AT(file, line) << "raised " << typeid(e).name() << " (\"" << e.what() << "\"), not "
                               << typeid(E).name();
    return std::nullopt;
  } catch (...) {
    ADD_FAILURE_AT(file, line) << "raised something other than " << typeid(E).name();
    return std::nullopt;
  }
  ADD_FAILURE_AT(file, line) << "no failure: " << typeid(E).name() << " \"" << message << "\" expected";
  return std::nullopt;
}

/// As `expect_failure<tessalvorin::constraint_error>`, and the failure names
/// the check `failed`.
template <typename Call>
void expect_check_failure(Call&& call, tessalvorin::check failed, std::string_view message,
                          const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const std::optional<tessalvorin::constraint_error> raised =
      expect_failure<tessalvorin::constraint_error>(std::forward<Call>(call), message, file, line);
  if (raised && raised->failed_check() != failed) {
    ADD_FAILURE_AT(file, line) << "the failed check is " << static_cast<int>(raised->failed_check())
                               << ", not " << static_cast<int>(failed);
  }
}
