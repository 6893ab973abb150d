// SPDX-License-Identifier: MIT
#pragma once

// A pipe for tests that write to a real descriptor and read back what came out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// Both ends of a pipe, closed when done.
class pipe_ends {
 public:
  pipe_ends() {
    if (open(ends_) != 0) {
      throw std::runtime_error("no pipe");
    }
  }
  pipe_ends(const pipe_ends&) = delete;
  pipe_ends& operator=(const pipe_ends&) = delete;
  pipe_ends(pipe_ends&&) = delete;
  pipe_ends& operator=(pipe_ends&&) = delete;
  ~pipe_ends() {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }

  [[nodiscard]] int writer() const { return ends_[1]; }

  // What has been written so far; the writer must not block the reader.
  [[nodiscard]] std::string drain() const {
    std::string text;
    std::array<char, 256> chunk{};
    std::size_t waiting = 0;
    while ((waiting = readable()) > 0) {
      const auto got =
          ::read(ends_[0], chunk.data(), static_cast<unsigned int>(std::min(waiting, chunk.size())));
      if (got <= 0) {
        break;
      }
      text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
#ifdef _WIN32
  static int open(std::array<int, 2>& ends) { return ::_pipe(ends.data(), 65536, _O_BINARY); }
  // The bytes waiting in the pipe.
  [[nodiscard]] std::size_t readable() const {
    DWORD waiting = 0;
    const auto handle =
        reinterpret_cast<HANDLE>(::_get_osfhandle(ends_[0]));  // NOLINT(performance-no-int-to-ptr)
    return ::PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) != 0 ? waiting : 0;
  }
#else
  static int open(std::array<int, 2>& ends) {
    const int status = ::pipe(ends.data());
    if (status == 0) {
      ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    }
    return status;
  }
  // As much as a read may take: a read of the non-blocking end stops at what waits.
  [[nodiscard]] static std::size_t readable() { return 256; }
#endif

  std::array<int, 2> ends_{};
};
