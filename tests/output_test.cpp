// SPDX-License-Identifier: MIT
#include "output.hpp"

#include "exhaustible_heap.hpp"
#include "expect_failure.hpp"
#include "pipe_ends.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include <fcntl.h>
#include <unistd.h>

namespace {

using tessalvorin::driver::device_error;
using tessalvorin::driver::fd_output;

TEST(output_test, descriptor_receives_whole_lines_and_ends_an_incomplete_one) {
  const pipe_ends pipe;
  fd_output out(pipe.writer(), "a pipe");
  out.write("complete line\n");
  EXPECT_TRUE(out.try_write("tried line\n"));
  out.end_incomplete_line();  // nothing to end
  out.write("incomplete");
  out.end_incomplete_line();
  out.end_incomplete_line();  // already ended
  EXPECT_EQ(pipe.drain(), "complete line\ntried line\nincomplete\n");
}

TEST(output_test, a_refused_write_names_the_device_and_the_reason) {
  fd_output out(-1, "standard output");
  EXPECT_FALSE(out.try_write("line\n"));
  const auto refused =
      expect_failure<device_error>([&out] { out.write("line\n"); }, "standard output: Bad file descriptor");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code().value(), EBADF);
}

TEST(output_test, a_refused_write_is_raised_whole_without_the_heap) {
  static_assert(std::is_nothrow_copy_constructible_v<device_error>);
  const exhaustible_heap::raised got = exhaustible_heap::raise_with_the_heap_exhausted<device_error>([] {
    fd_output refused(-1, "standard output");
    refused.write("line\n");
  });
  EXPECT_EQ(got.kind, device_error::full_name);
  EXPECT_EQ(std::string_view(got.message.data()), "standard output: Bad file descriptor");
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

#ifndef _WIN32
// In a child process: exhausts the heap, then writes to `fd`, which refuses.
// Writes what the failure says to standard error and exits with 0 when its
// error code is `reason`.
[[noreturn]] void write_refused_with_the_heap_exhausted(int fd, int reason) {
  exhaustible_heap::exhaust_address_space();
  fd_output out(fd, "standard output");
  try {
    out.write("line\n");
  } catch (const device_error& e) {
    const std::string_view what = e.what();
    [[maybe_unused]] const ::ssize_t written = ::write(STDERR_FILENO, what.data(), what.size());
    std::_Exit(e.code().value() == reason ? 0 : 2);
  }
  std::_Exit(3);
}
#endif

TEST(output_test, a_refused_write_keeps_its_reason_when_the_heap_is_exhausted) {
  if (!exhaustible_heap::address_space_limit_missing.empty()) {
    GTEST_SKIP() << exhaustible_heap::address_space_limit_missing;
  }
#ifndef _WIN32
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  // Raising the failure takes memory from the runtime's reserve after malloc
  // has failed, and set errno, while the failure was being made.
  EXPECT_EXIT(write_refused_with_the_heap_exhausted(full, ENOSPC), ::testing::ExitedWithCode(0),
              "^standard output: No space left on device$");
  ::close(full);
#endif
}

}  // namespace
