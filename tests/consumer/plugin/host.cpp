// SPDX-License-Identifier: MIT
// Loads the plugin at run time, as a host application loads an extension, and
// runs its entry point: it prints what the consumer program prints. The
// plugin exports its entry point only, none of the library it links.

#include <dlfcn.h>

#include <cstdio>

int main() {
  void* plugin = dlopen(CONSUMER_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  if (plugin == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", CONSUMER_PLUGIN, dlerror());
    return 2;
  }
  using entry_point = int (*)();
  auto* run = reinterpret_cast<entry_point>(dlsym(plugin, "tessalvorin_consumer_plugin_run"));
  if (run == nullptr) {
    std::fprintf(stderr, "no entry point in %s: %s\n", CONSUMER_PLUGIN, dlerror());
    return 2;
  }
  if (dlsym(plugin, "_ZN11tessalvorin12init_by_seedERNS_9generatorE") != nullptr) {
    std::fprintf(stderr, "%s exports the library's tessalvorin::init_by_seed\n", CONSUMER_PLUGIN);
    return 3;
  }
  const int status = run();
  std::fflush(stdout);
  dlclose(plugin);
  return status;
}
