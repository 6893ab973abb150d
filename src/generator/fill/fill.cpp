// SPDX-License-Identifier: MIT
#include <tessalvorin/fill.hpp>

#include "core/require.hpp"
#include "core/state.hpp"
#include "fill/conversion.hpp"
#include "fill/kernels.hpp"
#include "platform/dispatch.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>

namespace tessalvorin {

namespace detail {

std::span<const fill_table> fill_tables() noexcept {
  static const auto tables = std::to_array<fill_table>({
#if TESSALVORIN_X86_KERNELS
    {fill_path::avx2, {cpu_feature::avx2}, avx2_fill_kernels},
#endif
        {fill_path::generic, {}, generic_fill_kernels},
  });
  return tables;
}

}  // namespace detail

namespace {

// The paths' names, in the order of fill_path's values.
constexpr std::array<std::string_view, 2> names{"generic", "avx2"};
constexpr detail::capability<fill_path, detail::fill_kernels> fills{"TESSALVORIN_FILL_PATH", names,
                                                                    detail::fill_tables};

constexpr std::size_t words = mt19937_parameters::state_size;

void twist_into(const detail::fill_kernels& kernels, std::uint32_t* block, std::uint32_t* out,
                std::size_t blocks) noexcept {
  kernels.twist_words(block, out, blocks);
}

void twist_into(const detail::fill_kernels& kernels, std::uint32_t* block, float* out,
                std::size_t blocks) noexcept {
  kernels.twist_reals(block, out, blocks);
}

void temper_into(const detail::fill_kernels& kernels, const std::uint32_t* from, std::uint32_t* out,
                 std::size_t count) noexcept {
  kernels.temper_words(from, out, count);
}

void temper_into(const detail::fill_kernels& kernels, const std::uint32_t* from, float* out,
                 std::size_t count) noexcept {
  kernels.temper_reals(from, out, count);
}

// Whether `out` shares any byte with the generator itself.
template <class Value>
bool overlaps(std::span<const Value> out, const generator& g) noexcept {
  const std::less<> before;
  const void* out_end = out.data() + out.size();
  return before(static_cast<const void*>(&g), out_end) &&
         before(static_cast<const void*>(out.data()), static_cast<const void*>(&g + 1));
}

// The words left in the current block first, then whole blocks twisted
// straight into `out`, then the start of one more block, whose remaining words
// stay in the state for later draws.
template <class Value>
void fill(generator& g, std::span<Value> out, const char* place) {
  if (out.empty()) {
    return;
  }
  state_record& state = g.state;
  detail::check_drawable(state, place);
  detail::require(!overlaps(std::span<const Value>(out), g), check::range, place);
  const detail::fill_kernels& kernels = detail::chosen<fills>().kernels;
  std::uint32_t* block = state.vector_n.data();
  std::size_t done = 0;
  if (state.condition < block_words) {
    const auto next = static_cast<std::size_t>(state.condition);
    done = std::min(words - next, out.size());
    temper_into(kernels, block + next, out.data(), done);
    state.condition += static_cast<std::int32_t>(done);
  }
  if (const std::size_t blocks = (out.size() - done) / words; blocks > 0) {
    twist_into(kernels, block, out.data() + done, blocks);
    done += blocks * words;
    state.condition = block_used_up;
  }
  if (done < out.size()) {
    const std::size_t rest = out.size() - done;
    kernels.twist_block(block);
    temper_into(kernels, block, out.data() + done, rest);
    state.condition = static_cast<std::int32_t>(rest);
  }
}

// The pair that straddles the end of the block: its last word, and the first
// of the block twisted after it.
double straddling_pair(const detail::fill_kernels& kernels, std::uint32_t* block) noexcept {
  const std::uint32_t first = temper(block[words - 1]);
  kernels.twist_block(block);
  return detail::conversion::double_of(detail::conversion::pair_of(first, temper(block[0])));
}

// The pairs left in the current block first (and a pair across its end, from
// an odd index); then, from the start of a block, whole blocks twisted
// straight into `out`; the start of one more block, whose remaining words
// stay in the state for later draws. From an odd index every block has a pair
// across its end, so the blocks are twisted one at a time and their pairs
// converted from the state.
void fill_pairs(generator& g, std::span<double> out) {
  static constexpr std::size_t block_pairs = words / 2;
  const detail::fill_kernels& kernels = detail::chosen<fills>().kernels;
  state_record& state = g.state;
  std::uint32_t* block = state.vector_n.data();
  std::size_t next = std::min(static_cast<std::size_t>(state.condition), words);
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t left = out.size() - done;
    if (next == words && left >= block_pairs) {
      const std::size_t blocks = left / block_pairs;
      kernels.twist_doubles(block, out.data() + done, blocks);
      done += blocks * block_pairs;
    } else if (next == words - 1) {
      const double value = straddling_pair(kernels, block);
      std::memcpy(out.data() + done, &value, sizeof value);
      ++done;
      next = 1;
    } else {
      if (next == words) {
        kernels.twist_block(block);
        next = 0;
      }
      const std::size_t pairs = std::min((words - next) / 2, left);
      kernels.temper_doubles(block + next, out.data() + done, pairs);
      done += pairs;
      next += 2 * pairs;
    }
  }
  state.condition = static_cast<std::int32_t>(next);
}

}  // namespace

void fill_words(generator& g, std::span<std::uint32_t> out) { fill(g, out, "tessalvorin::fill_words"); }

void fill_reals(generator& g, std::span<float> out) { fill(g, out, "tessalvorin::fill_reals"); }

void fill_doubles(generator& g, std::span<double> out) {
  static constexpr const char* place = "tessalvorin::fill_doubles";
  if (out.empty()) {
    return;
  }
  detail::check_drawable(g.state, place);
  detail::require(!overlaps(std::span<const double>(out), g), check::range, place);
  fill_pairs(g, out);
}

std::string_view fill_path_name(fill_path path) noexcept { return detail::path_name(fills, path); }

bool fill_path_supported(fill_path path) noexcept { return detail::path_supported(fills, path); }

fill_path chosen_fill_path() noexcept { return detail::chosen<fills>().path; }

const detail::fill_kernels& detail::chosen_fill_kernels() noexcept { return chosen<fills>().kernels; }

}  // namespace tessalvorin
