// SPDX-License-Identifier: MIT
#pragma once

// The derivation of the ziggurat tables, in double-double arithmetic (about 106
// bits, from IEEE double operations only, so the same on every target), each
// entry rounded once to double at the end.
//
// r is the double found by bisection at which the 256 layers of area v(r) close:
// the largest double r for which the top layer's box, x[255] (1 - f(x[255])), is
// not larger than v. Then v, x, f and k follow from that r.

#include "numerics/ziggurat.hpp"

namespace tessalvorin::tools {

/// f(x) = exp(-x^2 / 2), v(r) = r f(r) + integral of f from r to infinity.
[[nodiscard]] detail::ziggurat_table derive_normal_ziggurat();

/// f(x) = exp(-x), v(r) = (r + 1) exp(-r).
[[nodiscard]] detail::ziggurat_table derive_exponential_ziggurat();

}  // namespace tessalvorin::tools
