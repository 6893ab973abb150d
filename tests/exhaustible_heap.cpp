// Kept apart from the tests so that the compiler does not inline these
// replacements into their callers.

#include "exhaustible_heap.hpp"

#include <cstdlib>
#include <new>

namespace {
bool heap_exhausted = false;
}  // namespace

void exhaustible_heap::set_exhausted(bool exhausted) noexcept { heap_exhausted = exhausted; }

void* operator new(std::size_t size) {
  if (!heap_exhausted) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
  }
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
