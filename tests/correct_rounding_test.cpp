// SPDX-License-Identifier: MIT
// tessalvorin::exp, log and log1p against python3-mpmath's correctly rounded
// values (tests/data/correct_rounding.txt, printed by tools/elementary_reference.py
// sample): the hard cases first, the edges and the specials, then arguments
// drawn across the whole range, each to the bit, rounding to nearest, under the
// three other rounding modes and under a flush of subnormals.

#include <tessalvorin/elementary.hpp>

#include "floating_environment.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct reference_case {
  std::uint64_t argument;
  std::uint64_t result;
};

// The cases of one function, in the file's order.
std::vector<reference_case> cases_of(const std::string& function) {
  std::ifstream in(TESSALVORIN_TEST_DATA "/correct_rounding.txt");
  std::vector<reference_case> cases;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string argument;
    std::string result;
    if (line.empty() || line[0] == '#' || !(fields >> name >> argument >> result) || name != function) {
      continue;
    }
    cases.push_back({std::stoull(argument, nullptr, 16), std::stoull(result, nullptr, 16)});
  }
  return cases;
}

bool not_a_number(std::uint64_t bits) { return (bits & 0x7FFF'FFFF'FFFF'FFFFU) > 0x7FF0'0000'0000'0000U; }

// The cases where f's bits are not the reference's (any NaN for a NaN), each as a line.
std::vector<std::string> wrong(double (*f)(double), const std::vector<reference_case>& cases) {
  std::vector<std::string> lines;
  for (const reference_case& c : cases) {
    const auto ours = std::bit_cast<std::uint64_t>(f(std::bit_cast<double>(c.argument)));
    if (ours != c.result && !(not_a_number(ours) && not_a_number(c.result))) {
      char text[160];
      std::snprintf(text, sizeof text, "f(%a) = %a, not %a", std::bit_cast<double>(c.argument),
                    std::bit_cast<double>(ours), std::bit_cast<double>(c.result));
      lines.emplace_back(text);
    }
  }
  return lines;
}

std::string first_of(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i) {
    text += lines[i] + "\n";
  }
  return text;
}

// Every case of `function` correctly rounded in each environment a caller may set.
void expect_correctly_rounded(const std::string& function, double (*f)(double)) {
  const std::vector<reference_case> cases = cases_of(function);
  ASSERT_GE(cases.size(), 2000U) << "tests/data/correct_rounding.txt";
  const std::vector<std::string> nearest = wrong(f, cases);
  EXPECT_TRUE(nearest.empty()) << nearest.size() << " of " << cases.size() << " wrong:\n"
                               << first_of(nearest);
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    const tessalvorin::testing::rounding_mode rounding(mode);
    if (!rounding.held()) {
      continue;
    }
    const std::vector<std::string> lines = wrong(f, cases);
    EXPECT_TRUE(lines.empty()) << "rounding mode " << mode << ": " << lines.size() << " wrong:\n"
                               << first_of(lines);
  }
  if (tessalvorin::testing::flushing_subnormals::available) {
    [[maybe_unused]] const tessalvorin::testing::flushing_subnormals flush;
    const std::vector<std::string> lines = wrong(f, cases);
    EXPECT_TRUE(lines.empty()) << "subnormals flushed: " << lines.size() << " wrong:\n" << first_of(lines);
  }
}

TEST(correct_rounding_test, e_to_the_x) { expect_correctly_rounded("exp", tessalvorin::exp); }

TEST(correct_rounding_test, natural_log) { expect_correctly_rounded("log", tessalvorin::log); }

TEST(correct_rounding_test, log_of_one_plus_x) { expect_correctly_rounded("log1p", tessalvorin::log1p); }

}  // namespace
