// SPDX-License-Identifier: MIT
#pragma once

// A fuzz target's input, read a little at a time: bytes, then words and
// 64-bit words made of them, first byte highest; it reads as zeros once used up.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessalvorin::fuzzing {

class input_bytes {
 public:
  explicit input_bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  [[nodiscard]] bool empty() const { return at_ >= bytes_.size(); }
  std::uint8_t byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  std::uint32_t word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      w = (w << 8U) | byte();
    }
    return w;
  }
  std::uint64_t wide() {
    const std::uint64_t high = word();
    return (high << 32U) | word();
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace tessalvorin::fuzzing
