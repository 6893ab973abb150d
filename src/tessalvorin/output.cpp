#include "tessalvorin/output.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace tessalvorin::driver {

namespace {
// strerror_r is either the GNU one, which returns the text, or the POSIX one,
// which fills the buffer; both need no heap.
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
  return reason_text(::strerror_r(error_number, buffer.data(), buffer.size()), buffer.data());
}
}  // namespace

device_error::device_error(std::string_view device, std::error_code code) noexcept
    : failure({device, ": ", system_reason(code.value(), {})}), code_(code) {}

void fd_output::write(std::string_view text) {
  while (!text.empty()) {
    const ::ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write of nothing to a device that accepted nothing is as much a failure.
      throw device_error(device_, std::error_code(written < 0 ? errno : EIO, std::generic_category()));
    }
    const auto count = static_cast<std::size_t>(written);
    at_line_start_ = text[count - 1] == '\n';
    text.remove_prefix(count);
  }
}

void fd_output::end_incomplete_line() noexcept {
  if (!at_line_start_) {
    at_line_start_ = ::write(fd_, "\n", 1) == 1;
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
