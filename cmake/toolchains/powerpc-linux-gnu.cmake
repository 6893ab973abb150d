# SPDX-License-Identifier: MIT
# Cross-compiles for 32-bit big-endian powerpc Linux with Debian's g++-powerpc-linux-gnu; tests run
# under qemu-user (Debian: qemu-user), which finds the target's libraries in /usr/powerpc-linux-gnu.
#   cmake -S . -B build/cross-powerpc --toolchain cmake/toolchains/powerpc-linux-gnu.cmake
set(tessalvorin_triple powerpc-linux-gnu)
set(tessalvorin_processor powerpc)
set(tessalvorin_emulator qemu-ppc;-L;/usr/powerpc-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
