#pragma once

// How every capability picks its kernels: a priority list of kernel tables,
// fastest first, each naming the features it needs; the first one this
// processor can run is chosen once, on first use. Tests and benchmarks run a
// whole program on another path by naming it in an environment variable
// (TESSALVORIN_FILL_PATH, TESSALVORIN_JUMP_PATH); a name that is unknown or
// not supported here is ignored. Internal: not installed.

#include "platform/cpu_features.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tessalvorin::detail {

/// One way of carrying out a capability: its name (as the public path names
/// say it), what it needs of the processor, and its functions.
template <class Kernels>
struct kernel_table {
  std::string_view name;
  feature_mask required;
  Kernels kernels;
};

/// The value of environment variable `variable`, or empty when it is not set.
/// Read when a capability first chooses, before any thread of the library's
/// own could be started.
[[nodiscard]] std::string_view requested_path(const char* variable) noexcept;

/// Whether this processor can run some table of `priority` named `name`.
template <class Kernels, std::size_t count>
[[nodiscard]] bool supported(const std::array<kernel_table<Kernels>, count>& priority,
                             std::string_view name) noexcept {
  const feature_mask present = detected_cpu_features();
  return std::any_of(priority.begin(), priority.end(), [&](const kernel_table<Kernels>& table) {
    return table.name == name && present.has_all(table.required);
  });
}

/// The first table of `priority` that this processor can run and, when
/// `override_variable` names a supported path, that is named so. The last
/// table must need nothing.
template <class Kernels, std::size_t count>
[[nodiscard]] const kernel_table<Kernels>& choose(const std::array<kernel_table<Kernels>, count>& priority,
                                                  const char* override_variable) noexcept {
  static_assert(count > 0);
  const std::string_view requested = requested_path(override_variable);
  const bool honoured = !requested.empty() && supported(priority, requested);
  const feature_mask present = detected_cpu_features();
  for (const kernel_table<Kernels>& table : priority) {
    if (present.has_all(table.required) && (!honoured || table.name == requested)) {
      return table;
    }
  }
  return priority.back();
}

}  // namespace tessalvorin::detail
