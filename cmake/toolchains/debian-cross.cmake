# SPDX-License-Identifier: MIT
# What every cross toolchain here shares: Debian's cross g++ for TRIPLE, whose
# libraries and headers lie in /usr/TRIPLE, and an emulator that runs the
# tests. A toolchain file sets these and includes this one:
#   tessalvorin_triple     e.g. aarch64-linux-gnu
#   tessalvorin_processor  CMAKE_SYSTEM_PROCESSOR, e.g. aarch64
#   tessalvorin_emulator   the command that runs a program built for the target
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${tessalvorin_processor})

set(CMAKE_C_COMPILER ${tessalvorin_triple}-gcc)
set(CMAKE_CXX_COMPILER ${tessalvorin_triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${tessalvorin_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${tessalvorin_emulator})
