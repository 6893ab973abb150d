// SPDX-License-Identifier: MIT
#pragma once

// A thread's memo of what a method computes from its parameters alone (the
// constants of a law, the terms of a sum), so that a run of draws with the
// same parameters computes them once. It holds only what the same operations
// would give again, so that no value depends on it: a draw that finds it
// empty, keyed by other parameters, or in use computes the same numbers
// itself. It is the thread's own; a signal handler that draws while the
// thread it interrupted is using the memo (`memo_use`) draws without it.

#include <atomic>

namespace tessalvorin::detail {

/// What a memo holds, with the mark of its use.
template <class Contents>
struct memo {
  bool in_use = false;
  Contents contents;
};

/// The memo of `m`'s thread for one use, from construction to destruction;
/// empty (false) where the memo is in use already, which only a signal
/// handler that interrupted that use can meet.
template <class Contents>
class memo_use {
 public:
  explicit memo_use(memo<Contents>& m) noexcept : memo_(m.in_use ? nullptr : &m) {
    if (memo_ != nullptr) {
      memo_->in_use = true;
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
  }
  ~memo_use() {
    if (memo_ != nullptr) {
      std::atomic_signal_fence(std::memory_order_seq_cst);
      memo_->in_use = false;
    }
  }
  memo_use(const memo_use&) = delete;
  memo_use& operator=(const memo_use&) = delete;
  memo_use(memo_use&&) = delete;
  memo_use& operator=(memo_use&&) = delete;

  explicit operator bool() const noexcept { return memo_ != nullptr; }
  Contents& operator*() const noexcept { return memo_->contents; }
  Contents* operator->() const noexcept { return &memo_->contents; }

 private:
  memo<Contents>* memo_;
};

}  // namespace tessalvorin::detail
