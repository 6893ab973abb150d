# SPDX-License-Identifier: MIT
# Cross-compiles for s390x Linux with Debian's g++-s390x-linux-gnu; tests run under
# qemu-user (Debian: qemu-user), which finds the target's libraries in /usr/s390x-linux-gnu.
#   cmake -S . -B build/cross-s390x --toolchain cmake/toolchains/s390x-linux-gnu.cmake
set(tessalvorin_triple s390x-linux-gnu)
set(tessalvorin_processor s390x)
set(tessalvorin_emulator qemu-s390x;-L;/usr/s390x-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
