// SPDX-License-Identifier: MIT
// Prints src/generator/elementary/tables.hpp: the tables and constants of e^x
// and ln x, derived in the fixed-point arithmetic of tools/elementary_derivation.
//   derive_elementary_tables > src/generator/elementary/tables.hpp

#include "elementary_derivation.hpp"

#include <cinttypes>
#include <cstdio>
#include <string_view>

namespace {

using tessalvorin::detail::wide::fixed;

void print_fixed(const fixed& value) {
  std::printf("{0x%016" PRIx64 ", 0x%016" PRIx64 ", 0x%016" PRIx64 ", 0x%016" PRIx64 "}", value[0], value[1],
              value[2], value[3]);
}

void print_fixed_array(std::string_view name, const auto& values) {
  std::printf("    .%.*s = {{\n", static_cast<int>(name.size()), name.data());
  for (const fixed& value : values) {
    std::printf("        ");
    print_fixed(value);
    std::printf(",\n");
  }
  std::printf("    }},\n");
}

}  // namespace

int main() {
  const auto tables = tessalvorin::tools::derive_elementary_tables();
  std::printf(
      "// SPDX-License-Identifier: MIT\n"
      "#pragma once\n\n"
      "// Printed by tools/derive_elementary_tables; do not edit. The elementary test\n"
      "// derives the tables again and compares them with these.\n\n"
      "#include \"elementary/table_shapes.hpp\"\n\n"
      "namespace tessalvorin::detail::elementary {\n\n"
      "// clang-format off\n"
      "inline constexpr elementary_tables tables{\n");
  std::printf("    .power_scale = %a,\n    .step_high = %a,\n    .step_low = %a,\n", tables.power_scale,
              tables.step_high, tables.step_low);
  std::printf("    .ln2_high = %a,\n    .ln2_low = %a,\n", tables.ln2_high, tables.ln2_low);
  std::printf("    .powers = {{\n");
  for (const auto& power : tables.powers) {
    std::printf("        {%a, %a},\n", power.high, power.low);
  }
  std::printf("    }},\n    .logs = {{\n");
  for (const auto& piece : tables.logs) {
    std::printf("        {%a, %a, %a},\n", piece.reciprocal, piece.log_high, piece.log_low);
  }
  std::printf("    }},\n    .ln2 = ");
  print_fixed(tables.ln2);
  std::printf(",\n");
  print_fixed_array("wide_logs", tables.wide_logs);
  print_fixed_array("inverse_factorials", tables.inverse_factorials);
  print_fixed_array("inverses", tables.inverses);
  std::printf("};\n// clang-format on\n\n}  // namespace tessalvorin::detail::elementary\n");
  return 0;
}
