#include "tessalvorin/output.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

using tessalvorin::driver::device_error;
using tessalvorin::driver::fd_output;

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

TEST(output_test, descriptor_receives_whole_lines_and_ends_an_incomplete_one) {
  const pipe_ends pipe;
  fd_output out(pipe.writer(), "a pipe");
  out.write("complete line\n");
  out.end_incomplete_line();  // nothing to end
  out.write("incomplete");
  out.end_incomplete_line();
  out.end_incomplete_line();  // already ended
  EXPECT_EQ(pipe.drain(), "complete line\nincomplete\n");
}

TEST(output_test, a_refused_write_names_the_device_and_the_reason) {
  fd_output out(-1, "standard output");
  try {
    out.write("line\n");
    FAIL() << "no failure";
  } catch (const device_error& e) {
    EXPECT_EQ(e.code().value(), EBADF);
    EXPECT_STREQ(e.what(), "standard output: Bad file descriptor");
  }
}

TEST(output_test, memory_ends_an_incomplete_line_only) {
  tessalvorin::driver::memory_output out;
  out.end_incomplete_line();
  EXPECT_EQ(out.text(), "");
  out.write("value");
  out.end_incomplete_line();
  out.end_incomplete_line();
  EXPECT_EQ(out.text(), "value\n");
}

}  // namespace
