// SPDX-License-Identifier: MIT
#include <tessalvorin/jump.hpp>

#include "core/require.hpp"
#include "core/state.hpp"
#include "jump/advance.hpp"
#include "jump/kernels.hpp"
#include "jump/multiword.hpp"
#include "jump/polynomial.hpp"
#include "jump/sparse.hpp"
#include "platform/dispatch.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

namespace tessalvorin {

namespace detail {

/// x^J mod P for the blocks that a stride of 2^128 draws crosses at least.
struct stride_residue {
  std::uint64_t blocks_low;  // low word of that count of blocks, for the few steps after
  residue jump;
};

std::span<const jump_table> jump_tables() noexcept {
  using enum cpu_feature;
  static constexpr auto tables = std::to_array<jump_table>({
#if TESSALVORIN_X86_KERNELS
    {jump_path::vpclmulqdq, {avx2, pclmulqdq, vpclmulqdq}, {jump_block_vpclmulqdq, square_avx2, 300, 40}},
        {jump_path::pclmulqdq, {ssse3, sse41, pclmulqdq, avx2}, {jump_block_pclmulqdq, square_avx2, 600, 40}},
        {jump_path::pclmulqdq, {ssse3, sse41, pclmulqdq}, {jump_block_pclmulqdq, square_generic, 600, 140}},
#endif
        {jump_path::generic, {}, {jump_block_generic, square_generic, 1800, 140}},
  });
  return tables;
}

namespace {

constexpr capability<jump_path, jump_kernels> jumps{jump_path_variable, jump_path_names, jump_tables};

}  // namespace

const jump_table& chosen_jump_kernels() noexcept { return chosen<jumps>(); }

}  // namespace detail

namespace {

using detail::multiword;
using detail::residue;
using detail::state_block;

constexpr std::uint32_t block_draws = block_words;

multiword widen(const draw_count& n) noexcept { return {{n.word(0), n.word(1), n.word(2), 0}}; }

// Where n >= 1 draws from a block at index `from` (0 to 624) end: the blocks
// twisted on the way, and the index after the last draw (1 to 624).
struct destination {
  multiword blocks;
  std::int32_t condition;
};

destination after_draws(std::int32_t from, multiword n) noexcept {
  n.decrement();
  if (n.fits_in_word()) {
    const std::uint64_t within = n.words[0] % block_draws + static_cast<std::uint32_t>(from);
    return {{{n.words[0] / block_draws + within / block_draws, 0, 0, 0}},
            static_cast<std::int32_t>(within % block_draws) + 1};
  }
  const std::uint32_t within = n.divide(block_draws) + static_cast<std::uint32_t>(from);
  n.add(within / block_draws);
  return {n, static_cast<std::int32_t>(within % block_draws) + 1};
}

// The index a draw starts from: above 624 (but not 625) twists as 624 does.
std::int32_t starting_index(const state_record& state) noexcept {
  return std::min(state.condition, block_used_up);
}

thread_local detail::jump_work work_done{};
thread_local std::uint64_t steps_allowed = std::numeric_limits<std::uint64_t>::max();

void step_blocks(state_record& state, std::uint64_t blocks) {
  detail::require(blocks <= steps_allowed, check::range, "tessalvorin::discard");
  steps_allowed -= blocks;
  work_done.blocks_stepped += blocks;
  for (; blocks > 0; --blocks) {
    state.condition = block_used_up;
    refill(state);
  }
}

// Replaces the state block by the one `g` = x^(624 k - 1) mod P leads to: k blocks on.
void jump_blocks(state_record& state, const residue& g, const detail::jump_kernels& kernels) {
  state_block block{};
  std::copy_n(state.vector_n.begin(), block.size(), block.begin());
  kernels.jump_block(block, g);
  std::copy(block.begin(), block.end(), state.vector_n.begin());
  ++work_done.residues_applied;
}

// The exponent J = 624 k - 1 of x that leads k blocks on.
multiword blocks_exponent(multiword blocks) noexcept {
  blocks.multiply(block_draws);
  blocks.decrement();
  return blocks;
}

residue blocks_residue(const multiword& blocks, const detail::jump_kernels& kernels) {
  return detail::power_of_x(blocks_exponent(blocks), kernels.square);
}

// Whether stepping `blocks` costs less than jumping them, by the switch-over
// of the path and the squarings that the jump's residue takes.
bool cheaper_to_step(const multiword& blocks, const detail::jump_kernels& kernels) noexcept {
  if (!blocks.fits_in_word()) {
    return false;
  }
  if (blocks.words[0] < kernels.step_limit) {
    return true;
  }
  const std::uint64_t squarings = detail::squarings_for(blocks_exponent(blocks));
  return blocks.words[0] < kernels.step_limit + squarings * kernels.squaring_blocks;
}

// Reaches `end` in place, stepping or by one jump as `method` says; `state`
// is unchanged when either throws.
void advance_to(state_record& state, const destination& end, detail::advance_method method,
                const detail::jump_kernels& kernels) {
  using detail::advance_method;
  if (method == advance_method::step ||
      (method == advance_method::automatic && cheaper_to_step(end.blocks, kernels)) || end.blocks.is_zero()) {
    detail::require(end.blocks.fits_in_word(), check::range, "tessalvorin::detail::discard");
    step_blocks(state, end.blocks.words[0]);
  } else {
    jump_blocks(state, blocks_residue(end.blocks, kernels), kernels);
  }
  state.condition = end.condition;
}

// What one discard of `n` draws from index `from` costs, in blocks stepped:
// the blocks themselves where stepping is cheaper, else the jump and the
// squarings its residue takes.
std::uint64_t discard_cost(std::int32_t from, const multiword& n,
                           const detail::jump_kernels& kernels) noexcept {
  const destination end = after_draws(from, n);
  if (cheaper_to_step(end.blocks, kernels)) {
    return end.blocks.words[0];
  }
  return kernels.step_limit + detail::squarings_for(blocks_exponent(end.blocks)) * kernels.squaring_blocks;
}

}  // namespace

void detail::discard(generator& g, const draw_count& n, advance_method method) {
  check_drawable(g.state, "tessalvorin::discard");
  const multiword count = widen(n);
  if (count.is_zero()) {
    return;
  }
  const jump_kernels& kernels = chosen_jump_kernels().kernels;
  const std::int32_t from = starting_index(g.state);
  const std::size_t apart =
      method != advance_method::automatic
          ? 0
          : leading_bits_apart(count, [&](const multiword& c) { return discard_cost(from, c, kernels); });
  if (apart == 0) {
    advance_to(g.state, after_draws(from, count), method, kernels);
    return;
  }
  state_record state = g.state;
  advance_by_leading_bits(count, apart, [&](const multiword& part) {
    advance_to(state, after_draws(starting_index(state), part), method, kernels);
  });
  g.state = state;
}

detail::jump_work detail::work_on_this_thread() noexcept { return work_done; }

void detail::allow_blocks_stepped(std::uint64_t more) noexcept { steps_allowed = more; }

void discard(generator& g, const draw_count& n) { detail::discard(g, n, detail::advance_method::automatic); }

void discard(generator& g, std::uint64_t n) {
  // Within the current block only the index moves: no block is reached, and
  // a drawable state is all the checks ask.
  state_record& state = g.state;
  const auto next = static_cast<std::uint32_t>(state.condition);
  if (next < block_draws && n <= block_draws - next) {
    state.condition = static_cast<std::int32_t>(next + static_cast<std::uint32_t>(n));
    return;
  }
  discard(g, draw_count(n));
}

generator stream(const generator& base, std::uint64_t index) {
  detail::check_drawable(base.state, "tessalvorin::stream");
  generator copy = base;
  discard(copy, draw_count::stream_start(index));
  return copy;
}

std::string_view jump_path_name(jump_path path) noexcept { return detail::path_name(detail::jumps, path); }

bool jump_path_supported(jump_path path) noexcept { return detail::path_supported(detail::jumps, path); }

jump_path chosen_jump_path() noexcept { return detail::chosen_jump_kernels().path; }

stride_jump::stride_jump() {
  const destination fewest = after_draws(0, widen(draw_count::power_of_two(stream_stride_log2)));
  residue_ = std::make_unique<const detail::stride_residue>(detail::stride_residue{
      fewest.blocks.words[0], blocks_residue(fewest.blocks, detail::chosen_jump_kernels().kernels)});
}

stride_jump::~stride_jump() = default;
stride_jump::stride_jump(stride_jump&&) noexcept = default;
stride_jump& stride_jump::operator=(stride_jump&&) noexcept = default;

void stride_jump::operator()(generator& g) const {
  detail::require(residue_ != nullptr, check::range, "tessalvorin::stride_jump");
  detail::check_drawable(g.state, "tessalvorin::stride_jump");
  const destination end =
      after_draws(starting_index(g.state), widen(draw_count::power_of_two(stream_stride_log2)));
  state_record state = g.state;
  jump_blocks(state, residue_->jump, detail::chosen_jump_kernels().kernels);
  // The stride crosses one block more from late in a block.
  step_blocks(state, end.blocks.words[0] - residue_->blocks_low);
  state.condition = end.condition;
  g.state = state;
}

}  // namespace tessalvorin
