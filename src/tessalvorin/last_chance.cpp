// SPDX-License-Identifier: MIT
#include "last_chance.hpp"

#include <tessalvorin/failure.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>

namespace tessalvorin::driver {

namespace {

constexpr std::string_view unforeseen = "PROGRAM_ERROR";

// A report line composed on the stack. A piece that does not fit is cut at a
// character, and the line always keeps room for its line feed.
class report_line {
 public:
  void append(std::string_view piece) noexcept {
    const std::string_view kept = whole_characters(piece, text_.size() - 1 - length_);
    length_ += kept.copy(text_.data() + length_, kept.size());
  }

  [[nodiscard]] std::string_view ended() noexcept {
    text_[length_] = '\n';
    return {text_.data(), length_ + 1};
  }

 private:
  // "raised ", a name, " : " and a failure's whole message fit with room to spare.
  std::array<char, report_line_capacity> text_{};
  std::size_t length_ = 0;
};

}  // namespace

failure_name name_current_failure() noexcept {
  if (!std::current_exception()) {
    return {unforeseen, {}};
  }
  // `throw;` raises the handled failure again, the same object: unlike
  // std::rethrow_exception, it allocates nothing.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return storage_failure;
  } catch (const constraint_error& e) {
    return {constraint_error::full_name, e.what()};
  } catch (const device_error& e) {
    return {device_error::full_name, e.what()};
  } catch (const PROBLEME& e) {
    return {PROBLEME::full_name, e.what()};
  } catch (const std::exception& e) {
    return {unforeseen, e.what()};
  } catch (...) {
    return {unforeseen, {}};
  }
}

int report_failure(output& out, output& err, const failure_name& failure) noexcept {
  out.end_incomplete_line();
  report_line line;
  line.append("raised ");
  line.append(failure.name);
  if (!failure.message.empty()) {
    line.append(" : ");
    line.append(failure.message);
  }
  // A refused error stream leaves nothing more to do: the exit status still tells.
  if (err.try_write("\n")) {
    (void)err.try_write(line.ended());
  }
  return exit_failure;
}

int report_current_failure(output& out, output& err) noexcept {
  return report_failure(out, err, name_current_failure());
}

namespace {

std::atomic<output*> terminate_out{nullptr};
std::atomic<output*> terminate_err{nullptr};
std::atomic_flag terminating = ATOMIC_FLAG_INIT;

[[noreturn]] void report_and_exit() noexcept {
  if (terminating.test_and_set()) {
    std::_Exit(exit_failure);  // a terminate while reporting: no second report
  }
  output* const out = terminate_out.load();
  output* const err = terminate_err.load();
  if (out != nullptr && err != nullptr) {
    (void)report_failure(*out, *err, std::current_exception() ? name_current_failure() : storage_failure);
  }
  std::_Exit(exit_failure);
}

}  // namespace

void report_on_terminate(output& out, output& err) noexcept {
  terminate_out.store(&out);
  terminate_err.store(&err);
  std::set_terminate(report_and_exit);
}

}  // namespace tessalvorin::driver
