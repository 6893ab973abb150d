#pragma once

// This test program's operator new, which can be made to fail every allocation
// as on a machine whose heap has run out.

namespace exhaustible_heap {

/// While set, every allocation through operator new throws std::bad_alloc.
void set_exhausted(bool exhausted) noexcept;

}  // namespace exhaustible_heap
