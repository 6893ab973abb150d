// SPDX-License-Identifier: MIT
#include <tessalvorin/mt19937_64.hpp>

#include "core/require.hpp"
#include "jump/kernels.hpp"
#include "jump/multiword.hpp"
#include "jump/sparse.hpp"
#include "mt19937_64/polynomial.hpp"
#include "platform/config.hpp"
#include "platform/dispatch.hpp"

#include <array>
#include <memory>
#include <span>

namespace tessalvorin {

namespace detail::twister64 {

// Stepping a block of 312 draws costs about 0.185 us; applying a residue
// costs 318 us plain, 94 us by PCLMULQDQ and 58 us by VPCLMULQDQ, and each
// squaring of it 35 us plain and 15 us with AVX2 (bench/mt19937_64_bench,
// jump/, on an AMD EPYC of the Zen 3 family): the blocks below which stepping
// costs less than a jump whose residue takes no squaring, and the blocks more
// for each squaring it takes.
std::span<const jump_table> jump_tables() noexcept {
  using enum cpu_feature;
  static constexpr auto tables = std::to_array<jump_table>({
#if TESSALVORIN_X86_KERNELS
    {jump_path::vpclmulqdq, {avx2, pclmulqdq, vpclmulqdq}, {jumped_vpclmulqdq, square_avx2, 320, 80}},
        {jump_path::pclmulqdq, {ssse3, sse41, pclmulqdq, avx2}, {jumped_pclmulqdq, square_avx2, 510, 80}},
        {jump_path::pclmulqdq, {ssse3, sse41, pclmulqdq}, {jumped_pclmulqdq, square_generic, 510, 190}},
#endif
        {jump_path::generic, {}, {jumped_generic, square_generic, 1900, 210}},
  });
  return tables;
}

namespace {

constexpr capability<jump_path, jump_kernels> jumps{jump_path_variable, jump_path_names, jump_tables};

}  // namespace

const jump_table& chosen_jump_kernels() noexcept { return chosen<jumps>(); }

}  // namespace detail::twister64

namespace {

using detail::multiword;
using detail::twister64::residue;

const detail::twister64::jump_kernels& kernels() noexcept {
  return detail::twister64::chosen_jump_kernels().kernels;
}

multiword widen(const draw_count& n) noexcept { return {{n.word(0), n.word(1), n.word(2), 0}}; }

// The exponent J - 1 of x that leads J draws on.
multiword draws_exponent(multiword draws) noexcept {
  draws.decrement();
  return draws;
}

residue draws_residue(const multiword& draws) {
  return detail::twister64::power_of_x(draws_exponent(draws), kernels().square);
}

// Jumps by a residue, and by a count of draws: out of line, so that their
// words and residues (8 KiB) are no part of the frame of a discard that steps.
// The engine jumped to is made on the heap, in place, so that the kernels
// (the vpclmulqdq path's 19 KiB) find the stack the header gives.
TESSALVORIN_NOINLINE void jump(mt19937_64& e, const residue& g) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory,modernize-make-unique): made in place, not moved in
  const std::unique_ptr<const mt19937_64> jumped(
      new mt19937_64(mt19937_64::from_state(kernels().jumped(e.state(), g))));
  e = *jumped;
}

TESSALVORIN_NOINLINE void jump_by(mt19937_64& e, const multiword& draws) { jump(e, draws_residue(draws)); }

// Whether stepping `draws` costs less than jumping them.
bool cheaper_to_step(const multiword& draws) noexcept {
  if (!draws.fits_in_word()) {
    return false;
  }
  const std::uint64_t blocks = draws.words[0] / mt19937_64::state_size;
  const detail::twister64::jump_kernels& k = kernels();
  return blocks < k.step_limit + detail::twister64::squarings_for(draws_exponent(draws)) * k.squaring_blocks;
}

// What one discard of `draws` costs, in blocks stepped: the blocks
// themselves where stepping is cheaper, else the jump and the squarings its
// residue takes, by the chosen path's switch-over.
std::uint64_t discard_cost(const multiword& draws) noexcept {
  if (cheaper_to_step(draws)) {
    return draws.words[0] / mt19937_64::state_size;
  }
  const detail::twister64::jump_kernels& k = kernels();
  return k.step_limit + detail::twister64::squarings_for(draws_exponent(draws)) * k.squaring_blocks;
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
  // The parts go to a copy on the heap, so that a discard is whole or not at
  // all and the jumps' kernels find the stack the header gives.
  const auto copy = std::make_unique<mt19937_64>(e);
  detail::advance_by_leading_bits(draws, apart,
                                  [&copy, &advance](const multiword& part) { advance(*copy, part); });
  e = *copy;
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
