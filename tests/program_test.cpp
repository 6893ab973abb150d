// The real executable, run as a user runs it.

#include "expected.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace {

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

// Runs the program with `arguments`, its standard error into a file.
outcome run(standard_output where, std::vector<std::string> arguments = {}) {
  const std::string base =
      ::testing::TempDir() + "tessalvorin-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string out_path = base + ".out";
  const std::string err_path = base + ".err";

  posix_spawn_file_actions_t actions{};
  posix_spawn_file_actions_init(&actions);
  switch (where) {
    case standard_output::file:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case standard_output::full_device:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case standard_output::closed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);

  std::string program = TESSALVORIN_PROGRAM;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int wait_status = 0;
  if (waitpid(child, &wait_status, 0) != child) {
    throw std::runtime_error("cannot wait for " + program);
  }
  outcome result;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (where == standard_output::file) {
    result.out = read_file(out_path);
  }
  result.err = read_file(err_path);
  return result;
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

}  // namespace
