// SPDX-License-Identifier: MIT
#include "last_chance.hpp"

#include <tessalvorin/failure.hpp>

#include "exhaustible_heap.hpp"
#include "pipe_ends.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace tessalvorin::driver;

// Text kept in a fixed buffer, so that writing needs no heap.
class fixed_output final : public output {
 public:
  void write(std::string_view text) override {
    // size_ stays at or below 512, so this subtraction cannot wrap, as size_ + text.size() could
    // for a huge text. A text that fills the buffer exactly is accepted; a longer one throws
    // before any of it is copied.
    if (text.size() > buffer_.size() - size_) {
      throw std::length_error("fixed_output is full");
    }
    text.copy(buffer_.data() + size_, text.size());
    size_ += text.size();
  }
  void end_incomplete_line() noexcept override {
    // Being noexcept, this cannot report a full buffer as write does, so a line that ends at the
    // last byte stays without its newline. Empty text gets none either.
    if (size_ > 0 && size_ < buffer_.size() && buffer_[size_ - 1] != '\n') {
      buffer_[size_++] = '\n';
    }
  }
  // The view points into buffer_, so it must not outlive this object, and it does not grow with
  // later writes.
  [[nodiscard]] std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  std::array<char, 512> buffer_{};
  std::size_t size_ = 0;
};

TEST(last_chance_test, failures_are_named) {
  const struct {
    std::exception_ptr failure;
    std::string_view name;
    std::string_view message;
  } cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "STORAGE_ERROR", "heap exhausted"},
      {std::make_exception_ptr(tessalvorin::constraint_error(tessalvorin::check::overflow, "here")),
       "CONSTRAINT_ERROR", "here overflow check failed"},
      {std::make_exception_ptr(
           device_error("standard output", std::error_code(ENOSPC, std::generic_category()))),
       "DEVICE_ERROR", "standard output: No space left on device"},
      {std::make_exception_ptr(tessalvorin::PROBLEME("there")), "TESSALVORIN.PROBLEME",
       "there draw from a never-seeded generator"},
      {std::make_exception_ptr(std::runtime_error("unforeseen")), "PROGRAM_ERROR", "unforeseen"},
      {std::make_exception_ptr(42), "PROGRAM_ERROR", ""},
  };
  for (const auto& [failure, name, message] : cases) {
    failure_name named;
    // name_current_failure takes no argument and reads the exception being handled, so each stored
    // failure is thrown again and named inside the handler.
    try {
      std::rethrow_exception(failure);
    } catch (...) {
      named = name_current_failure();
    }
    EXPECT_EQ(named.name, name);
    EXPECT_EQ(named.message, message);
  }
  // No handler is active here, so there is no current exception; the result must equal that for an
  // exception of unknown type, such as the int 42 above.
  const failure_name nothing_handled = name_current_failure();
  EXPECT_EQ(nothing_handled.name, "PROGRAM_ERROR");
  EXPECT_EQ(nothing_handled.message, "");
}

TEST(last_chance_test, report_ends_the_incomplete_line_then_names_the_failure) {
  fixed_output out;
  fixed_output err;
  // The body only throws, so without the explicit int the lambda's return type would be deduced as
  // void and give no status.
  const int status = run_with_last_chance_handler(out, err, [&out]() -> int {
    out.write("   1 -   0.24");
    throw tessalvorin::constraint_error(tessalvorin::check::index, "tessalvorin::next_word");
  });
  EXPECT_EQ(status, exit_failure);
  EXPECT_EQ(out.text(), "   1 -   0.24\n");
  EXPECT_EQ(err.text(), "\nraised CONSTRAINT_ERROR : tessalvorin::next_word index check failed\n");
}

// Keeps each call it gets as one entry, as a device would receive them.
class recording_output final : public output {
 public:
  void write(std::string_view text) override { calls_.emplace_back(text); }
  // Both ways of writing append to the same list, so the test sees the order and the split of the
  // calls whichever of them the report uses.
  bool try_write(std::string_view text) noexcept override {
    calls_.emplace_back(text);
    return true;
  }
  // Not recorded, so an empty list means that no text was written, not that this was never called.
  void end_incomplete_line() noexcept override {}

  [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

TEST(last_chance_test, report_writes_each_line_in_one_call) {
  recording_output out;
  recording_output err;
  const int status = run_with_last_chance_handler(out, err, []() -> int {
    throw tessalvorin::constraint_error(tessalvorin::check::index, "tessalvorin::next_word");
  });
  EXPECT_EQ(status, exit_failure);
  EXPECT_EQ(out.calls(), std::vector<std::string>{});
  EXPECT_EQ(err.calls(), (std::vector<std::string>{
                             "\n", "raised CONSTRAINT_ERROR : tessalvorin::next_word index check failed\n"}));
}

TEST(last_chance_test, a_message_too_long_for_the_line_is_cut_and_the_line_ended) {
  const std::string_view start = "raised PROGRAM_ERROR : ";
  // The start takes 23 bytes and the closing newline one, so a message of room bytes fills the
  // line exactly.
  const std::size_t room = report_line_capacity - start.size() - 1;
  // One byte over the room loses its last 'm'. In UTF-8 the accented letter takes two bytes, so
  // room - 1 letters and it come to room + 1; cutting at the byte limit would leave half a
  // character, and the whole character is dropped instead.
  const struct {
    std::string message;
    std::string line;
  } cases[] = {
      {std::string(room, 'm'), std::string(start) + std::string(room, 'm') + "\n"},
      {std::string(room + 1, 'm'), std::string(start) + std::string(room, 'm') + "\n"},
      {std::string(room - 1, 'm') + "\u00e9", std::string(start) + std::string(room - 1, 'm') + "\n"},
  };
  for (const auto& each : cases) {
    recording_output out;
    recording_output err;
    (void)run_with_last_chance_handler(out, err,
                                       [&each]() -> int { throw std::runtime_error(each.message); });
    EXPECT_EQ(err.calls(), (std::vector<std::string>{"\n", each.line}));
  }
}

TEST(last_chance_test, a_failure_without_message_is_reported_by_name_alone) {
  fixed_output out;
  fixed_output err;
  out.write("complete\n");
  // Called directly, with no exception thrown. The line on out is already ended and gains no
  // second newline, and an empty message drops the " : " too.
  EXPECT_EQ(report_failure(out, err, {"PROGRAM_ERROR", ""}), exit_failure);
  EXPECT_EQ(out.text(), "complete\n");
  EXPECT_EQ(err.text(), "\nraised PROGRAM_ERROR\n");
}

TEST(last_chance_test, exhausted_heap_is_reported_without_the_heap) {
  const pipe_ends out_pipe;
  const pipe_ends err_pipe;
  fd_output out(out_pipe.writer(), "standard output");
  fd_output err(err_pipe.writer(), "standard error");
  // The pipes and outputs are made before the heap is exhausted, and the heap is restored before
  // the first expectation, because a failing one builds its message on the heap.
  exhaustible_heap::set_exhausted(true);
  const int status = run_with_last_chance_handler(out, err, [&out] {
    tessalvorin::generator g;
    return tessalvorin::driver::tessalvorin(g, out);
  });
  const int refused = exhaustible_heap::refused_allocations();
  exhaustible_heap::set_exhausted(false);
  EXPECT_EQ(status, exit_failure);
  EXPECT_EQ(refused, 1);            // the key vector's; the report asks for nothing
  EXPECT_EQ(out_pipe.drain(), "");  // the key vector is allocated before anything is written
  EXPECT_EQ(err_pipe.drain(), "\nraised STORAGE_ERROR : heap exhausted\n");
}

TEST(last_chance_test, refused_streams_cost_no_allocation) {
  // -1 is never an open descriptor, so both streams refuse what they are given; the run must then
  // fail although the lambda returns exit_success.
  fd_output out(-1, "standard output");
  fd_output err(-1, "standard error");
  exhaustible_heap::set_exhausted(true);
  const int status = run_with_last_chance_handler(out, err, [&out]() -> int {
    out.write("   1 -   0.24");
    return exit_success;
  });
  const int refused = exhaustible_heap::refused_allocations();
  exhaustible_heap::set_exhausted(false);
  EXPECT_EQ(status, exit_failure);
  EXPECT_EQ(refused, 0);
}

// How a child process meets std::terminate.
enum class terminated { without_a_failure, while_handling_a_failure, while_reporting };

// Refuses nothing, but terminates the program when asked to write.
class terminating_output final : public output {
 public:
  void write(std::string_view /*text*/) override { std::terminate(); }
  bool try_write(std::string_view /*text*/) noexcept override { std::terminate(); }
  void end_incomplete_line() noexcept override {}
};

// In a child process: installs the terminate handler on `out_fd` and standard
// error, leaves a line incomplete, then meets std::terminate as `how` says.
[[noreturn]] void terminate_child(int out_fd, terminated how) {
  fd_output out(out_fd, "standard output");
  fd_output err(STDERR_FILENO, "standard error");
  terminating_output refusing;
  // The two streams are of unrelated classes, so the conditional needs the cast to find a common
  // type; as a reference to the base it copies neither.
  report_on_terminate(out, how == terminated::while_reporting ? static_cast<output&>(refusing) : err);
  out.write("   1 -   0.24");
  if (how == terminated::while_handling_a_failure) {
    try {
      throw tessalvorin::constraint_error(tessalvorin::check::index, "tessalvorin::next_word");
    } catch (...) {
      // Called inside the handler, so that the constraint_error is still the current exception
      // when the terminate handler looks for it.
      std::terminate();
    }
  }
  // Reached with no exception in flight, both for without_a_failure and for while_reporting, which
  // differ only in the error stream installed above.
  std::terminate();
}

TEST(last_chance_test, terminate_reports_and_ends_with_status_1) {
#ifdef _WIN32
  GTEST_SKIP() << "a death test on Windows runs in a new process, which cannot write into this one's pipe";
#endif
  const struct {
    terminated how;
    std::string_view err;
  } cases[] = {
      // What the runtime does when it cannot allocate the failure it has to raise.
      {terminated::without_a_failure, "^\nraised STORAGE_ERROR : heap exhausted\n$"},
      {terminated::while_handling_a_failure,
       "^\nraised CONSTRAINT_ERROR : tessalvorin::next_word index check failed\n$"},
      // A terminate during the report ends the program at once, without a loop.
      {terminated::while_reporting, "^$"},
  };
  // Each case has its own pipe, so text left by one child cannot be taken for another's.
  for (const auto& [how, err] : cases) {
    const pipe_ends out_pipe;
    // The statement runs in a child process, whose standard error is matched against the pattern;
    // the anchors make it cover the whole text, so "^$" demands silence.
    EXPECT_EXIT(terminate_child(out_pipe.writer(), how), ::testing::ExitedWithCode(exit_failure),
                std::string(err));
    // Holds for while_reporting too: the incomplete line is ended before the error stream is first
    // written to.
    EXPECT_EQ(out_pipe.drain(), "   1 -   0.24\n");
  }
}

TEST(last_chance_test, a_run_without_failure_keeps_its_status) {
  fixed_output out;
  fixed_output err;
  EXPECT_EQ(run_with_last_chance_handler(out, err, [] { return exit_success; }), exit_success);
  // A failing status that is returned, not thrown, is passed on without a report, so err stays
  // empty.
  EXPECT_EQ(run_with_last_chance_handler(out, err, [] { return exit_failure; }), exit_failure);
  EXPECT_EQ(err.text(), "");
}

TEST(last_chance_test, a_failing_error_stream_still_gives_the_status) {
  fixed_output out;
  fixed_output err;
  // 510 of the 512 bytes leave two: enough for the report's lone newline but not for its line,
  // which write would refuse with length_error. That must not escape report_failure.
  err.write(std::string(510, 'x'));  // no room for the report
  EXPECT_EQ(report_failure(out, err, storage_failure), exit_failure);
}

}  // namespace
