# SPDX-License-Identifier: MIT
# Cross-compiles for ppc64le (little-endian POWER8 and later) Linux with Debian's g++-powerpc64le-linux-gnu; tests run
# under qemu-user (Debian: qemu-user), which finds the target's libraries in /usr/powerpc64le-linux-gnu.
#   cmake -S . -B build/cross-ppc64le --toolchain cmake/toolchains/powerpc64le-linux-gnu.cmake
set(tessalvorin_triple powerpc64le-linux-gnu)
set(tessalvorin_processor ppc64le)
set(tessalvorin_emulator qemu-ppc64le;-L;/usr/powerpc64le-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
