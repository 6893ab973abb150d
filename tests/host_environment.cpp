// SPDX-License-Identifier: MIT
// A plain program (no -ffast-math) that loads the shared library named by its
// argument: exits 0 when the floating-point control register (MXCSR) is as it
// was before, so that loading the library changed nothing of its host's
// environment, whatever the flags the library was built with. x86-64 only.
//   host_environment build/shared/src/generator/libtessalvorin.so

#include <dlfcn.h>
#include <xmmintrin.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: host_environment LIBRARY\n");
    return 2;
  }
  const unsigned before = _mm_getcsr();
  void* const library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  const unsigned after = _mm_getcsr();
  std::printf("MXCSR %04x before loading the library, %04x after\n", before, after);
  return after == before ? 0 : 1;
}
