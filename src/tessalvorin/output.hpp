// SPDX-License-Identifier: MIT
#pragma once

// Where the program's text goes. The report is written a whole line per call,
// so that nothing waits in a buffer between lines and a line is never split by
// anything but a failing device.

#include <tessalvorin/failure.hpp>

#include <string>
#include <string_view>
#include <system_error>

namespace tessalvorin::driver {

/// A device that refused a write. `what()` is the device's name, ": " and the
/// system's reason for the error number, e.g. "standard output: No space left on
/// device". Like every failure here, it is raised without the heap.
class device_error : public failure {
 public:
  /// `code` holds the error number (errno) the device gave.
  device_error(std::string_view device, std::error_code code) noexcept;

  [[nodiscard]] std::error_code code() const noexcept { return code_; }

  /// The name under which this failure is reported.
  static constexpr std::string_view full_name = "DEVICE_ERROR";

 private:
  std::error_code code_;
};

/// A sink for text, written out at once.
class output {
 public:
  output() = default;
  output(const output&) = delete;
  output& operator=(const output&) = delete;
  output(output&&) = delete;
  output& operator=(output&&) = delete;
  virtual ~output() = default;

  /// Writes all of `text` before returning. Throws device_error if the device
  /// refuses; part of `text` may then have been written.
  virtual void write(std::string_view text) = 0;

  /// Writes all of `text` as `write` does, but tells a refusal by returning
  /// false instead of throwing. For reports made when anything may have failed:
  /// this default catches what `write` throws; fd_output's own allocates nothing.
  virtual bool try_write(std::string_view text) noexcept {
    try {
      write(text);
      return true;
    } catch (...) {
      return false;
    }
  }

  /// Ends the last line with a line feed if a failed write left it incomplete.
  /// Best effort: never throws.
  virtual void end_incomplete_line() noexcept = 0;
};

/// An unbuffered POSIX file descriptor, e.g. standard output. Not owned: never closed.
class fd_output final : public output {
 public:
  /// `device` names the descriptor in failure messages.
  fd_output(int fd, std::string_view device) noexcept : fd_(fd), device_(device) {}

  /// One write call for all of `text` when the device takes it whole.
  void write(std::string_view text) override;
  bool try_write(std::string_view text) noexcept override;
  void end_incomplete_line() noexcept override;

 private:
  /// Writes all of `text`; returns 0, or the error number of the write that
  /// failed (EIO when the device accepted nothing), as it was at that moment.
  int write_all(std::string_view text) noexcept;

  int fd_;
  std::string_view device_;
  bool at_line_start_ = true;
};

/// Text kept in memory, for tests and benchmarks. Never fails but for std::bad_alloc.
class memory_output final : public output {
 public:
  void write(std::string_view text) override { text_.append(text); }
  bool try_write(std::string_view text) noexcept override;
  void end_incomplete_line() noexcept override;

  [[nodiscard]] const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;
};

}  // namespace tessalvorin::driver
