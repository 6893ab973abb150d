// SPDX-License-Identifier: MIT
#pragma once

// How every capability picks its kernels: a priority list of kernel tables,
// fastest first, each carrying the public path it is and the features it
// needs; the first one this processor can run is chosen once, on first use.
// A capability's public vocabulary (a path's name, whether it is supported,
// which is chosen) is written here once, over its tables. Tests and
// benchmarks run a whole program on another path by naming it in an
// environment variable (TESSALVORIN_FILL_PATH, TESSALVORIN_JUMP_PATH); a name
// that is unknown or not supported here is ignored. Internal: not installed.

#include "platform/cpu_features.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace tessalvorin::detail {

/// One way of carrying out a capability: the public path it is (whose name it
/// answers to), what it needs of the processor, and its functions. A path may
/// have several tables, needing other features.
template <class Path, class Kernels>
struct kernel_table {
  Path path;
  feature_mask required;
  Kernels kernels;
};

/// A capability: the environment variable that names a path for a run, the
/// name of each path (indexed by its enumerator's value), and this build's
/// tables, fastest first, the last needing nothing.
template <class Path, class Kernels>
struct capability {
  const char* variable;
  std::span<const std::string_view> names;
  std::span<const kernel_table<Path, Kernels>> (*tables)() noexcept;
};

/// The value of environment variable `variable`, or empty when it is not set.
/// Read when a capability first chooses, before any thread of the library's
/// own could be started.
[[nodiscard]] std::string_view requested_path(const char* variable) noexcept;

/// The name of `path`, or "unknown" for a value that names no path.
template <class Path, class Kernels>
[[nodiscard]] std::string_view path_name(const capability<Path, Kernels>& c, Path path) noexcept {
  const auto index = static_cast<std::size_t>(path);
  return index < c.names.size() ? c.names[index] : std::string_view{"unknown"};
}

/// Whether this processor can run some table of `c` for `path`.
template <class Path, class Kernels>
[[nodiscard]] bool path_supported(const capability<Path, Kernels>& c, Path path) noexcept {
  const feature_mask present = detected_cpu_features();
  const auto tables = c.tables();
  return std::any_of(tables.begin(), tables.end(), [&](const kernel_table<Path, Kernels>& table) {
    return table.path == path && present.has_all(table.required);
  });
}

/// The first table of `c` that this processor can run and, when `c`'s
/// variable names a supported path, that is that path's. Reads the variable
/// on every call: `chosen` keeps the first choice.
template <class Path, class Kernels>
[[nodiscard]] const kernel_table<Path, Kernels>& choose(const capability<Path, Kernels>& c) noexcept {
  const std::string_view requested = requested_path(c.variable);
  const feature_mask present = detected_cpu_features();
  const auto tables = c.tables();
  const auto runs = [&](const kernel_table<Path, Kernels>& table) { return present.has_all(table.required); };
  const auto named = [&](const kernel_table<Path, Kernels>& table) {
    return runs(table) && path_name(c, table.path) == requested;
  };
  const bool honoured = !requested.empty() && std::any_of(tables.begin(), tables.end(), named);
  for (const kernel_table<Path, Kernels>& table : tables) {
    if (honoured ? named(table) : runs(table)) {
      return table;
    }
  }
  return tables.back();
}

/// The table every operation of capability `c` takes: `choose(c)`, once, on
/// first use. Thread-safe.
template <const auto& c>
[[nodiscard]] const auto& chosen() noexcept {
  static const auto& table = choose(c);
  return table;
}

}  // namespace tessalvorin::detail
