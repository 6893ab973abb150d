// SPDX-License-Identifier: MIT
// Prints src/generator/elementary/log1p_table.hpp: the reciprocals of log1p's
// intervals and their logarithms, and ln 2, derived in 128-bit integer arithmetic.
//   derive_log1p_table > src/generator/elementary/log1p_table.hpp

#include "log1p_derivation.hpp"

#include <cinttypes>
#include <cstdio>

int main() {
  const tessalvorin::tools::log1p_table table = tessalvorin::tools::derive_log1p_table();
  std::printf(
      "// SPDX-License-Identifier: MIT\n"
      "#pragma once\n\n"
      "// Printed by tools/derive_log1p_table; do not edit. The log1p test derives\n"
      "// the table again and compares it with this.\n\n"
      "#include \"elementary/log1p_reduction.hpp\"\n"
      "#include \"elementary/log1p_wide.hpp\"\n\n"
      "#include <array>\n\n"
      "namespace tessalvorin::detail::log1p_table {\n\n"
      "// clang-format off\n"
      "/// Each interval's reciprocal r and -ln r as high + low.\n"
      "inline constexpr std::array<log1p_reduction::entry, log1p_reduction::intervals> entries{{\n");
  for (const auto& e : table.entries) {
    std::printf("    {%a, %a, %a},\n", e.reciprocal, e.log_high, e.log_low);
  }
  std::printf(
      "}};\n\n"
      "/// ln 2 in Q0.128, rounded down.\n"
      "inline constexpr log1p_wide::u128 ln2{0x%016" PRIx64 "U, 0x%016" PRIx64
      "U};\n"
      "/// ln 2 as ln2_high + ln2_low, ln2_high of 42 bits.\n"
      "inline constexpr double ln2_high = %a;\n"
      "inline constexpr double ln2_low = %a;\n"
      "// clang-format on\n\n"
      "}  // namespace tessalvorin::detail::log1p_table\n",
      table.ln2.high, table.ln2.low, table.ln2_high, table.ln2_low);
}
