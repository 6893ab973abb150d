// SPDX-License-Identifier: MIT
#pragma once

// Files in the temporary directory with names no other test, and no other run
// of the same suite, uses at the same time.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>

#include <unistd.h>

/// A name of its own in the temporary directory (the process's id and a count
/// make it unique), for a file removed when the object goes.
class temporary_file {
 public:
  explicit temporary_file(std::string_view stem)
      : path_(::testing::TempDir() + "tessalvorin-" + std::string(stem) + "-" + std::to_string(::getpid()) +
              "-" + std::to_string(next_number())) {}
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;
  temporary_file(temporary_file&&) = delete;
  temporary_file& operator=(temporary_file&&) = delete;
  ~temporary_file() { (void)std::remove(path_.c_str()); }

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  static unsigned long next_number() {
    static std::atomic<unsigned long> count{0};
    return count++;
  }

  std::string path_;
};
