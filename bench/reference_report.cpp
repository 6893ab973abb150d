// SPDX-License-Identifier: MIT
// The least a run can cost: the report's 22 lines written in one call, from a
// C++ program linked like tessalvorin. Nothing is computed.

#include "expected.hpp"

#include <unistd.h>

int main() {
  const auto written = ::write(STDOUT_FILENO, expected::report.data(), expected::report.size());
  return written == static_cast<::ssize_t>(expected::report.size()) ? 0 : 1;
}
