// SPDX-License-Identifier: MIT
#include <tessalvorin/engine.hpp>
#include <tessalvorin/state_io.hpp>

#include "core/state.hpp"
#include "core/twist.hpp"
#include "state_io/decimal.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <streambuf>
#include <string>
#include <utility>

namespace tessalvorin {

seed_key seed_key::from_entropy() {
  std::random_device device;
  static_assert(std::random_device::max() - std::random_device::min() == 0xFFFFFFFFU,
                "each draw of the device gives one word");
  seed_key key;
  for (std::uint32_t& word : key.words) {
    word = static_cast<std::uint32_t>(device() - std::random_device::min());
  }
  return key;
}

void mt19937::seed_from_words(generator& g, const std::array<std::uint32_t, state_size>& words) noexcept {
  g.seed = tessalvorin::default_seed;  // the generator's, not the engine's
  g.keys.reset();
  std::copy(words.begin(), words.end(), g.state.vector_n.begin());
  g.state.vector_n[state_size] = 0;
  // A state whose bits that the recurrence reads are all zero (of word 0 only
  // the upper bit) would draw zeros for ever.
  if (detail::is_degenerate(g.state)) {
    g.state.vector_n[0] = detail::upper_mask;
  }
  g.state.condition = block_used_up;
}

namespace {

// What a state can do next: draw, or raise for one of two reasons.
enum class readiness { drawable, never_seeded, negative_condition };

readiness readiness_of(const state_record& state) noexcept {
  if (state.condition == never_seeded) {
    return readiness::never_seeded;
  }
  return state.condition < 0 ? readiness::negative_condition : readiness::drawable;
}

// The untempered words of the next 624 draws: the rest of the block, then the
// start of the next one. They decide every later word (each word follows from
// the three words 624, 623 and 227 places before it).
std::array<std::uint32_t, block_words> next_block_words(const state_record& state) noexcept {
  const auto position = static_cast<std::size_t>(std::min(state.condition, block_used_up));
  std::array<std::uint32_t, block_words + 1> next = state.vector_n;
  detail::twist_block(next.data());
  std::array<std::uint32_t, block_words> words{};
  const std::span<const std::uint32_t> rest =
      std::span(state.vector_n).subspan(position, static_cast<std::size_t>(block_words) - position);
  std::copy(rest.begin(), rest.end(), words.begin());
  std::copy_n(next.begin(), position, words.begin() + static_cast<std::ptrdiff_t>(rest.size()));
  return words;
}

}  // namespace

bool mt19937::same_futures(const generator& a, const generator& b) noexcept {
  const readiness ra = readiness_of(a.state);
  if (ra != readiness_of(b.state)) {
    return false;
  }
  return ra != readiness::drawable || next_block_words(a.state) == next_block_words(b.state);
}

namespace {

using detail::state_block;

constexpr std::size_t n = mt19937_parameters::state_size;
constexpr std::size_t m = mt19937_parameters::shift_size;

// ---- The standard's text, written

// Throws unless the block's first word has the lower bits from which the twist
// made its last: of a block the twist makes, the one part that the words
// before it do not decide once the block's other words are given. `mixed` is
// `untwisted` of the last word with its far word mixed out.
void require_twisted_block(std::uint32_t mixed, std::uint32_t first, std::string_view place) {
  if (((mixed ^ first) & detail::lower_mask) != 0) {
    throw constraint_error(
        check::range, place,
        {"the state block is not one the twist makes (word 623 does not follow from words 0 "
         "and 396): no words lead to its draws"});
  }
}

// The 624 words before the next one drawn, X(i-624) ... X(i-1). In `words`
// the block is words 624 to 1247, and the block before it, 0 to 623, is found
// again from `next` on, last word first: each word of the block, its far word
// mixed out, gives the upper bit of the word 624 places before it and the
// lower bits of the word 623 places before.
state_block preceding_words(const state_record& state, std::string_view place) {
  const auto next = static_cast<std::size_t>(std::min(state.condition, block_used_up));
  std::array<std::uint32_t, 2 * n> words{};
  std::copy_n(state.vector_n.begin(), n, words.begin() + n);
  if (next < n) {
    require_twisted_block(detail::untwisted(words[2 * n - 1] ^ words[n - 1 + m]), words[n], place);
  }
  for (std::size_t k = n; k-- > next;) {
    const std::uint32_t upper = detail::untwisted(words[k + n] ^ words[k + m]) & detail::upper_mask;
    // The lower bits of the word before the block's first are kept by none.
    const std::uint32_t lower =
        k == 0 ? 0 : detail::untwisted(words[k + n - 1] ^ words[k + m - 1]) & detail::lower_mask;
    words[k] = upper | lower;
  }
  state_block preceding{};
  std::copy_n(words.begin() + static_cast<std::ptrdiff_t>(next), n, preceding.begin());
  return preceding;
}

std::string standard_text(const state_block& words) {
  std::string text;
  text.reserve(11 * words.size());
  for (const std::uint32_t word : words) {
    if (!text.empty()) {
      text.push_back(' ');
    }
    detail::append_number(text, word);
  }
  return text;
}

// ---- The standard's text, read

constexpr bool is_white_space(int c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the 624 numbers of the standard's text through a stream buffer,
// stopping after the last digit of the last, or at the first fault.
class standard_text_reader {
 public:
  explicit standard_text_reader(std::streambuf& source) : source_(source) {}

  // The words, or false at a fault.
  bool read(state_block& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0 && !skip_white_space()) {
        return false;
      }
      if (!read_number(words[i])) {
        return false;
      }
    }
    return true;
  }

  [[nodiscard]] bool reached_end() const noexcept { return reached_end_; }

 private:
  static constexpr int eof = std::char_traits<char>::eof();
  static constexpr std::uint64_t word_limit = std::numeric_limits<std::uint32_t>::max();

  int peek() {
    const int c = source_.sgetc();
    reached_end_ = reached_end_ || c == eof;
    return c;
  }

  // One white space character at least, and all that follow.
  bool skip_white_space() {
    if (!is_white_space(peek())) {
      return false;
    }
    do {
      source_.sbumpc();
    } while (is_white_space(peek()));
    return true;
  }

  // Decimal digits, at least one, of a value that fits in a word.
  bool read_number(std::uint32_t& word) {
    if (!detail::is_digit(peek())) {
      return false;
    }
    std::uint64_t value = 0;
    do {
      value = value * 10 + static_cast<std::uint64_t>(source_.sbumpc() - '0');
      if (value > word_limit) {
        return false;
      }
    } while (detail::is_digit(peek()));
    word = static_cast<std::uint32_t>(value);
    return true;
  }

  std::streambuf& source_;
  bool reached_end_ = false;
};

// Whether the words, as a block, are degenerate (`is_degenerate`).
bool degenerate(const state_block& words) noexcept {
  state_record state;
  std::copy(words.begin(), words.end(), state.vector_n.begin());
  return is_degenerate(state);
}

}  // namespace

std::ostream& write_standard_text(std::ostream& out, const generator& g) {
  constexpr std::string_view place = "tessalvorin::write_standard_text";
  detail::check_drawable(g.state, place);
  const std::string text = standard_text(preceding_words(g.state, place));
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::ostream& operator<<(std::ostream& out, const mt19937& e) { return out << e.generator_; }

std::istream& operator>>(std::istream& in, mt19937& e) {
  const std::istream::sentry ready(in);
  if (!ready || in.rdbuf() == nullptr) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  if (!detail::is_digit(in.rdbuf()->sgetc())) {
    generator read;
    if (in >> read) {
      if (read.state.condition == never_seeded) {
        in.setstate(std::ios_base::failbit);
      } else {
        e.generator_ = std::move(read);
      }
    }
    return in;
  }
  standard_text_reader reader(*in.rdbuf());
  state_block words{};
  const bool read = reader.read(words) && !degenerate(words);
  if (read) {
    mt19937::seed_from_words(e.generator_, words);
  }
  in.setstate((read ? std::ios_base::goodbit : std::ios_base::failbit) |
              (reader.reached_end() ? std::ios_base::eofbit : std::ios_base::goodbit));
  return in;
}

}  // namespace tessalvorin
