// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
// The 64-bit twister's fills: the words left in the current block, then block
// after block twisted at once and tempered straight into the output, then the
// start of one more block, whose remaining words stay for later draws.

#include <tessalvorin/mt19937_64.hpp>

#include "core/require.hpp"
#include "mt19937_64/twist.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace tessalvorin {

namespace {

using detail::twister64::n;

// 2^-53: the weight of the lowest of a double's 53 bits in [0, 1).
constexpr double unit_53 = 1.0 / 9007199254740992.0;

// 2^52 as a double, and its bits: any integer below 2^52 put in the low bits
// of that pattern is the double 2^52 + it, exactly.
constexpr double two_52 = 4503599627370496.0;
constexpr std::uint64_t two_52_bits = 0x4330000000000000U;

// The upper 53 bits of a word as a double in [0, 1), exactly: (x >> 11) 2^-53.
// Built from the low 52 bits by the pattern of 2^52 and the top bit added as
// 2^52, since SSE2 has no vector conversion from 64-bit integers; each step is
// exact, so the value is the conversion's.
inline double double_of(std::uint64_t word) noexcept {
  const std::uint64_t upper = word >> 11U;
  const std::uint64_t low = upper & ((std::uint64_t{1} << 52U) - 1U);
  const std::uint64_t top = (std::uint64_t{0} - (upper >> 52U)) & two_52_bits;
  return ((std::bit_cast<double>(two_52_bits | low) - two_52) + std::bit_cast<double>(top)) * unit_53;
}

// Whether `out` shares any byte with the engine itself.
template <class Value>
bool overlaps(std::span<const Value> out, const mt19937_64& e) noexcept {
  const std::less<> before;
  const void* out_end = out.data() + out.size();
  return before(static_cast<const void*>(&e), out_end) &&
         before(static_cast<const void*>(out.data()), static_cast<const void*>(&e + 1));
}

template <class Value>
void refuse_overlap(std::span<Value> out, const mt19937_64& e, const char* place) {
  detail::require(!overlaps(std::span<const Value>(out), e), check::range, place);
}

}  // namespace

template <typename Value, typename Convert>
void mt19937_64::fill_with(std::span<Value> out, Convert value_of) noexcept {
  while (!out.empty()) {
    if (drawn_ == n) {
      regenerate();
    }
    const std::size_t take = std::min(out.size(), n - drawn_);
    const std::uint64_t* from = words_.data() + current_ + drawn_;
    std::transform(from, from + take, out.begin(),
                   [value_of](std::uint64_t x) { return value_of(temper(x)); });
    drawn_ += take;
    out = out.subspan(take);
  }
}

void fill_words(mt19937_64& e, std::span<std::uint64_t> out) {
  refuse_overlap(out, e, "tessalvorin::fill_words");
  e.fill_with(out, [](std::uint64_t word) { return word; });
}

void fill_doubles(mt19937_64& e, std::span<double> out) {
  refuse_overlap(out, e, "tessalvorin::fill_doubles");
  e.fill_with(out, double_of);
}

}  // namespace tessalvorin
