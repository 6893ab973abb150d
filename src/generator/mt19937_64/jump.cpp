// SPDX-License-Identifier: MIT
#include <tessalvorin/mt19937_64.hpp>

#include "core/require.hpp"
#include "jump/multiword.hpp"
#include "jump/sparse.hpp"
#include "mt19937_64/polynomial.hpp"
#include "platform/config.hpp"

#include <memory>

namespace tessalvorin {

namespace {

using detail::multiword;
using detail::twister64::residue;

// Stepping a block of 312 draws costs about 0.17 us, applying a residue 320
// us and each squaring of it 35 us (bench/mt19937_64_bench, jump/): blocks
// below which stepping costs less than a jump whose residue takes no
// squaring, and blocks more for each squaring it takes.
constexpr std::uint64_t step_limit = 1900;
constexpr std::uint64_t squaring_blocks = 210;

multiword widen(const draw_count& n) noexcept { return {{n.word(0), n.word(1), n.word(2), 0}}; }

// The exponent J - 1 of x that leads J draws on.
multiword draws_exponent(multiword draws) noexcept {
  draws.decrement();
  return draws;
}

residue draws_residue(const multiword& draws) { return detail::twister64::power_of_x(draws_exponent(draws)); }

// Jumps by a residue, and by a count of draws: out of line, so that their
// words and residues (12 KiB) are no part of the frame of a discard that steps.
TESSALVORIN_NOINLINE void jump(mt19937_64& e, const residue& g) {
  e = mt19937_64::from_state(detail::twister64::jumped(e.state(), g));
}

TESSALVORIN_NOINLINE void jump_by(mt19937_64& e, const multiword& draws) { jump(e, draws_residue(draws)); }

// Whether stepping `draws` costs less than jumping them.
bool cheaper_to_step(const multiword& draws) noexcept {
  if (!draws.fits_in_word()) {
    return false;
  }
  const std::uint64_t blocks = draws.words[0] / mt19937_64::state_size;
  return blocks < step_limit + detail::twister64::squarings_for(draws_exponent(draws)) * squaring_blocks;
}

// What one discard of `draws` costs, in blocks stepped: the blocks
// themselves where stepping is cheaper, else the jump and the squarings its
// residue takes.
std::uint64_t discard_cost(const multiword& draws) noexcept {
  if (cheaper_to_step(draws)) {
    return draws.words[0] / mt19937_64::state_size;
  }
  return step_limit + detail::twister64::squarings_for(draws_exponent(draws)) * squaring_blocks;
}

}  // namespace

void discard(mt19937_64& e, const draw_count& n) {
  // One discard, stepping or by one jump.
  const auto advance = [](mt19937_64& twister, const multiword& draws) {
    if (cheaper_to_step(draws)) {
      twister.step(draws.words[0]);
      return;
    }
    jump_by(twister, draws);
  };
  const multiword draws = widen(n);
  const std::size_t apart = detail::leading_bits_apart(draws, discard_cost);
  if (apart == 0) {
    advance(e, draws);
    return;
  }
  mt19937_64 copy = e;
  detail::advance_by_leading_bits(draws, apart,
                                  [&copy, &advance](const multiword& part) { advance(copy, part); });
  e = copy;
}

mt19937_64 stream(const mt19937_64& base, std::uint64_t index) {
  mt19937_64 copy = base;
  discard(copy, draw_count::stream_start(index));
  return copy;
}

struct mt19937_64::stride_jump::residue {
  detail::twister64::residue jump;
};

mt19937_64::stride_jump::stride_jump()
    : residue_(std::make_unique<const residue>(
          residue{draws_residue(widen(draw_count::power_of_two(stream_stride_log2)))})) {}

mt19937_64::stride_jump::~stride_jump() = default;
mt19937_64::stride_jump::stride_jump(stride_jump&&) noexcept = default;
mt19937_64::stride_jump& mt19937_64::stride_jump::operator=(stride_jump&&) noexcept = default;

void mt19937_64::stride_jump::operator()(mt19937_64& e) const {
  detail::require(residue_ != nullptr, check::range, "tessalvorin::mt19937_64::stride_jump");
  jump(e, residue_->jump);
}

}  // namespace tessalvorin
