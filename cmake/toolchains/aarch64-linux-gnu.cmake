# SPDX-License-Identifier: MIT
# Cross-compiles for aarch64 Linux with Debian's g++-aarch64-linux-gnu; tests run under
# qemu-user (Debian: qemu-user), which finds the target's libraries in /usr/aarch64-linux-gnu.
#   cmake -S . -B build/cross-aarch64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
set(tessalvorin_triple aarch64-linux-gnu)
set(tessalvorin_processor aarch64)
set(tessalvorin_emulator qemu-aarch64;-L;/usr/aarch64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
