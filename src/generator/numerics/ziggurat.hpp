// SPDX-License-Identifier: MIT
#pragma once

// The shape of a ziggurat's tables; the tables themselves are in
// ziggurat_tables.hpp, printed by tools/derive_ziggurat_tables.
//
// For a decreasing density f on [0, inf) (unnormalised: f(0) = 1) the area under
// f is cut into 256 layers of equal area v: layer 0 is the box [0, r] x [0, f(r)]
// with the tail beyond r, layer i >= 1 lies between the heights f(x[i]) and
// f(x[i+1]), with x[1] = r, f(x[i+1]) = f(x[i]) + v / x[i] and x[256] = 0.
// x[0] = v / f(r) is the width of a box of area v and height f(r).

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

inline constexpr std::size_t ziggurat_layers = 256;

struct ziggurat_table {
  /// The edge r between the base box and the tail.
  double r;
  /// The area of every layer.
  double v;
  /// x[0] = v / f(r), x[1] = r, x[2], ..., x[256] = 0: the layers' right edges.
  std::array<double, ziggurat_layers + 1> x;
  /// f(x[i]); f[256] = 1.
  std::array<double, ziggurat_layers + 1> f;
  /// floor(2^53 x[i+1] / x[i]): a value u x[i] with u = m / 2^53 and m < k[i]
  /// lies inside layer i's box below the curve.
  std::array<std::uint64_t, ziggurat_layers> k;
};

}  // namespace tessalvorin::detail
