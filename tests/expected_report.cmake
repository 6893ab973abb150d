# SPDX-License-Identifier: MIT
# The report a normal run prints, byte for byte, is checked in once, as
# tests/data/report.txt, which CI compares the program's output with. The
# suites and the benchmarks' reference program hold it as a constant of
# <expected_report.hpp>, made here from that file (tests/support/expected.hpp),
# in the folder TESSALVORIN_EXPECTED_DIR. Included by the top-level
# CMakeLists.txt, so that the benchmarks have it in a build without tests.

set(TESSALVORIN_EXPECTED_DIR "${PROJECT_BINARY_DIR}/expected")
file(READ "${CMAKE_CURRENT_LIST_DIR}/data/report.txt" tessalvorin_report)
file(
  CONFIGURE
  OUTPUT "${TESSALVORIN_EXPECTED_DIR}/expected_report.hpp"
  CONTENT "#pragma once

// Made by the build from tests/data/report.txt.

#include <string_view>

namespace expected {

/// The report of a normal run, byte for byte.
inline constexpr std::string_view report = R\"report(${tessalvorin_report})report\";

}  // namespace expected
"
  @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/data/report.txt")
