// SPDX-License-Identifier: MIT
#pragma once

// The decimal numbers of the texts a state is written as: the saved form and
// the standard's text. Internal: not installed.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tessalvorin::detail {

[[nodiscard]] constexpr bool is_digit(int c) noexcept { return c >= '0' && c <= '9'; }

/// Appends the decimal digits of `value` to `text`.
inline void append_number(std::string& text, std::uint64_t value) {
  std::array<char, 20> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  static_cast<void>(error);  // 20 digits hold every 64-bit value
  text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace tessalvorin::detail
