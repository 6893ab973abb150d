#pragma once

// This test program's operator new, which can be made to fail every allocation
// as on a machine whose heap has run out; and, for a child process, a heap that
// is run out for real.

namespace exhaustible_heap {

/// While set, every allocation through operator new throws std::bad_alloc.
/// Allocations the runtime makes with malloc (exception objects) still succeed.
/// Setting it counts the refused allocations from zero.
void set_exhausted(bool exhausted) noexcept;

/// How many allocations operator new has refused since `set_exhausted(true)`.
[[nodiscard]] int refused_allocations() noexcept;

/// Limits the address space to what is mapped now and takes every block malloc
/// can still give, so that from then on every allocation fails as on a machine
/// out of memory (malloc with ENOMEM; the runtime falls back on its emergency
/// pool for exception objects). Irreversible: for a child process only.
void exhaust_address_space() noexcept;

/// Whether `exhaust_address_space` works here: not under AddressSanitizer,
/// whose allocator cannot run under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_space_can_be_exhausted = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool address_space_can_be_exhausted = false;
#else
inline constexpr bool address_space_can_be_exhausted = true;
#endif
#else
inline constexpr bool address_space_can_be_exhausted = true;
#endif

}  // namespace exhaustible_heap
