// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
// The 64-bit twister's fills, on the kernels of the fill path chosen
// (fill/kernels.hpp): the words left in the current block, then block after
// block twisted into the other and tempered straight into the output, then
// the start of one more block, whose remaining words stay for later draws.

#include <tessalvorin/mt19937_64.hpp>

#include "core/require.hpp"
#include "core/twist_64.hpp"
#include "fill/conversion.hpp"
#include "fill/kernels.hpp"
#include "fill/twister64.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace tessalvorin {

namespace {

using detail::twister64_fill_kernels;
using detail::twister64::n;
using detail::twister64_values::per_word;

const twister64_fill_kernels& kernels() noexcept { return *detail::chosen_fill_kernels().twister64; }

void twist_into(const twister64_fill_kernels& k, const std::uint64_t* from, std::uint64_t* to,
                std::uint64_t* out) noexcept {
  k.twist_words(from, to, out);
}
void twist_into(const twister64_fill_kernels& k, const std::uint64_t* from, std::uint64_t* to,
                double* out) noexcept {
  k.twist_doubles(from, to, out);
}
void twist_into(const twister64_fill_kernels& k, const std::uint64_t* from, std::uint64_t* to,
                std::uint32_t* out) noexcept {
  k.twist_halves(from, to, out);
}
void twist_into(const twister64_fill_kernels& k, const std::uint64_t* from, std::uint64_t* to,
                float* out) noexcept {
  k.twist_reals(from, to, out);
}

void temper_into(const twister64_fill_kernels& k, const std::uint64_t* words, std::uint64_t* out,
                 std::size_t count) noexcept {
  k.temper_words(words, out, count);
}
void temper_into(const twister64_fill_kernels& k, const std::uint64_t* words, double* out,
                 std::size_t count) noexcept {
  k.temper_doubles(words, out, count);
}
void temper_into(const twister64_fill_kernels& k, const std::uint64_t* words, std::uint32_t* out,
                 std::size_t count) noexcept {
  k.temper_halves(words, out, count);
}
void temper_into(const twister64_fill_kernels& k, const std::uint64_t* words, float* out,
                 std::size_t count) noexcept {
  k.temper_reals(words, out, count);
}

// The last value of a 32-bit fill of odd length: that of the high half of
// tempered word `y`, whose low half is dropped.
void put_high(std::uint32_t* at, std::uint64_t y) noexcept {
  detail::twister64_values::put(at, detail::twister64_values::high_half(y));
}
void put_high(float* at, std::uint64_t y) noexcept {
  detail::twister64_values::put(at, detail::conversion::real_of(detail::twister64_values::high_half(y)));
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

template <typename Value>
void mt19937_64::fill_with(std::span<Value> out) noexcept {
  constexpr std::size_t values = per_word<Value>;
  const twister64_fill_kernels& k = kernels();
  const std::size_t count = out.size() / values;
  std::size_t done = 0;
  if (drawn_ < n) {
    done = std::min(count, n - drawn_);
    temper_into(k, words_.data() + current_ + drawn_, out.data(), done);
    drawn_ += done;
  }
  for (; count - done >= n; done += n) {
    const std::size_t next = n - current_;
    twist_into(k, words_.data() + current_, words_.data() + next, out.data() + values * done);
    current_ = next;
    drawn_ = n;
  }
  if (done < count) {
    regenerate();
    drawn_ = count - done;
    temper_into(k, words_.data() + current_, out.data() + values * done, drawn_);
  }
  if constexpr (values == 2) {
    if (out.size() % 2 != 0) {
      put_high(out.data() + out.size() - 1, (*this)());
    }
  }
}

void fill_words(mt19937_64& e, std::span<std::uint64_t> out) {
  refuse_overlap(out, e, "tessalvorin::fill_words");
  e.fill_with(out);
}

void fill_doubles(mt19937_64& e, std::span<double> out) {
  refuse_overlap(out, e, "tessalvorin::fill_doubles");
  e.fill_with(out);
}

void fill_words(mt19937_64& e, std::span<std::uint32_t> out) {
  refuse_overlap(out, e, "tessalvorin::fill_words");
  e.fill_with(out);
}

void fill_reals(mt19937_64& e, std::span<float> out) {
  refuse_overlap(out, e, "tessalvorin::fill_reals");
  e.fill_with(out);
}

}  // namespace tessalvorin
