#include "tessalvorin/last_chance.hpp"

#include <tessalvorin/failure.hpp>

#include "exhaustible_heap.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

using namespace tessalvorin::driver;

// Text kept in a fixed buffer, so that writing needs no heap.
class fixed_output final : public output {
 public:
  void write(std::string_view text) override {
    if (text.size() > buffer_.size() - size_) {
      throw std::length_error("fixed_output is full");
    }
    text.copy(buffer_.data() + size_, text.size());
    size_ += text.size();
  }
  void end_incomplete_line() noexcept override {
    if (size_ > 0 && size_ < buffer_.size() && buffer_[size_ - 1] != '\n') {
      buffer_[size_++] = '\n';
    }
  }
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
      {std::exception_ptr(), "PROGRAM_ERROR", ""},
  };
  for (const auto& [failure, name, message] : cases) {
    const failure_name named = name_failure(failure);
    EXPECT_EQ(named.name, name);
    EXPECT_EQ(named.message, message);
  }
}

TEST(last_chance_test, report_ends_the_incomplete_line_then_names_the_failure) {
  fixed_output out;
  fixed_output err;
  const int status = run_with_last_chance_handler(out, err, [&out]() -> int {
    out.write("   1 -   0.24");
    throw tessalvorin::constraint_error(tessalvorin::check::index, "tessalvorin::next_word");
  });
  EXPECT_EQ(status, exit_failure);
  EXPECT_EQ(out.text(), "   1 -   0.24\n");
  EXPECT_EQ(err.text(), "\nraised CONSTRAINT_ERROR : tessalvorin::next_word index check failed\n");
}

TEST(last_chance_test, a_failure_without_message_is_reported_by_name_alone) {
  fixed_output out;
  fixed_output err;
  out.write("complete\n");
  EXPECT_EQ(report_failure(out, err, std::make_exception_ptr(42)), exit_failure);
  EXPECT_EQ(out.text(), "complete\n");
  EXPECT_EQ(err.text(), "\nraised PROGRAM_ERROR\n");
}

TEST(last_chance_test, exhausted_heap_is_reported_without_the_heap) {
  fixed_output out;
  fixed_output err;
  exhaustible_heap::set_exhausted(true);
  const int status = run_with_last_chance_handler(out, err, [&out] {
    tessalvorin::generator g;
    return tessalvorin::driver::tessalvorin(g, out);
  });
  exhaustible_heap::set_exhausted(false);
  EXPECT_EQ(status, exit_failure);
  EXPECT_EQ(out.text(), "");  // the key vector is allocated before anything is written
  EXPECT_EQ(err.text(), "\nraised STORAGE_ERROR : heap exhausted\n");
}

TEST(last_chance_test, a_run_without_failure_keeps_its_status) {
  fixed_output out;
  fixed_output err;
  EXPECT_EQ(run_with_last_chance_handler(out, err, [] { return exit_success; }), exit_success);
  EXPECT_EQ(run_with_last_chance_handler(out, err, [] { return exit_failure; }), exit_failure);
  EXPECT_EQ(err.text(), "");
}

TEST(last_chance_test, a_failing_error_stream_still_gives_the_status) {
  fixed_output out;
  fixed_output err;
  err.write(std::string(510, 'x'));  // no room for the report
  EXPECT_EQ(report_failure(out, err, std::make_exception_ptr(std::bad_alloc())), exit_failure);
}

}  // namespace
