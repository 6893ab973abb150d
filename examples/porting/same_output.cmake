# SPDX-License-Identifier: MIT
# Runs PROGRAM (under EMULATOR, in a cross build) and fails unless its standard
# output is the file EXPECTED, byte for byte, and it exits 0.
# Called by ctest with PROGRAM, EXPECTED and EMULATOR.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${EMULATOR} "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited ${status}:\n${err}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${out}\nwhere ${EXPECTED} holds\n${expected}")
endif()
