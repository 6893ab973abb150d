// SPDX-License-Identifier: MIT
// Writes to a descriptor interrupted by signals: a reader keeps a pipe full,
// so that every write blocks, and before each read it interrupts the blocked
// write with a signal into a handler installed without SA_RESTART (the write
// fails with EINTR, or returns part of the text). The writer blocks until the
// reader reads, so every signal finds it in a write, however loaded the
// machine: the interruptions are as many as the reads, not as a timer's
// signals happen to arrive. The text still arrives whole and exactly once.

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
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using tessalvorin::driver::fd_output;

std::atomic<long> signals_caught{0};
static_assert(std::atomic<long>::is_always_lock_free, "counted in a signal handler");

extern "C" void count_signal(int /*signal*/) { signals_caught.fetch_add(1); }

// SIGUSR1 into `count_signal`, which interrupts system calls rather than
// restarting them; undone on destruction.
class interrupting_handler {
 public:
  interrupting_handler() {
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    if (::sigaction(SIGUSR1, &action, &previous_) != 0) {
      throw std::runtime_error("no handler");
    }
  }
  interrupting_handler(const interrupting_handler&) = delete;
  interrupting_handler& operator=(const interrupting_handler&) = delete;
  interrupting_handler(interrupting_handler&&) = delete;
  interrupting_handler& operator=(interrupting_handler&&) = delete;
  ~interrupting_handler() { ::sigaction(SIGUSR1, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

// Whether the thread `tid` of this process sleeps interruptibly (state S of
// /proc/self/task/TID/stat, after the parenthesised name); taken as so where
// that cannot be read, so that the reader never waits on it for ever.
bool sleeping(long tid) {
  const std::string path = "/proc/self/task/" + std::to_string(tid) + "/stat";
  std::array<char, 512> text{};
  const int fd = ::open(path.c_str(), O_RDONLY);
  const ::ssize_t got = fd < 0 ? -1 : ::read(fd, text.data(), text.size() - 1);
  if (fd >= 0) {
    ::close(fd);
  }
  const std::string_view stat(text.data(), got > 0 ? static_cast<std::size_t>(got) : 0U);
  const std::size_t name_end = stat.rfind(')');
  return name_end == std::string_view::npos || stat.substr(name_end).starts_with(") S");
}

// Runs `write_to(fd)` on the write end of a pipe of one page that starts full,
// while a thread that never takes the signals reads a little at a time. Before
// each read made while `write_to` runs, that thread waits until the writer
// sleeps (it can only be blocked in a write: nothing else it does waits, and
// only a read wakes it), sends it a signal and waits until the handler has
// counted it. Returns what came out after the filler, and the signals caught.
struct interrupted_run {
  std::string text;
  long signals = 0;
};

constexpr std::size_t read_size = 64;

// What every run interrupts at least: all of `text` but what the pipe holds at
// the end, as much as the filler, is read while the write goes on, at most
// read_size bytes a read, each read after a signal.
long least_interruptions(std::string_view text) { return static_cast<long>(text.size() / read_size); }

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

  const interrupting_handler handler;
  const pthread_t writer = ::pthread_self();
  const long writer_tid = ::syscall(SYS_gettid);
  std::atomic<bool> writing{true};
  const long before = signals_caught.load();

  sigset_t interruption;
  sigemptyset(&interruption);
  sigaddset(&interruption, SIGUSR1);
  ::pthread_sigmask(SIG_BLOCK, &interruption, nullptr);  // the reader inherits the block
  std::string received;
  std::thread reader([&] {
    std::array<char, read_size> chunk{};
    ::ssize_t got = 0;
    do {
      while (writing.load() && !sleeping(writer_tid)) {
        ::usleep(20);
      }
      if (writing.load()) {
        const long counted = signals_caught.load();
        ::pthread_kill(writer, SIGUSR1);
        while (signals_caught.load() == counted) {
          ::usleep(20);
        }
      }
      got = ::read(reader_end, chunk.data(), chunk.size());
      if (got > 0) {
        received.append(chunk.data(), static_cast<std::size_t>(got));
      }
    } while (got != 0);
  });
  ::pthread_sigmask(SIG_UNBLOCK, &interruption, nullptr);

  const auto finish = [&] {
    writing.store(false);
    ::close(writer_end);
    reader.join();
    ::close(reader_end);
  };
  try {
    write_to(writer_end);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  interrupted_run run;
  run.signals = signals_caught.load() - before;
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
  EXPECT_GE(run.signals, least_interruptions(expected::report));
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
  EXPECT_GE(run.signals, least_interruptions(text));
}

}  // namespace
