// SPDX-License-Identifier: MIT
#pragma once

// The last-chance handler: a failure that nothing else handled ends the program
// with a report on the error stream and exit status 1. The report is made
// without the heap, so that it is made also when the heap is what ran out.

#include "output.hpp"
#include "report.hpp"

#include <cstddef>
#include <string_view>
#include <utility>

namespace tessalvorin::driver {

/// How a failure is reported: its full name in upper case and its message.
/// The views point into constants or into the failure object itself.
struct failure_name {
  std::string_view name;
  std::string_view message;
};

/// The most bytes of a report line, its line feed included.
inline constexpr std::size_t report_line_capacity = failure::message_capacity + 64;

/// The name of a failure the runtime could not even raise, as when the heap is
/// exhausted from the start.
inline constexpr failure_name storage_failure{"STORAGE_ERROR", "heap exhausted"};

/// Names the failure being handled (call it inside a handler): STORAGE_ERROR
/// ("heap exhausted") for std::bad_alloc, CONSTRAINT_ERROR, DEVICE_ERROR,
/// TESSALVORIN.PROBLEME, and PROGRAM_ERROR for anything else, or when no failure
/// is being handled. Allocates nothing: it re-raises the failure in place to
/// learn its type. The views last as long as the failure is handled.
[[nodiscard]] failure_name name_current_failure() noexcept;

/// Ends an incomplete line on `out`, then writes to `err` an empty line and
/// "raised NAME : message" (or "raised NAME" when there is no message), one
/// `try_write` call per line, so that reports from many programs sharing one
/// error stream do not tear. A message too long for the line's fixed buffer is
/// cut at a character. Returns exit_failure. Never throws; allocates nothing
/// (but what `out` and `err` may allocate: fd_output allocates nothing).
int report_failure(output& out, output& err, const failure_name& failure) noexcept;

/// `report_failure` of `name_current_failure()`.
int report_current_failure(output& out, output& err) noexcept;

/// Runs `body` and returns its exit status; a failure escaping it is reported by
/// `report_current_failure`.
template <typename Body>
int run_with_last_chance_handler(output& out, output& err, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return report_current_failure(out, err);
  }
}

/// Makes std::terminate end the program as the last-chance handler does, then
/// exit at once with exit_failure. The runtime terminates a program that no
/// handler can help: when it cannot allocate the failure it has to raise, as
/// when the heap is exhausted from the start, there is no failure to name and
/// the report is `storage_failure`; otherwise the failure being handled is
/// named. A terminate during the report (or any second one) exits at once with
/// exit_failure. `out` and `err` must last until the program ends.
void report_on_terminate(output& out, output& err) noexcept;

}  // namespace tessalvorin::driver
