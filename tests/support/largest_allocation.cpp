// SPDX-License-Identifier: MIT
// Kept apart from the tests so that the compiler does not inline these
// replacements into their callers.

#include "largest_allocation.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
std::size_t largest = 0;
}  // namespace

void largest_allocation::forget() noexcept { largest = 0; }

std::size_t largest_allocation::size() noexcept { return largest; }

void* operator new(std::size_t size) {
  largest = std::max(largest, size);
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
