// SPDX-License-Identifier: MIT
// tessalvorin: seeds a Mersenne Twister with a fixed key and reports twenty draws.
// Command-line arguments are ignored.

#include "last_chance.hpp"
#include "output.hpp"
#include "report.hpp"

#include <unistd.h>

int main() {
  using namespace tessalvorin::driver;
  // Static, so that they outlast the run for the terminate handler.
  static fd_output out(STDOUT_FILENO, "standard output");
  static fd_output err(STDERR_FILENO, "standard error");
  report_on_terminate(out, err);
  return run_with_last_chance_handler(out, err, [] {
    tessalvorin::generator g;
    return tessalvorin::driver::tessalvorin(g, out);
  });
}
