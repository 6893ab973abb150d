// SPDX-License-Identifier: MIT
#pragma once

// A suite that ctest runs once per path (NAME.test/PATH, with an environment
// variable naming the path) holds that path to the rest only where the library
// takes it. Where it takes another, on a processor without the named path's
// instructions, every test of the run is skipped, so that no other path's
// results pass under this one's name. ctest reports those tests as skipped:
// tests/CMakeLists.txt matches `skip_reason` in their output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace path_suite {

/// The words every such skip prints (tests/CMakeLists.txt's path_skipped).
inline constexpr std::string_view skip_reason = "names a path this processor cannot take";

/// Skips the whole run when `variable` names a path other than the one
/// `taken()` says the library takes; runs it when the variable is unset or empty.
class named_path_taken : public testing::Environment {
 public:
  named_path_taken(const char* variable, std::string_view (*taken)()) : variable_(variable), taken_(taken) {}

  void SetUp() override {
    const char* named =
        std::getenv(variable_);  // NOLINT(concurrency-mt-unsafe): before any test starts a thread
    if (named == nullptr || *named == '\0') {
      return;
    }
    const std::string_view taken = taken_();
    if (taken != named) {
      GTEST_SKIP() << variable_ << '=' << named << ' ' << skip_reason << ": the library takes the " << taken
                   << " path here";
    }
  }

 private:
  const char* variable_;
  std::string_view (*taken_)();
};

/// Registers the skip for this test program; call once, from a namespace-scope
/// initialiser, before the tests run.
inline testing::Environment* skip_unless_taken(const char* variable, std::string_view (*taken)()) {
  return testing::AddGlobalTestEnvironment(new named_path_taken(variable, taken));  // owned by GoogleTest
}

}  // namespace path_suite
