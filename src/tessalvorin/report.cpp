// SPDX-License-Identifier: MIT
#include "report.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <memory>

namespace tessalvorin::driver {

namespace {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24);

constexpr std::uint64_t units_per_one = 10'000'000;  // 7 places after the point
constexpr int ordinal_width = 4;
constexpr int whole_width = 3;
constexpr int places = 7;

// A float as significand * 2^exponent, both exact.
struct binary_value {
  std::uint32_t significand;
  int exponent;
};

constexpr binary_value decompose(float value) noexcept {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t fraction = bits & 0x7FFFFFU;
  const auto biased = static_cast<int>((bits >> 23U) & 0xFFU);
  if (biased == 0) {
    return {fraction, -149};  // subnormal (or zero)
  }
  return {fraction | 0x800000U, biased - 150};
}

// Appends `number` right-aligned in `width` columns, padded with `fill`.
template <typename Integer>
void append_aligned(std::string& text, Integer number, int width, char fill) {
  std::array<char, std::numeric_limits<Integer>::digits10 + 2> digits{};
  // The buffer holds any value of the type, so the conversion cannot fail.
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  const auto length = static_cast<int>(end - digits.data());
  text.append(static_cast<std::size_t>(std::max(0, width - length)), fill);
  text.append(digits.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::uint64_t fixed_point_units(float value) {
  constexpr float limit = 0x1p40F;
  if (!(value >= 0.0F && value < limit)) {
    throw constraint_error(check::range, "tessalvorin::driver::fixed_point_units");
  }
  const auto [significand, exponent] = decompose(value);
  const std::uint64_t scaled = significand * units_per_one;  // < 2^48
  if (exponent >= 0) {
    return scaled << static_cast<unsigned>(exponent);  // value < 2^40: no bit lost
  }
  const auto shift = static_cast<unsigned>(-exponent);
  if (shift >= 64) {
    return 0;  // value * 10^7 < 2^-16: rounds to 0
  }
  // floor((scaled + 2^(shift-1)) / 2^shift): the half is added before the cut.
  return (scaled + (std::uint64_t{1} << (shift - 1))) >> shift;
}

namespace {
void append_fixed(std::string& text, float value) {
  const std::uint64_t units = fixed_point_units(value);
  append_aligned(text, units / units_per_one, whole_width, ' ');
  text.push_back('.');
  append_aligned(text, units % units_per_one, places, '0');
}
}  // namespace

std::string format_fixed(float value) {
  std::string text;
  append_fixed(text, value);
  return text;
}

std::string value_line(int ordinal, float value) {
  std::string text;
  text.reserve(ordinal_width + 3 + whole_width + 1 + places + 1);
  append_aligned(text, ordinal, ordinal_width, ' ');
  text.append(" - ");
  append_fixed(text, value);
  text.push_back('\n');
  return text;
}

int tessalvorin(generator& g, output& out) {
  // The key vector is allocated before the region that handles PROBLEME.
  auto keys = std::make_unique<vector>(fixed_key.size());
  try {
    std::copy(fixed_key.begin(), fixed_key.end(), keys->begin());
    reset(g, std::move(keys));
    out.write(start_banner);
    for (int n = 1; n <= value_count; ++n) {
      const float val = mersenne_twister(g);
      out.write(value_line(n, val));
    }
    out.write(end_banner);
  } catch (const PROBLEME&) {
    out.write(error_line);
    return exit_failure;
  }
  return exit_success;
}

}  // namespace tessalvorin::driver
