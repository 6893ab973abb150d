// SPDX-License-Identifier: MIT
// The distributions over foreign generators against their golden tables
// (support/foreign_golden.hpp), and the test that prints the tables.

#include "foreign_golden.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(foreign_generators_test, every_series_from_each_generator_matches_its_golden_table) {
  EXPECT_EQ(differing(pcg32_table), std::vector<std::string>{});
  EXPECT_EQ(differing(splitmix64_table), std::vector<std::string>{});
  EXPECT_EQ(differing(minimal_standard_table), std::vector<std::string>{});
  EXPECT_EQ(differing(subtract_with_carry_table), std::vector<std::string>{});
  EXPECT_EQ(differing(mt19937_64_table), std::vector<std::string>{});
}

// Prints the golden tables, for a change of values that is meant:
// --gtest_also_run_disabled_tests --gtest_filter=*print_golden*.
TEST(foreign_generators_test, DISABLED_print_golden_tables) {
  print_table(pcg32_table);
  print_table(splitmix64_table);
  print_table(minimal_standard_table);
  print_table(subtract_with_carry_table);
  print_table(mt19937_64_table);
}

}  // namespace
