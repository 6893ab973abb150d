# SPDX-License-Identifier: MIT
# Cross-compiles for 32-bit ARM Linux (armhf: ARMv7, VFP, hard-float calls) with
# Debian's g++-arm-linux-gnueabihf; tests run under qemu-user (Debian:
# qemu-user), which finds the target's libraries in /usr/arm-linux-gnueabihf.
# g++ notes for every std::span passed by value that g++ 7.1 changed how such
# arguments are passed (-Wpsabi): nothing here is compiled by an older g++, so
# the notes are turned off.
#   cmake -S . -B build/cross-armhf --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake
set(tessalvorin_triple arm-linux-gnueabihf)
set(tessalvorin_processor arm)
set(tessalvorin_emulator qemu-arm;-L;/usr/arm-linux-gnueabihf)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
