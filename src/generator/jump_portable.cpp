#include "jump_kernels.hpp"

#include <algorithm>

namespace tessalvorin::detail {

namespace {
void add_window(sequence_words& sum, const std::uint32_t* window) noexcept {
  for (std::size_t j = 0; j < sequence_block; ++j) {
    sum[j] ^= window[j];
  }
}
}  // namespace

void jump_block_portable(sequence_words& block, const residue& g) noexcept {
  // Two consecutive blocks, x(624 k) .. x(624 k + 1247): every window x(1 + i) ..
  // for a term x^i with i / 624 = k lies within them.
  std::array<std::uint32_t, 2 * sequence_block> pair{};
  std::copy(block.begin(), block.end(), pair.begin());
  next_block(pair.data(), pair.data() + sequence_block);
  sequence_words sum{};
  for (std::size_t k = 0; k * sequence_block < characteristic_degree; ++k) {
    const std::size_t first = k * sequence_block;
    const std::size_t last = std::min<std::size_t>(first + sequence_block, characteristic_degree);
    for (std::size_t i = first; i < last; ++i) {
      if (((g[i / 64] >> (i % 64)) & 1U) != 0) {
        add_window(sum, pair.data() + (i - first) + 1);
      }
    }
    std::copy(pair.begin() + sequence_block, pair.end(), pair.begin());
    next_block(pair.data(), pair.data() + sequence_block);
  }
  block = sum;
}

}  // namespace tessalvorin::detail
