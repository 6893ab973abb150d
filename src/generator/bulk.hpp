// SPDX-License-Identifier: MIT
#pragma once

// The array fills' former header name, kept so that code written against it
// still builds. Include <tessalvorin/fill.hpp> instead.

#include <tessalvorin/fill.hpp>  // IWYU pragma: export
