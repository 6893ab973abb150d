// SPDX-License-Identifier: MIT
// A caller built with -fno-exceptions (by no_exceptions_caller.cmake), with
// every public header included: a refusal ends it by std::abort, its message
// on standard error. "inline" refuses in a header's inline code
// (uniform_below of 0), "compiled" in the library (normal of a negative
// standard deviation).

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/portable.hpp>

#include <string_view>

// Built without exceptions: a refusal aborts.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  tessalvorin::generator g(1);
  const std::string_view refusal = argc == 2 ? argv[1] : "";
  if (refusal == "inline") {
    return static_cast<int>(tessalvorin::uniform_below(g, 0));
  }
  if (refusal == "compiled") {
    return tessalvorin::normal(g, 0.0, -1.0) < 0.0 ? 1 : 0;
  }
  return 2;
}
