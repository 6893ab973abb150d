/*
 * Fills a caller's array with the generator's next words, or with floats made from them, and
 * leaves the generator placed just after the last one used. One template does the work for both
 * element types and takes its block operations from a table of kernels. The public fills use the
 * table picked once for the process, while the detail versions take a path from the caller and
 * reject one that cannot run here.
 */
#include <tessalvorin/bulk.hpp>

#include "bulk_kernels.hpp"
#include "cpu_features.hpp"
#include "twist.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace tessalvorin {

namespace {

constexpr std::size_t words = detail::twist_words;

// These overloads pick the kernel by the type of the output, so that fill is written once for
// words and floats.
void regenerate_into(const detail::fill_kernels& kernels, std::uint32_t* block, std::uint32_t* out,
                     std::size_t blocks) noexcept {
  kernels.regenerate_words(block, out, blocks);
}

void regenerate_into(const detail::fill_kernels& kernels, std::uint32_t* block, float* out,
                     std::size_t blocks) noexcept {
  kernels.regenerate_reals(block, out, blocks);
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
  // std::less orders pointers into unrelated objects, which the built-in comparison does not
  // promise. Both ranges are half-open, so an array that ends where the generator begins does not
  // overlap it.
  const std::less<> before;
  const void* out_end = out.data() + out.size();
  return before(static_cast<const void*>(&g), out_end) &&
         before(static_cast<const void*>(out.data()), static_cast<const void*>(&g + 1));
}

// The words left in the current block first, then whole blocks regenerated
// straight into `out`, then the start of one more block, whose remaining words
// stay in the state for later draws.
template <class Value>
void fill(generator& g, std::span<Value> out, const detail::fill_kernels& kernels, const char* place) {
  // An empty array returns ahead of the checks, so it neither throws nor touches the state.
  if (out.empty()) {
    return;
  }
  state_record& state = g.state;
  detail::check_drawable(state, place);
  if (overlaps(std::span<const Value>(out), g)) {
    throw constraint_error(check::range, place);
  }
  std::uint32_t* block = state.vector_n.data();
  std::size_t done = 0;
  // With 624 words to a block, condition 600 and 1000 values wanted, this step gives 24, the next
  // one whole block (976 / 624 = 1), and the last regenerates and gives 352, leaving condition at
  // 352.
  if (state.condition < block_words) {
    const auto next = static_cast<std::size_t>(state.condition);
    done = std::min(words - next, out.size());
    temper_into(kernels, block + next, out.data(), done);
    state.condition += static_cast<std::int32_t>(done);
  }
  // At least one block is left to fill only once the current block's words have all gone out, so
  // overwriting it loses none.
  if (const std::size_t blocks = (out.size() - done) / words; blocks > 0) {
    regenerate_into(kernels, block, out.data() + done, blocks);
    done += blocks * words;
    // The state now holds the last block written out, so the next draw must regenerate before it
    // reads.
    state.condition = block_used_up;
  }
  // Here 1 to 623 values remain, so the new position lies inside the block.
  if (done < out.size()) {
    const std::size_t rest = out.size() - done;
    kernels.regenerate(block);
    temper_into(kernels, block, out.data() + done, rest);
    state.condition = static_cast<std::int32_t>(rest);
  }
}

// The kernels of a path known to be supported.
const detail::fill_kernels& kernels_of_supported(fill_path path) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (path == fill_path::avx2) {
    return detail::avx2_fill_kernels();
  }
#endif
  (void)path;
  return detail::portable_fill_kernels();
}

// Throws for an unsupported path before any kernel is looked up; `place` names the caller in the
// error.
const detail::fill_kernels& kernels_of(fill_path path, const char* place) {
  if (!fill_path_supported(path)) {
    throw constraint_error(check::range, place);
  }
  return kernels_of_supported(path);
}

const detail::fill_kernels& chosen_kernels() noexcept {
  static const detail::fill_kernels& chosen = kernels_of_supported(chosen_fill_path());
  return chosen;
}

}  // namespace

void fill_words(generator& g, std::span<std::uint32_t> out) {
  fill(g, out, chosen_kernels(), "tessalvorin::fill_words");
}

void fill_reals(generator& g, std::span<float> out) {
  fill(g, out, chosen_kernels(), "tessalvorin::fill_reals");
}

std::string_view fill_path_name(fill_path path) noexcept {
  switch (path) {
    case fill_path::portable:
      return "portable";
    case fill_path::avx2:
      return "avx2";
  }
  return "unknown";
}

bool fill_path_supported(fill_path path) noexcept {
  switch (path) {
    case fill_path::portable:
      return true;
    case fill_path::avx2:
      // Both are needed: the kernels compiled into this build and a processor that reports AVX2.
      return detail::avx2_fill_kernels_built && detail::detected_cpu_features().avx2;
  }
  return false;
}

fill_path chosen_fill_path() noexcept {
  static const fill_path chosen =
      fill_path_supported(fill_path::avx2) ? fill_path::avx2 : fill_path::portable;
  return chosen;
}

// The path is checked while the arguments are evaluated, so an unsupported one throws even when
// `out` is empty.
void detail::fill_words(generator& g, std::span<std::uint32_t> out, fill_path path) {
  fill(g, out, kernels_of(path, "tessalvorin::detail::fill_words"), "tessalvorin::fill_words");
}

void detail::fill_reals(generator& g, std::span<float> out, fill_path path) {
  fill(g, out, kernels_of(path, "tessalvorin::detail::fill_reals"), "tessalvorin::fill_reals");
}

}  // namespace tessalvorin
