// SPDX-License-Identifier: MIT
#pragma once

// Texts cut at their lines.

#include <cstddef>
#include <string>
#include <string_view>

/// The first `count` lines of `text`, each with its line feed.
inline std::string first_lines(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < count; ++line) {
    end = text.find('\n', end) + 1;
  }
  return std::string(text.substr(0, end));
}
