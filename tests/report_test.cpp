// SPDX-License-Identifier: MIT
#include "report.hpp"

#include "exhaustible_heap.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"
#include "lines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using namespace tessalvorin::driver;

struct fixed_case {
  float value;
  std::string_view text;
};

TEST(report_test, fixed_point_rounds_exact_halves_up) {
  const fixed_case cases[] = {
      {1.0F, "  1.0000000"},
      {0.0F, "  0.0000000"},
      {0x1p-33F, "  0.0000000"},  // the least value drawn
      {std::numeric_limits<float>::denorm_min(), "  0.0000000"},
      {0x1p-41F, "  0.0000000"},  // the value's exponent is -64: a shift by the whole width
      {4.9e-8F, "  0.0000000"},   // below half a unit
      {5e-8F, "  0.0000001"},     // just above half a unit
      {0x1p-8F, "  0.0039063"},   // 39062.5 units: up, not to even
      {0x3p-8F, "  0.0117188"},   // 117187.5 units
      {0x5p-8F, "  0.0195313"},   // 195312.5 units
      {0x1p-9F, "  0.0019531"},   // 19531.25 units
      {0x1p-7F, "  0.0078125"},   // exact
      {0.5F, "  0.5000000"},
      {1.0F - 0x1p-24F, "  0.9999999"},  // 9999999.404 units
      {0x1.fd11b2p-3F, "  0.2485689"},   // the first value of the report
      {999.5F, "999.5000000"},
      {999.9999F, "999.9998779"},
      {1234.5F, "1234.5000000"},  // wider than 3 columns: widens
      {0x1p39F, "549755813888.0000000"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(format_fixed(value), text) << std::hexfloat << value;
  }
}

TEST(report_test, fixed_point_refuses_values_out_of_range) {
  for (const float value : {-1.0F, -0x1p-149F, 0x1p40F, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(value);
    expect_check_failure([value] { (void)format_fixed(value); }, tessalvorin::check::range,
                         "tessalvorin::driver::fixed_point_units range check failed");
  }
}

TEST(report_test, a_refused_value_is_raised_whole_without_the_heap) {
  const exhaustible_heap::raised got =
      exhaustible_heap::raise_with_the_heap_exhausted<tessalvorin::constraint_error>(
          [] { (void)fixed_point_units(-1.0F); });
  EXPECT_EQ(got.kind, tessalvorin::constraint_error::full_name);
  EXPECT_EQ(std::string_view(got.message.data()),
            "tessalvorin::driver::fixed_point_units range check failed");
}

TEST(report_test, value_lines_are_18_columns) {
  const struct {
    int ordinal;
    float value;
    std::string_view line;
  } cases[] = {
      {1, 0.5F, "   1 -   0.5000000\n"},        // ordinals 1 to 9: three blanks
      {9, 0x1p-33F, "   9 -   0.0000000\n"},    // the least value drawn
      {10, 0x1p-8F, "  10 -   0.0039063\n"},    // ordinals 10 to 20: two blanks
      {20, 1.0F, "  20 -   1.0000000\n"},       // the greatest value drawn
      {12345, 0.25F, "12345 -   0.2500000\n"},  // wider than 4 columns: widens
  };
  for (const auto& [ordinal, value, line] : cases) {
    EXPECT_EQ(value_line(ordinal, value), line);
  }
}

TEST(report_test, run_writes_the_report) {
  tessalvorin::generator g;
  memory_output out;
  EXPECT_EQ(tessalvorin::driver::tessalvorin(g, out), exit_success);
  EXPECT_EQ(out.text(), expected::report);
}

// Writes into memory and, after a chosen write, spoils the generator the run
// draws from, as a caller writing its fields could.
class spoiling_output final : public output {
 public:
  spoiling_output(tessalvorin::generator& g, int after_write, std::int32_t condition)
      : g_(g), after_write_(after_write), condition_(condition) {}

  void write(std::string_view text) override {
    text_.append(text);
    if (++writes_ == after_write_) {
      g_.state.condition = condition_;
    }
  }
  void end_incomplete_line() noexcept override {}

  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  tessalvorin::generator& g_;
  int after_write_;
  std::int32_t condition_;
  int writes_ = 0;
  std::string text_;
};

TEST(report_test, problem_on_a_draw_ends_the_report_with_the_error_line) {
  for (const int draw : {1, 2, 13, 20}) {
    tessalvorin::generator g;
    spoiling_output out(g, draw, tessalvorin::never_seeded);  // write k precedes draw k
    EXPECT_EQ(tessalvorin::driver::tessalvorin(g, out), exit_failure);
    // The banner and the k - 1 lines already written stay.
    EXPECT_EQ(out.text(), first_lines(expected::report, static_cast<std::size_t>(draw)) +
                              "ERREUR : PROBLEME CALCUL Generateur_Pseudo_Aleatoire\n")
        << "draw " << draw;
  }
}

TEST(report_test, other_failures_leave_the_run) {
  tessalvorin::generator g;
  spoiling_output out(g, 3, -1);
  EXPECT_THROW(tessalvorin::driver::tessalvorin(g, out), tessalvorin::constraint_error);
  EXPECT_EQ(out.text(), first_lines(expected::report, 3));
}

}  // namespace
