// SPDX-License-Identifier: MIT
// The consumer program's code, built into a plugin: its main() becomes the
// plugin's one entry point, which the host looks up by name.

#define main consumer_program
#include "../main.cpp"
#undef main

extern "C" __attribute__((visibility("default"))) int tessalvorin_consumer_plugin_run() {
  return consumer_program();
}
