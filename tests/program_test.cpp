// SPDX-License-Identifier: MIT
// The real executable, run as a user runs it.

#include "expected.hpp"
#include "sanitizers.hpp"
#include "temporary_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace {

// The program built with AddressSanitizer reserves more address space than any
// limit that would exhaust its heap.
constexpr bool address_space_limits_are_refused = sanitizers::address_sanitized;

enum class standard_output { file, full_device, closed };

struct outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// How the program is run: where its standard output goes, its arguments, and
// the most address space it may map (none: no limit).
struct setting {
  standard_output where = standard_output::file;
  std::vector<std::string> arguments;
  std::optional<rlim_t> address_space;
};

// Status 127 is the loader's when it cannot map the program, and this test's when
// the program cannot be started.
constexpr int not_started = 127;

// Runs the program as `how` says, its standard output and error into files of
// their own, removed once read.
outcome run(const setting& how) {
  const temporary_file out_file("program.out");
  const temporary_file err_file("program.err");
  const std::string& out_path = out_file.path();
  const std::string& err_path = err_file.path();

  std::string program = TESSALVORIN_PROGRAM;
  std::vector<std::string> arguments = how.arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("cannot start " + program);
  }
  if (child == 0) {
    // Only calls that are safe after fork, up to exec.
    const int out = how.where == standard_output::file
                        ? ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                        : ::open("/dev/full", O_WRONLY);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
        (how.where == standard_output::closed ? ::close(STDOUT_FILENO) : ::dup2(out, STDOUT_FILENO)) < 0) {
      ::_exit(not_started);
    }
    ::close(out);
    ::close(err);
    if (how.address_space) {
      const rlimit limit{*how.address_space, *how.address_space};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        ::_exit(not_started);
      }
    }
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(not_started);
  }
  int wait_status = 0;
  if (::waitpid(child, &wait_status, 0) != child) {
    throw std::runtime_error("cannot wait for " + program);
  }
  outcome result;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (how.where == standard_output::file) {
    result.out = read_file(out_path);
  }
  result.err = read_file(err_path);
  return result;
}

outcome run(standard_output where, std::vector<std::string> arguments = {}) {
  return run(setting{where, std::move(arguments), std::nullopt});
}

TEST(program_test, prints_the_report_and_nothing_else) {
  const outcome run_result = run(standard_output::file);
  EXPECT_EQ(run_result.status, 0);
  EXPECT_EQ(run_result.out, expected::report);
  EXPECT_EQ(run_result.err, "");
}

TEST(program_test, ignores_its_arguments) {
  const outcome run_result = run(standard_output::file, {"--help", "-v", "20"});
  EXPECT_EQ(run_result.status, 0);
  EXPECT_EQ(run_result.out, expected::report);
  EXPECT_EQ(run_result.err, "");
}

TEST(program_test, a_full_device_is_a_failure) {
  const outcome run_result = run(standard_output::full_device);
  EXPECT_EQ(run_result.status, 1);
  EXPECT_EQ(run_result.err, "\nraised DEVICE_ERROR : standard output: No space left on device\n");
}

TEST(program_test, a_closed_standard_output_is_a_failure) {
  const outcome run_result = run(standard_output::closed);
  EXPECT_EQ(run_result.status, 1);
  EXPECT_EQ(run_result.err, "\nraised DEVICE_ERROR : standard output: Bad file descriptor\n");
}

// The least address space in which the loader can map the program (to a page):
// the program then starts with none left for its heap.
rlim_t least_address_space_to_start() {
  const auto page = static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  rlim_t too_small = 0;                     // in pages
  rlim_t enough = rlim_t{1} << 30U >> 12U;  // 1 GiB: starts
  if (run(setting{standard_output::file, {}, enough * page}).status == not_started) {
    throw std::runtime_error("the program does not start even in 1 GiB of address space");
  }
  while (enough - too_small > 1) {
    const rlim_t middle = too_small + (enough - too_small) / 2;
    (run(setting{standard_output::file, {}, middle * page}).status == not_started ? too_small : enough) =
        middle;
  }
  return enough * page;
}

TEST(program_test, a_heap_exhausted_from_the_start_is_reported) {
  if (address_space_limits_are_refused) {
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
  }
  const outcome run_result = run(setting{standard_output::file, {}, least_address_space_to_start()});
  EXPECT_EQ(run_result.status, 1);
  EXPECT_EQ(run_result.out, "");
  EXPECT_EQ(run_result.err, "\nraised STORAGE_ERROR : heap exhausted\n");
}

}  // namespace
