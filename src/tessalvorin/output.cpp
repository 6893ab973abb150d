// SPDX-License-Identifier: MIT
#include "output.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <span>

#include <unistd.h>

namespace tessalvorin::driver {

namespace {
// The system's text for an error number, without the heap: strerror_r, the
// GNU one, which returns the text, or the POSIX one, which fills the buffer;
// on Windows strerror_s, which fills the buffer as POSIX's does.
auto system_text(int error_number, std::span<char> buffer) noexcept {
#ifdef _WIN32
  return ::strerror_s(buffer.data(), buffer.size(), error_number);
#else
  return ::strerror_r(error_number, buffer.data(), buffer.size());
#endif
}
[[maybe_unused]] const char* reason_text(const char* gnu_text, const char* /*buffer*/) noexcept {
  return gnu_text;
}
[[maybe_unused]] const char* reason_text(int posix_result, const char* buffer) noexcept {
  return posix_result == 0 ? buffer : "Unknown error";
}

// The system's text for `error_number`, perhaps kept in `buffer`, a temporary
// that lasts as long as the expression that asks.
std::string_view system_reason(int error_number,
                               std::array<char, failure::message_capacity + 1>&& buffer) noexcept {
  return reason_text(system_text(error_number, buffer), buffer.data());
}

// One write call of as much of `text` as the system takes at once: Windows'
// write counts in unsigned int, and returns int.
auto write_some(int fd, std::string_view text) noexcept {
#ifdef _WIN32
  return ::write(fd, text.data(), static_cast<unsigned int>(std::min<std::size_t>(text.size(), INT_MAX)));
#else
  return ::write(fd, text.data(), text.size());
#endif
}
}  // namespace

device_error::device_error(std::string_view device, std::error_code code) noexcept
    : failure({device, ": ", system_reason(code.value(), {})}), code_(code) {}

int fd_output::write_all(std::string_view text) noexcept {
  while (!text.empty()) {
    const auto written = write_some(fd_, text);
    if (written < 0) {
      // Kept at once: anything before the failure is raised (even its allocation) may change errno.
      const int error = errno;
      if (error == EINTR) {
        continue;
      }
      return error;
    }
    if (written == 0) {
      return EIO;  // a write of nothing to a device that accepted nothing is as much a failure
    }
    const auto count = static_cast<std::size_t>(written);
    at_line_start_ = text[count - 1] == '\n';
    text.remove_prefix(count);
  }
  return 0;
}

void fd_output::write(std::string_view text) {
  if (const int error = write_all(text); error != 0) {
    throw device_error(device_, std::error_code(error, std::generic_category()));
  }
}

bool fd_output::try_write(std::string_view text) noexcept { return write_all(text) == 0; }

void fd_output::end_incomplete_line() noexcept {
  if (!at_line_start_) {
    at_line_start_ = write_all("\n") == 0;  // retried when a signal interrupts it, as every write
  }
}

bool memory_output::try_write(std::string_view text) noexcept {
  try {
    text_.append(text);
    return true;
  } catch (...) {
    return false;  // refused as a full device would
  }
}

void memory_output::end_incomplete_line() noexcept {
  if (!text_.empty() && text_.back() != '\n') {
    try {
      text_.push_back('\n');
    } catch (...) {
      // Best effort, as on a real device.
    }
  }
}

}  // namespace tessalvorin::driver
