// Which jump path is taken: the fastest this processor supports, or the one
// TESSALVORIN_JUMP_PATH names (ctest runs this suite once per path, and once
// with the variable empty).

#include <tessalvorin/jump.hpp>

#include "jump/kernels.hpp"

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
  EXPECT_EQ(tessalvorin::detail::chosen_jump_kernels().name, chosen);
  if (named.empty()) {
    EXPECT_EQ(chosen, tessalvorin::jump_path_name(fastest()));
  } else if ((named == "pclmulqdq" && !runs_pclmulqdq()) || (named == "vpclmulqdq" && !runs_vpclmulqdq())) {
    EXPECT_EQ(chosen, tessalvorin::jump_path_name(fastest()));
    GTEST_SKIP() << "this processor cannot take the " << named << " path";
  } else {
    EXPECT_EQ(chosen, named);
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

}  // namespace
