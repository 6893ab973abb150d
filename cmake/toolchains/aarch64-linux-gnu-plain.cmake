# SPDX-License-Identifier: MIT
# The toolchain file a user targeting an aarch64 Linux board writes: the
# system, the processor, the cross compiler and where the target's libraries
# lie, and no emulator. The build then runs none of the target's programs:
# the tests are built, and listed when ctest runs on the target.
#   cmake -S . -B build/plain-cross --toolchain cmake/toolchains/aarch64-linux-gnu-plain.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
