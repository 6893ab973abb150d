// SPDX-License-Identifier: MIT
#pragma once

// Setting and removing a variable of the process's environment, on POSIX
// systems and on Windows, whose C library names these calls otherwise. Not
// safe while another thread reads the environment: call them before any.

#include <cstdlib>

namespace tessalvorin::testing {

/// Sets `name` to `value`; true when the system took it. On Windows an empty
/// value removes the variable, which the library reads as the same.
inline bool set_environment(const char* name, const char* value) {
#ifdef _WIN32
  return ::_putenv_s(name, value) == 0;
#else
  return ::setenv(name, value, 1) == 0;  // NOLINT(concurrency-mt-unsafe): see above
#endif
}

/// Removes `name`; true when the system took it.
inline bool unset_environment(const char* name) {
#ifdef _WIN32
  return ::_putenv_s(name, "") == 0;
#else
  return ::unsetenv(name) == 0;          // NOLINT(concurrency-mt-unsafe): see above
#endif
}

}  // namespace tessalvorin::testing
