#include <tessalvorin/jump.hpp>

#include "cpu_features.hpp"
#include "gf2_polynomial.hpp"
#include "jump_kernels.hpp"
#include "jump_paths.hpp"

#include <algorithm>
#include <utility>

namespace tessalvorin {

namespace detail {
/// x^J mod P for the blocks that a stride of 2^128 draws crosses at least.
struct stride_residue {
  std::uint64_t blocks_low;  // low word of that count of blocks, for the few steps after
  residue jump;
};
}  // namespace detail

namespace {

using detail::residue;
using detail::sequence_words;

constexpr std::uint32_t block_draws = block_words;

// Counts up to 2^256 - 1, least significant word first: a count of draws, the
// blocks it crosses and the exponent 624 blocks - 1.
using wide = std::array<std::uint64_t, 4>;

wide widen(const draw_count& n) noexcept { return {n.word(0), n.word(1), n.word(2), 0}; }

bool is_zero(const wide& w) noexcept {
  return std::all_of(w.begin(), w.end(), [](std::uint64_t x) { return x == 0; });
}

// w := w - 1, for w > 0.
void decrement(wide& w) noexcept {
  for (std::uint64_t& word : w) {
    if (word-- != 0) {
      return;
    }
  }
}

// w := w + a.
void increment(wide& w, std::uint64_t a) noexcept {
  for (std::uint64_t& word : w) {
    const std::uint64_t before = word;
    word += a;
    if (word >= before) {
      return;
    }
    a = 1;
  }
}

// w := w / d; returns w mod d. Works on 32-bit halves so that no step overflows.
std::uint32_t divide(wide& w, std::uint32_t d) noexcept {
  std::uint64_t remainder = 0;
  for (std::size_t i = w.size(); i > 0; --i) {
    std::uint64_t quotient = 0;
    for (unsigned half = 2; half > 0; --half) {
      const std::uint64_t part = (remainder << 32U) | ((w[i - 1] >> (32U * (half - 1))) & 0xFFFFFFFFU);
      quotient = (quotient << 32U) | (part / d);
      remainder = part % d;
    }
    w[i - 1] = quotient;
  }
  return static_cast<std::uint32_t>(remainder);
}

// w := w * m, for a product below 2^256.
void multiply(wide& w, std::uint32_t m) noexcept {
  std::uint64_t carry = 0;
  for (std::uint64_t& word : w) {
    const std::uint64_t low = (word & 0xFFFFFFFFU) * m + carry;
    const std::uint64_t high = (word >> 32U) * m + (low >> 32U);
    word = (low & 0xFFFFFFFFU) | (high << 32U);
    carry = high >> 32U;
  }
}

// Where n >= 1 draws from a block at index `from` (0 to 624) end: the blocks
// regenerated on the way, and the index after the last draw (1 to 624).
struct destination {
  wide blocks;
  std::int32_t condition;
};

destination after_draws(std::int32_t from, wide n) noexcept {
  decrement(n);
  const std::uint32_t within = divide(n, block_draws) + static_cast<std::uint32_t>(from);
  increment(n, within / block_draws);
  return {n, static_cast<std::int32_t>(within % block_draws) + 1};
}

// The index a draw starts from: above 624 (but not 625) regenerates as 624 does.
std::int32_t starting_index(const state_record& state) noexcept {
  return std::min(state.condition, block_used_up);
}

void step_blocks(state_record& state, std::uint64_t blocks) {
  for (; blocks > 0; --blocks) {
    state.condition = block_used_up;
    detail::refill(state);
  }
}

void apply_kernel(detail::jump_path path, sequence_words& block, const residue& g) {
  switch (path) {
#if defined(TESSALVORIN_CLMUL_KERNELS)
    case detail::jump_path::vpclmulqdq:
      detail::jump_block_vpclmulqdq(block, g);
      return;
    case detail::jump_path::pclmulqdq:
      detail::jump_block_pclmulqdq(block, g);
      return;
#endif
    default:
      detail::jump_block_portable(block, g);
      return;
  }
}

// Replaces the state block by the one `g` = x^(624 k - 1) mod P leads to: k blocks on.
void jump_blocks(state_record& state, const residue& g, detail::jump_path path) {
  sequence_words block{};
  std::copy_n(state.vector_n.begin(), block.size(), block.begin());
  apply_kernel(path, block, g);
  std::copy(block.begin(), block.end(), state.vector_n.begin());
}

residue blocks_residue(wide blocks, detail::jump_path path) {
  multiply(blocks, block_draws);
  decrement(blocks);
  return detail::power_of_x(blocks, path != detail::jump_path::portable);
}

void require_supported(detail::jump_path path) {
  if (!detail::supported(path)) {
    throw constraint_error(check::range, "tessalvorin::detail::discard");
  }
}

bool fits_in_word(const wide& w) noexcept { return w[1] == 0 && w[2] == 0 && w[3] == 0; }

}  // namespace

bool detail::supported(jump_path path) noexcept {
  switch (path) {
    case jump_path::portable:
      return true;
#if defined(TESSALVORIN_CLMUL_KERNELS)
    case jump_path::pclmulqdq: {
      static const bool sse = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
      return sse && detected_cpu_features().pclmulqdq;
    }
    case jump_path::vpclmulqdq:
      return detected_cpu_features().vpclmulqdq && detected_cpu_features().pclmulqdq;
#endif
    default:
      return false;
  }
}

detail::jump_path detail::fastest_jump_path() noexcept {
  static const jump_path fastest = [] {
    for (const jump_path path : {jump_path::vpclmulqdq, jump_path::pclmulqdq}) {
      if (supported(path)) {
        return path;
      }
    }
    return jump_path::portable;
  }();
  return fastest;
}

// Where regenerating block after block (about 0.17 us a block) costs as much as
// a jump on each kernel, measured by bench/jump_bench (blocks_by).
std::uint64_t detail::step_limit(jump_path path) noexcept {
  switch (path) {
    case jump_path::vpclmulqdq:
      return 400;
    case jump_path::pclmulqdq:
      return 900;
    default:
      return 2800;
  }
}

void detail::discard(generator& g, const draw_count& n, advance_method method, jump_path path) {
  detail::check_drawable(g.state, "tessalvorin::discard");
  require_supported(path);
  const wide count = widen(n);
  if (is_zero(count)) {
    return;
  }
  const destination end = after_draws(starting_index(g.state), count);
  state_record state = g.state;
  const bool short_distance = fits_in_word(end.blocks) && end.blocks[0] < step_limit(path);
  if (method == advance_method::step || (method == advance_method::automatic && short_distance) ||
      is_zero(end.blocks)) {
    if (!fits_in_word(end.blocks)) {
      throw constraint_error(check::range, "tessalvorin::detail::discard");
    }
    step_blocks(state, end.blocks[0]);
  } else {
    jump_blocks(state, blocks_residue(end.blocks, path), path);
  }
  state.condition = end.condition;
  g.state = state;
}

void discard(generator& g, const draw_count& n) {
  detail::discard(g, n, detail::advance_method::automatic, detail::fastest_jump_path());
}

void discard(generator& g, std::uint64_t n) { discard(g, draw_count(n)); }

generator stream(const generator& base, std::uint64_t index) {
  detail::check_drawable(base.state, "tessalvorin::discard");
  generator copy = base;
  discard(copy, draw_count::stream_start(index));
  return copy;
}

stride_jump::stride_jump() {
  const destination fewest = after_draws(0, widen(draw_count::power_of_two(stream_stride_log2)));
  residue_ = std::make_unique<const detail::stride_residue>(
      detail::stride_residue{fewest.blocks[0], blocks_residue(fewest.blocks, detail::fastest_jump_path())});
}

stride_jump::~stride_jump() = default;
stride_jump::stride_jump(stride_jump&&) noexcept = default;
stride_jump& stride_jump::operator=(stride_jump&&) noexcept = default;

void stride_jump::operator()(generator& g) const {
  if (!residue_) {
    throw constraint_error(check::range, "tessalvorin::stride_jump");
  }
  detail::check_drawable(g.state, "tessalvorin::discard");
  const destination end =
      after_draws(starting_index(g.state), widen(draw_count::power_of_two(stream_stride_log2)));
  state_record state = g.state;
  jump_blocks(state, residue_->jump, detail::fastest_jump_path());
  // The stride crosses one block more from late in a block.
  step_blocks(state, end.blocks[0] - residue_->blocks_low);
  state.condition = end.condition;
  g.state = state;
}

}  // namespace tessalvorin
