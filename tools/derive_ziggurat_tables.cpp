// SPDX-License-Identifier: MIT
// Prints src/generator/numerics/ziggurat_tables.hpp: the ziggurat tables of
// the normal and exponential samplers, derived in double-double arithmetic.
//   derive_ziggurat_tables > src/generator/numerics/ziggurat_tables.hpp

#include "ziggurat_derivation.hpp"

#include <cinttypes>
#include <cstdio>
#include <string_view>

namespace {

using tessalvorin::detail::ziggurat_table;

void print_doubles(std::string_view name, const auto& values) {
  std::printf("    .%.*s = {", static_cast<int>(name.size()), name.data());
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::printf("%s%a", i % 4 == 0 ? "\n        " : " ", values[i]);
    std::printf("%s", i + 1 < values.size() ? "," : "");
  }
  std::printf("},\n");
}

void print_table(std::string_view name, const ziggurat_table& table) {
  std::printf("inline constexpr ziggurat_table %.*s{\n", static_cast<int>(name.size()), name.data());
  std::printf("    .r = %a,\n    .v = %a,\n", table.r, table.v);
  print_doubles("x", table.x);
  print_doubles("f", table.f);
  std::printf("    .k = {");
  for (std::size_t i = 0; i < table.k.size(); ++i) {
    std::printf("%s0x%014" PRIx64 "%s", i % 4 == 0 ? "\n        " : " ", table.k[i],
                i + 1 < table.k.size() ? "," : "");
  }
  std::printf("}};\n\n");
}

}  // namespace

int main() {
  std::printf(
      "#pragma once\n\n"
      "// Printed by tools/derive_ziggurat_tables; do not edit. The distributions test\n"
      "// derives the tables again and compares them with these.\n\n"
      "#include \"numerics/ziggurat.hpp\"\n\n"
      "namespace tessalvorin::detail {\n\n"
      "// clang-format off\n"
      "// f(x) = exp(-x^2 / 2).\n");
  print_table("normal_ziggurat", tessalvorin::tools::derive_normal_ziggurat());
  std::printf("// f(x) = exp(-x).\n");
  print_table("exponential_ziggurat", tessalvorin::tools::derive_exponential_ziggurat());
  std::printf("// clang-format on\n\n}  // namespace tessalvorin::detail\n");
  return 0;
}
