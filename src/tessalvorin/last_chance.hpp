#pragma once

// The last-chance handler: a failure that nothing else handled ends the program
// with a report on the error stream and exit status 1.

#include "tessalvorin/output.hpp"
#include "tessalvorin/report.hpp"

#include <exception>
#include <string_view>
#include <utility>

namespace tessalvorin::driver {

/// How a failure is reported: its full name in upper case and its message.
/// The views point into constants or into the failure object itself.
struct failure_name {
  std::string_view name;
  std::string_view message;
};

/// Names `failure`: STORAGE_ERROR ("heap exhausted") for std::bad_alloc,
/// CONSTRAINT_ERROR, DEVICE_ERROR, TESSALVORIN.PROBLEME, and PROGRAM_ERROR for
/// anything else. Allocates nothing.
[[nodiscard]] failure_name name_failure(const std::exception_ptr& failure) noexcept;

/// Ends an incomplete line on `out`, then writes an empty line and
/// "raised NAME : message" (or "raised NAME" when there is no message) to `err`.
/// Returns exit_failure. Best effort and allocation-free: never throws.
int report_failure(output& out, output& err, const std::exception_ptr& failure) noexcept;

/// Runs `body` and returns its exit status; a failure escaping it is reported by
/// `report_failure`.
template <typename Body>
int run_with_last_chance_handler(output& out, output& err, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return report_failure(out, err, std::current_exception());
  }
}

}  // namespace tessalvorin::driver
