// SPDX-License-Identifier: MIT
#pragma once

// Whether this test program is built with AddressSanitizer, whose allocator
// cannot run under an address-space limit and whose instrumentation makes
// long walks take minutes.

namespace sanitizers {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool address_sanitized = true;
#else
inline constexpr bool address_sanitized = false;
#endif
#else
inline constexpr bool address_sanitized = false;
#endif

}  // namespace sanitizers
