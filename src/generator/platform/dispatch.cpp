// SPDX-License-Identifier: MIT
#include "platform/dispatch.hpp"

#include <cstdlib>

namespace tessalvorin::detail {

std::string_view requested_path(const char* variable) noexcept {
  const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): read once, at the first choice
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace tessalvorin::detail
