// SPDX-License-Identifier: MIT
#pragma once

// A pipe for tests that write to a real descriptor and read back what came out.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// Both ends of a pipe, closed when done.
class pipe_ends {
 public:
  pipe_ends() {
    if (::pipe(ends_.data()) != 0) {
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
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
    std::string text;
    std::array<char, 256> chunk{};
    ::ssize_t got = 0;
    while ((got = ::read(ends_[0], chunk.data(), chunk.size())) > 0) {
      text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  std::array<int, 2> ends_{};
};
