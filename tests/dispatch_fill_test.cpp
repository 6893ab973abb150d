// SPDX-License-Identifier: MIT
// Which fill path is taken: the fastest this processor supports, or the one
// TESSALVORIN_FILL_PATH names (ctest runs this suite once per path, and once
// with the variable empty); and how a priority list is chosen from.

#include <tessalvorin/fill.hpp>

#include "fill/kernels.hpp"
#include "platform/dispatch.hpp"

#include "environment_variables.hpp"
#include "processor.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

using tessalvorin::fill_path;

const processor::features here = processor::read();

std::string_view named_path() {
  const char* named = std::getenv("TESSALVORIN_FILL_PATH");  // NOLINT(concurrency-mt-unsafe)
  return named == nullptr ? std::string_view{} : std::string_view{named};
}

TEST(dispatch_fill_test, supported_paths_are_those_the_processor_runs) {
  EXPECT_TRUE(tessalvorin::fill_path_supported(fill_path::generic));
  EXPECT_EQ(tessalvorin::fill_path_supported(fill_path::avx2), here.avx2);
  const auto nonsense = static_cast<fill_path>(7);
  EXPECT_FALSE(tessalvorin::fill_path_supported(nonsense));
  EXPECT_EQ(tessalvorin::fill_path_name(fill_path::generic), "generic");
  EXPECT_EQ(tessalvorin::fill_path_name(fill_path::avx2), "avx2");
  EXPECT_EQ(tessalvorin::fill_path_name(nonsense), "unknown");
}

TEST(dispatch_fill_test, the_suite_runs_on_the_path_it_names_or_the_fastest) {
  const std::string_view named = named_path();
  const fill_path fastest = here.avx2 ? fill_path::avx2 : fill_path::generic;
  const std::string_view chosen = tessalvorin::fill_path_name(tessalvorin::chosen_fill_path());
  if (named.empty()) {
    EXPECT_EQ(chosen, tessalvorin::fill_path_name(fastest));
  } else if (named == "avx2" && !here.avx2) {
    EXPECT_EQ(chosen, "generic");
    GTEST_SKIP() << "this processor has no AVX2: the fills took the generic path";
  } else {
    EXPECT_EQ(chosen, named);
  }
}

// The 64-bit twister's fills take the kernels of the same path, from its table.
TEST(dispatch_fill_test, the_64_bit_twisters_fills_take_the_chosen_paths_own_kernels) {
  const tessalvorin::detail::twister64_fill_kernels* expected =
      &tessalvorin::detail::generic_twister64_fill_kernels;
#if TESSALVORIN_X86_KERNELS
  if (tessalvorin::chosen_fill_path() == fill_path::avx2) {
    expected = &tessalvorin::detail::avx2_twister64_fill_kernels;
  }
#endif
  EXPECT_EQ(tessalvorin::detail::chosen_fill_kernels().twister64, expected);
}

// A capability of three paths, each with one table, the first needing a
// feature no processor has together with every other; and a fourth path with
// no table.
struct fake_kernels {
  int id;
};
enum class fake_path : std::uint8_t { everything, plain, plain_too, absent };
using fake_table = tessalvorin::detail::kernel_table<fake_path, fake_kernels>;
using tessalvorin::detail::cpu_feature;
constexpr std::array<fake_table, 3> fake_tables{{
    {fake_path::everything,
     {cpu_feature::ssse3, cpu_feature::sse41, cpu_feature::avx2, cpu_feature::pclmulqdq,
      cpu_feature::vpclmulqdq, cpu_feature::avx512f, cpu_feature::avx512bw, cpu_feature::avx512vl},
     {1}},
    {fake_path::plain, {}, {2}},
    {fake_path::plain_too, {}, {3}},
}};
constexpr std::array<std::string_view, 4> fake_names{"everything", "plain", "plain-too", "absent"};
constexpr tessalvorin::detail::capability<fake_path, fake_kernels> fake{
    "TESSALVORIN_DISPATCH_TEST_PATH", fake_names,
    []() noexcept { return std::span<const fake_table>(fake_tables); }};

TEST(dispatch_fill_test, a_request_is_honoured_only_for_a_path_of_the_list_that_runs_here) {
  const char* variable = fake.variable;
  const bool everything = tessalvorin::detail::detected_cpu_features().has_all(fake_tables[0].required);
  const struct {
    const char* value;
    int expected_id;
  } cases[] = {
      {"", everything ? 1 : 2},          // nothing asked: the first that runs
      {"plain-too", 3},                  // a later path that runs
      {"plain", 2},                      //
      {"nonsense", everything ? 1 : 2},  // an unknown name is ignored
      {"everything", everything ? 1 : 2},
      {"absent", everything ? 1 : 2},  // a path of the capability without a table
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(tessalvorin::testing::set_environment(variable, c.value));  // one thread here
    EXPECT_EQ(tessalvorin::detail::choose(fake).kernels.id, c.expected_id) << '"' << c.value << '"';
  }
  ASSERT_TRUE(tessalvorin::testing::unset_environment(variable));
  EXPECT_EQ(tessalvorin::detail::choose(fake).kernels.id, everything ? 1 : 2);
  EXPECT_TRUE(tessalvorin::detail::path_supported(fake, fake_path::plain_too));
  EXPECT_EQ(tessalvorin::detail::path_supported(fake, fake_path::everything), everything);
  EXPECT_FALSE(tessalvorin::detail::path_supported(fake, fake_path::absent));
  EXPECT_FALSE(tessalvorin::detail::path_supported(fake, static_cast<fake_path>(9)));
  EXPECT_EQ(tessalvorin::detail::path_name(fake, fake_path::plain_too), "plain-too");
  EXPECT_EQ(tessalvorin::detail::path_name(fake, static_cast<fake_path>(4)), "unknown");
}

}  // namespace
