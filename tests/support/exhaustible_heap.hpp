// SPDX-License-Identifier: MIT
#pragma once

// This test program's operator new, which can be made to fail every allocation
// as on a machine whose heap has run out; and, for a child process, a heap that
// is run out for real.

#include "sanitizers.hpp"

#include <array>
#include <functional>
#include <new>
#include <string_view>

namespace exhaustible_heap {

/// While set, every allocation through operator new throws std::bad_alloc.
/// Allocations the runtime makes with malloc (exception objects) still succeed.
/// Setting it counts the refused allocations from zero.
void set_exhausted(bool exhausted) noexcept;

/// How many allocations operator new has refused since `set_exhausted(true)`
/// or `refuse_allocation_after`.
[[nodiscard]] int refused_allocations() noexcept;

/// Lets the next `allowed` allocations through operator new succeed and
/// refuses the one after them alone, as a heap that runs out for one request;
/// every later one succeeds. A negative `allowed` refuses none.
void refuse_allocation_after(int allowed) noexcept;

/// Limits the address space to what is mapped now and takes every block malloc
/// can still give, so that from then on every allocation fails as on a machine
/// out of memory (malloc with ENOMEM; the runtime falls back on its emergency
/// pool for exception objects). Irreversible: for a child process only.
void exhaust_address_space() noexcept;

/// Why `exhaust_address_space` cannot work here, or empty where it can:
/// Windows has no limit on a process's address space, and AddressSanitizer's
/// allocator cannot run under one.
#ifdef _WIN32
inline constexpr std::string_view address_space_limit_missing = "Windows limits no process's address space";
#else
inline constexpr std::string_view address_space_limit_missing =
    sanitizers::address_sanitized ? "AddressSanitizer's allocator cannot run under an address-space limit"
                                  : "";
#endif

/// What a call raised, kept without the heap: the heap is exhausted meanwhile.
struct raised {
  std::string_view kind = "nothing";
  std::array<char, 512> message{};
};

/// Runs `call` with every allocation through operator new refused, and keeps
/// what it raised: the full name and message of a Failure, or what else.
template <typename Failure>
raised raise_with_the_heap_exhausted(const std::function<void()>& call) {
  raised result;
  set_exhausted(true);
  try {
    call();
  } catch (const Failure& e) {
    result.kind = Failure::full_name;
    std::string_view(e.what()).copy(result.message.data(), result.message.size() - 1);
  } catch (const std::bad_alloc&) {
    result.kind = "std::bad_alloc";
  } catch (...) {
    result.kind = "another failure";
  }
  set_exhausted(false);
  return result;
}

}  // namespace exhaustible_heap
