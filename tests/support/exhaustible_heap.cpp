// SPDX-License-Identifier: MIT
// Kept apart from the tests so that the compiler does not inline these
// replacements into their callers.

#include "exhaustible_heap.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
bool heap_exhausted = false;
int refused = 0;
int allowed_before_refusal = -1;  // negative: none refused

#ifndef _WIN32
// The last block taken for good: a volatile store, so that the compiler cannot
// leave out the allocations whose results are not otherwise used.
void* volatile taken = nullptr;

bool take(std::size_t size) noexcept {
  void* const block = std::malloc(size);
  taken = block;
  return block != nullptr;
}

// The size of the address space mapped now, in bytes: the first figure of
// /proc/self/statm (in pages), read without the heap.
rlim_t mapped_bytes() noexcept {
  std::array<char, 64> text{};
  const int fd = ::open("/proc/self/statm", O_RDONLY);
  const ::ssize_t got = fd < 0 ? -1 : ::read(fd, text.data(), text.size() - 1);
  if (fd >= 0) {
    ::close(fd);
  }
  rlim_t pages = 0;
  for (::ssize_t i = 0;
       i < got && text[static_cast<std::size_t>(i)] >= '0' && text[static_cast<std::size_t>(i)] <= '9'; ++i) {
    pages = pages * 10 + static_cast<rlim_t>(text[static_cast<std::size_t>(i)] - '0');
  }
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}
#endif
}  // namespace

void exhaustible_heap::set_exhausted(bool exhausted) noexcept {
  heap_exhausted = exhausted;
  if (exhausted) {
    refused = 0;
  }
}

int exhaustible_heap::refused_allocations() noexcept { return refused; }

void exhaustible_heap::refuse_allocation_after(int allowed) noexcept {
  allowed_before_refusal = allowed;
  refused = 0;
}

void exhaustible_heap::exhaust_address_space() noexcept {
#ifdef _WIN32
  std::abort();  // never called here: address_space_limit_missing says why
#else
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = mapped_bytes();
  ::setrlimit(RLIMIT_AS, &limit);
  // Halving sizes take the large blocks; below 2 KiB every size class is taken
  // one by one, since malloc keeps lists of freed small blocks for each class.
  constexpr std::size_t class_step = 16;
  constexpr std::size_t small = 2048;
  for (std::size_t size = std::size_t{1} << 20U; size > 0;
       size = size > small ? size / 2 : size - std::min(size, class_step)) {
    while (take(size)) {
    }
  }
  while (take(1)) {
  }
#endif
}

void* operator new(std::size_t size) {
  const bool refused_alone = allowed_before_refusal == 0;
  if (allowed_before_refusal >= 0) {
    --allowed_before_refusal;
  }
  if (!heap_exhausted && !refused_alone) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
  }
  ++refused;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
