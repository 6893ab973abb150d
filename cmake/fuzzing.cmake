# SPDX-License-Identifier: MIT
# TESSALVORIN_BUILD_FUZZERS: when the compiler has libFuzzer (clang), every
# target of this build is instrumented for it and for AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets are built. Use a build
# directory of its own. Sets TESSALVORIN_FUZZING when the fuzzers are built.

set(TESSALVORIN_FUZZING OFF)
if(NOT TESSALVORIN_BUILD_FUZZERS)
  return()
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
check_cxx_source_compiles(
  "#include <cstddef>
   #include <cstdint>
   extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
  tessalvorin_compiler_has_libfuzzer)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

if(NOT tessalvorin_compiler_has_libfuzzer)
  tessalvorin_left_out(WARNING "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} has no -fsanitize=fuzzer "
                  "(clang with libclang-rt-dev has): the fuzz targets are not built")
  return()
endif()

set(TESSALVORIN_FUZZING ON)
add_compile_options(-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                    -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
