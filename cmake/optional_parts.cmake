# SPDX-License-Identifier: MIT
# The parts of the build that need something the machine may lack (GoogleTest,
# Google Benchmark, pkg-config, git, clang, MPI, libFuzzer) are left out, saying
# so, where it is missing. TESSALVORIN_REQUIRE_ALL turns each such absence into
# a configure error, for CI, which provides everything (.ci/provision): a part
# it cannot build fails the run rather than dropping its tests.
option(TESSALVORIN_REQUIRE_ALL "Fail configuring when an optional part asked for cannot be built" OFF)

# Says, at LEVEL (STATUS or WARNING), that a part is left out and why; with
# TESSALVORIN_REQUIRE_ALL, stops configuring with the same words.
function(tessalvorin_left_out level)
  string(CONCAT text ${ARGN})
  if(TESSALVORIN_REQUIRE_ALL)
    message(FATAL_ERROR "${text} (TESSALVORIN_REQUIRE_ALL is ON: every optional part must be built)")
  endif()
  message(${level} "${text}")
endfunction()
