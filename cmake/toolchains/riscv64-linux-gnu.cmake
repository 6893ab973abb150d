# SPDX-License-Identifier: MIT
# Cross-compiles for riscv64 (RV64GC) Linux with Debian's g++-riscv64-linux-gnu; tests run
# under qemu-user (Debian: qemu-user), which finds the target's libraries in /usr/riscv64-linux-gnu.
#   cmake -S . -B build/cross-riscv64 --toolchain cmake/toolchains/riscv64-linux-gnu.cmake
set(tessalvorin_triple riscv64-linux-gnu)
set(tessalvorin_processor riscv64)
set(tessalvorin_emulator qemu-riscv64;-L;/usr/riscv64-linux-gnu)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
