// SPDX-License-Identifier: MIT
// Writes to a descriptor interrupted by signals: a timer fires every 100 us
// into a handler installed without SA_RESTART, while a slow reader keeps the
// pipe full, so that the writes block and are interrupted over and over
// (failing with EINTR, or returning part of the text). The text still arrives
// whole and exactly once.

#include "output.hpp"
#include "report.hpp"

#include "expected.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using tessalvorin::driver::fd_output;

volatile std::sig_atomic_t signals_caught = 0;

extern "C" void count_signal(int /*signal*/) { signals_caught = signals_caught + 1; }

// SIGALRM from a timer every `interval_us` microseconds into `count_signal`,
// which interrupts system calls rather than restarting them; undone on
// destruction.
class signal_storm {
 public:
  explicit signal_storm(long interval_us) {
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    if (::sigaction(SIGALRM, &action, &previous_) != 0) {
      throw std::runtime_error("no handler");
    }
    const itimerval every{{0, interval_us}, {0, interval_us}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
  }
  signal_storm(const signal_storm&) = delete;
  signal_storm& operator=(const signal_storm&) = delete;
  signal_storm(signal_storm&&) = delete;
  signal_storm& operator=(signal_storm&&) = delete;
  ~signal_storm() {
    const itimerval stop{};
    ::setitimer(ITIMER_REAL, &stop, nullptr);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }

 private:
  struct sigaction previous_ {};
};

// Runs `write_to(fd)` on the write end of a pipe of one page that starts full,
// under a signal storm, while a thread that never takes the signals reads a
// little at a time. Returns what came out after the filler, and the signals
// caught meanwhile.
struct interrupted_run {
  std::string text;
  long signals = 0;
};

interrupted_run written_under_signals(const std::function<void(int)>& write_to) {
  std::array<int, 2> ends{};
  if (::pipe(ends.data()) != 0) {
    throw std::runtime_error("no pipe");
  }
  const int reader_end = ends[0];
  const int writer_end = ends[1];
  ::fcntl(writer_end, F_SETPIPE_SZ, 4096);
  // Full before the first write, so that every write waits on the reader.
  ::fcntl(writer_end, F_SETFL, O_NONBLOCK);
  std::size_t filler = 0;
  while (::write(writer_end, "#", 1) == 1) {
    ++filler;
  }
  ::fcntl(writer_end, F_SETFL, 0);

  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  ::pthread_sigmask(SIG_BLOCK, &alarm, nullptr);  // the reader inherits the block
  std::string received;
  std::thread reader([&] {
    std::array<char, 64> chunk{};
    ::ssize_t got = 0;
    while ((got = ::read(reader_end, chunk.data(), chunk.size())) != 0) {
      if (got > 0) {
        received.append(chunk.data(), static_cast<std::size_t>(got));
      }
      ::usleep(200);
    }
  });
  ::pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);

  interrupted_run run;
  {
    const signal_storm storm(100);
    const long before = signals_caught;
    try {
      write_to(writer_end);
    } catch (...) {
      ::close(writer_end);
      reader.join();
      ::close(reader_end);
      throw;
    }
    run.signals = signals_caught - before;
  }
  ::close(writer_end);
  reader.join();
  ::close(reader_end);
  run.text = received.substr(filler);
  if (received.substr(0, filler) != std::string(filler, '#')) {
    run.text = "(the filler came out wrong)";
  }
  return run;
}

TEST(interrupted_write_test, the_report_arrives_exactly_through_interrupted_writes) {
  const interrupted_run run = written_under_signals([](int fd) {
    fd_output out(fd, "a pipe");
    tessalvorin::generator g;
    EXPECT_EQ(tessalvorin::driver::tessalvorin(g, out), tessalvorin::driver::exit_success);
  });
  EXPECT_EQ(run.text, expected::report);
  EXPECT_GT(run.signals, 20) << "too few signals to interrupt the writes";
}

// Writes larger than the pipe, interrupted after part of them.
TEST(interrupted_write_test, a_long_text_arrives_whole_through_partial_writes) {
  std::string text;
  for (int line = 0; text.size() < std::size_t{64} * 1024; ++line) {
    text += "line " + std::to_string(line) + " of a text longer than the pipe holds\n";
  }
  const interrupted_run run = written_under_signals([&text](int fd) {
    fd_output out(fd, "a pipe");
    out.write(text);
  });
  EXPECT_TRUE(run.text == text) << run.text.size() << " bytes of " << text.size();
  EXPECT_GT(run.signals, 20) << "too few signals to interrupt the writes";
}

}  // namespace
