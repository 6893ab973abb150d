// SPDX-License-Identifier: MIT
// Which jump path is taken: the fastest this processor supports, or the one
// TESSALVORIN_JUMP_PATH names (ctest runs this suite once per path, and once
// with the variable empty).

#include <tessalvorin/jump.hpp>

#include "jump/kernels.hpp"
#include "mt19937_64/polynomial.hpp"

#include "processor.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace {

using tessalvorin::jump_path;

const processor::features here = processor::read();

bool runs_pclmulqdq() { return here.pclmul && here.ssse3 && here.sse41; }
bool runs_vpclmulqdq() { return here.vpclmulqdq && here.pclmul && here.avx2; }

jump_path fastest() {
  if (runs_vpclmulqdq()) {
    return jump_path::vpclmulqdq;
  }
  return runs_pclmulqdq() ? jump_path::pclmulqdq : jump_path::generic;
}

TEST(dispatch_jump_test, supported_paths_are_those_the_processor_runs) {
  EXPECT_TRUE(tessalvorin::jump_path_supported(jump_path::generic));
  EXPECT_EQ(tessalvorin::jump_path_supported(jump_path::pclmulqdq), runs_pclmulqdq());
  EXPECT_EQ(tessalvorin::jump_path_supported(jump_path::vpclmulqdq), runs_vpclmulqdq());
  const auto nonsense = static_cast<jump_path>(9);
  EXPECT_FALSE(tessalvorin::jump_path_supported(nonsense));
  EXPECT_EQ(tessalvorin::jump_path_name(jump_path::generic), "generic");
  EXPECT_EQ(tessalvorin::jump_path_name(jump_path::pclmulqdq), "pclmulqdq");
  EXPECT_EQ(tessalvorin::jump_path_name(jump_path::vpclmulqdq), "vpclmulqdq");
  EXPECT_EQ(tessalvorin::jump_path_name(nonsense), "unknown");
}

TEST(dispatch_jump_test, the_suite_runs_on_the_path_it_names_or_the_fastest) {
  const char* variable = std::getenv("TESSALVORIN_JUMP_PATH");  // NOLINT(concurrency-mt-unsafe)
  const std::string_view named = variable == nullptr ? std::string_view{} : std::string_view{variable};
  const std::string_view chosen = tessalvorin::jump_path_name(tessalvorin::chosen_jump_path());
  EXPECT_EQ(tessalvorin::jump_path_name(tessalvorin::detail::chosen_jump_kernels().path), chosen);
  if (named.empty()) {
    EXPECT_EQ(chosen, tessalvorin::jump_path_name(fastest()));
  } else if ((named == "pclmulqdq" && !runs_pclmulqdq()) || (named == "vpclmulqdq" && !runs_vpclmulqdq())) {
    EXPECT_EQ(chosen, tessalvorin::jump_path_name(fastest()));
    GTEST_SKIP() << "this processor cannot take the " << named << " path";
  } else {
    EXPECT_EQ(chosen, named);
  }
}

// The chosen table carries the kernel of the path it names, and the switch-over
// from stepping of the fastest jump among those this processor runs: a faster
// jump pays for itself over fewer blocks.
TEST(dispatch_jump_test, the_chosen_path_jumps_with_its_own_kernel_and_switch_over) {
  const auto& chosen = tessalvorin::detail::chosen_jump_kernels();
  const jump_path path = tessalvorin::chosen_jump_path();
  using jump_kernel = void (*)(tessalvorin::detail::state_block&, const tessalvorin::detail::residue&);
  jump_kernel expected_kernel = tessalvorin::detail::jump_block_generic;
#if TESSALVORIN_X86_KERNELS
  if (path == jump_path::pclmulqdq) {
    expected_kernel = tessalvorin::detail::jump_block_pclmulqdq;
  } else if (path == jump_path::vpclmulqdq) {
    expected_kernel = tessalvorin::detail::jump_block_vpclmulqdq;
  }
#endif
  const std::string_view name = tessalvorin::jump_path_name(chosen.path);
  EXPECT_EQ(chosen.kernels.jump_block, expected_kernel) << name;
  if (path != fastest()) {
    return;  // a path named for the run
  }
  for (const auto& table : tessalvorin::detail::jump_tables()) {
    if (tessalvorin::detail::detected_cpu_features().has_all(table.required) && table.path != chosen.path) {
      EXPECT_LT(chosen.kernels.step_limit, table.kernels.step_limit)
          << name << " against " << tessalvorin::jump_path_name(table.path);
    }
  }
}

// The carry-less paths square with AVX2 where the processor has it; the
// generic path never does.
TEST(dispatch_jump_test, the_chosen_path_squares_with_the_squaring_it_may_use) {
  const auto square = tessalvorin::detail::chosen_jump_kernels().kernels.square;
  const jump_path chosen = tessalvorin::chosen_jump_path();
#if TESSALVORIN_X86_KERNELS
  const bool avx2_squaring = chosen != jump_path::generic && here.avx2;
  EXPECT_EQ(square == tessalvorin::detail::square_avx2, avx2_squaring);
  EXPECT_EQ(square == tessalvorin::detail::square_generic, !avx2_squaring);
#else
  EXPECT_EQ(chosen, jump_path::generic);
  EXPECT_EQ(square, tessalvorin::detail::square_generic);
#endif
}

// The 64-bit twister jumps on the generator's path, with that path's kernels
// of its own, its squaring as the generator's, and its own switch-over.
TEST(dispatch_jump_test, the_64_bit_twister_jumps_on_the_same_path_with_its_own_kernels) {
  namespace twister64 = tessalvorin::detail::twister64;
  const auto& chosen = twister64::chosen_jump_kernels();
  const jump_path path = tessalvorin::chosen_jump_path();
  EXPECT_EQ(chosen.path, path);
  twister64::jump_kernel expected_kernel = twister64::jumped_generic;
  twister64::square_kernel expected_square = twister64::square_generic;
#if TESSALVORIN_X86_KERNELS
  if (path == jump_path::pclmulqdq) {
    expected_kernel = twister64::jumped_pclmulqdq;
  } else if (path == jump_path::vpclmulqdq) {
    expected_kernel = twister64::jumped_vpclmulqdq;
  }
  if (path != jump_path::generic && here.avx2) {
    expected_square = twister64::square_avx2;
  }
#endif
  const std::string_view name = tessalvorin::jump_path_name(path);
  EXPECT_EQ(chosen.kernels.jumped, expected_kernel) << name;
  EXPECT_EQ(chosen.kernels.square, expected_square) << name;
  if (path != fastest()) {
    return;  // a path named for the run
  }
  for (const auto& table : twister64::jump_tables()) {
    if (tessalvorin::detail::detected_cpu_features().has_all(table.required) && table.path != path) {
      EXPECT_LT(chosen.kernels.step_limit, table.kernels.step_limit)
          << name << " against " << tessalvorin::jump_path_name(table.path);
    }
  }
}

}  // namespace
