// SPDX-License-Identifier: MIT
#pragma once

// Where the porting examples take their distributions and algorithms from:
// the one line in which each program differs from the <random> program it
// was. Built with PORTING_WITH_STD defined, each is that program again, its
// values those of the standard library at hand; as it is, its values are the
// same on every platform. The engines stay the standard's either way.

#include <algorithm>
#include <random>

#ifdef PORTING_WITH_STD
namespace rnd = std;
#else
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/random.hpp>
namespace rnd = tessalvorin;
#endif
