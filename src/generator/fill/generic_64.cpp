// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
// The 64-bit twister's generic fill kernels: its block twisted by the plain
// loops of core/twist_64.hpp, then tempered and converted from `to`, still in
// the caches, by loops the compiler vectorises for the baseline instruction set.

#include "core/twist_64.hpp"
#include "fill/kernels.hpp"
#include "fill/twister64.hpp"

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

namespace {

using twister64::n;

template <class Value>
void temper_into(const std::uint64_t* words, Value* out, std::size_t count) noexcept {
  twister64_values::temper_range(words, out, 0, count);
}

template <class Value>
void twist_into(const std::uint64_t* from, std::uint64_t* to, Value* out) noexcept {
  twister64::next_block(from, to);
  temper_into(to, out, n);
}

}  // namespace

const twister64_fill_kernels generic_twister64_fill_kernels{
    twist_into<std::uint64_t>,  twist_into<double>,  twist_into<std::uint32_t>,  twist_into<float>,
    temper_into<std::uint64_t>, temper_into<double>, temper_into<std::uint32_t>, temper_into<float>};

}  // namespace tessalvorin::detail
