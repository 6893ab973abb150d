# SPDX-License-Identifier: MIT
# Cross-compiles for i686 Linux with Debian's g++-i686-linux-gnu. The tests run
# on this processor in 32-bit mode, started by the target's own dynamic loader
# from /usr/i686-linux-gnu (an x86-64 Linux kernel runs 32-bit programs):
# qemu-i386 7.2 hangs in the first pthread_create of a program linked with
# Debian 12's i686 C library, and the suites start threads.
#   cmake -S . -B build/cross-i686 --toolchain cmake/toolchains/i686-linux-gnu.cmake
set(tessalvorin_triple i686-linux-gnu)
set(tessalvorin_processor i686)
set(tessalvorin_emulator /usr/i686-linux-gnu/lib/ld-linux.so.2;--library-path;/usr/i686-linux-gnu/lib)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
