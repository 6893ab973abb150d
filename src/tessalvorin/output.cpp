#include "tessalvorin/output.hpp"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace tessalvorin::driver {

namespace {
std::string describe(std::string_view device, std::error_code code) {
  std::string text(device);
  text.append(": ").append(code.message());
  return text;
}
}  // namespace

device_error::device_error(std::string_view device, std::error_code code)
    : std::runtime_error(describe(device, code)), code_(code) {}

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
