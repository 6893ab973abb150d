// SPDX-License-Identifier: MIT
#include <tessalvorin/mt19937_64.hpp>

#include "core/twist_64.hpp"
#include "state_io/decimal.hpp"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

namespace tessalvorin {

namespace {

using detail::twister64::n;
using detail::twister64::upper_mask;
using words = std::array<std::uint64_t, n>;

// The top two bits folded into the lowest, before each multiplication.
constexpr std::uint64_t folded(std::uint64_t word) noexcept { return word ^ (word >> 62U); }

// Whether any bit of a state that decides the words to come is set.
bool decides_some_word(const words& state) noexcept {
  // The low 31 bits of the oldest word are masked off: a state with nothing set but those counts
  // as zero.
  return (state[0] & upper_mask) != 0 ||
         std::any_of(state.begin() + 1, state.end(), [](std::uint64_t w) { return w != 0; });
}

}  // namespace

// Fills block 0 and marks it fully drawn, so the seeded words are the state itself and the first
// draw regenerates. The other block may keep old contents, since state() reads none of it while
// drawn_ is n.
void mt19937_64::seed(result_type value) noexcept {
  std::uint64_t* x = words_.data();
  x[0] = static_cast<std::uint64_t>(value);
  for (std::size_t j = 1; j < n; ++j) {
    // Unsigned arithmetic wraps mod 2^64 as the recurrence demands. For seed 5489 the top two bits
    // are clear, so x[1] is the multiplier times 5489, plus 1.
    x[j] = initialization_multiplier * folded(x[j - 1]) + j;
  }
  current_ = 0;
  drawn_ = n;
}

void mt19937_64::seed_from_values(const std::array<std::uint32_t, 2 * state_size>& values) noexcept {
  words state{};
  for (std::size_t j = 0; j < n; ++j) {
    // The first value of each pair is the low half: 1 and 2 give 1 + 2 * 2^32 = 8589934593.
    state[j] = values[2 * j] | (std::uint64_t{values[2 * j + 1]} << 32U);
  }
  // From such a state the recurrence would yield zeros for ever; bit 63 lies among the bits that
  // count.
  if (!decides_some_word(state)) {
    state[0] = std::uint64_t{1} << 63U;
  }
  std::copy(state.begin(), state.end(), words_.begin());
  current_ = 0;
  drawn_ = n;
}

// Switches between offsets 0 and 312 and overwrites the older block. Callers do this only once
// drawn_ is n; earlier, the undrawn words would be skipped.
void mt19937_64::regenerate() noexcept {
  const std::size_t next = n - current_;
  detail::twister64::next_block(words_.data() + current_, words_.data() + next);
  current_ = next;
  drawn_ = 0;
}

// From drawn_ = 300, z = 400 takes 12, then 312, then 76 words, with two regenerations. A distance
// ending exactly on a block's end leaves drawn_ at n, and the next draw regenerates.
void mt19937_64::step(std::uint64_t z) noexcept {
  while (z > 0) {
    if (drawn_ == n) {
      regenerate();
    }
    // The minimum is taken in 64 bits, before narrowing, so a huge z is not truncated.
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(z, n - drawn_));
    drawn_ += take;
    z -= take;
  }
}

std::array<std::uint64_t, mt19937_64::state_size> mt19937_64::state() const noexcept {
  words state{};
  // The other block's words from `drawn_` on are the older ones.
  const std::size_t older = n - drawn_;
  // With drawn_ = 100, words 100 to 311 of the other block come first, then words 0 to 99 of the
  // current one.
  std::copy_n(words_.data() + (n - current_) + drawn_, older, state.data());
  std::copy_n(words_.data() + current_, drawn_, state.data() + older);
  return state;
}

mt19937_64 mt19937_64::from_state(const std::array<std::uint64_t, state_size>& words) {
  if (!decides_some_word(words)) {
    throw constraint_error(check::range, "tessalvorin::mt19937_64::from_state",
                           {"words: every bit that decides a later word is zero (all but the low 31 bits of "
                            "words[0]): every draw would be 0"});
  }
  mt19937_64 e;
  std::copy(words.begin(), words.end(), e.words_.begin());
  e.current_ = 0;
  e.drawn_ = n;
  return e;
}

// Compares the logical states, so engines that hold the same words at different block offsets are
// equal.
bool operator==(const mt19937_64& a, const mt19937_64& b) noexcept {
  words x = a.state();
  words y = b.state();
  x[0] &= upper_mask;
  y[0] &= upper_mask;
  return x == y;
}

std::ostream& write_standard_text(std::ostream& out, const mt19937_64& e) {
  std::string text;
  // A 64-bit number has at most 20 digits, plus one blank.
  text.reserve(21 * n);
  for (const std::uint64_t word : e.state()) {
    if (!text.empty()) {
      text.push_back(' ');
    }
    detail::append_number(text, word);
  }
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

namespace {

constexpr int end_of_input = std::char_traits<char>::eof();

using detail::is_digit;
// A fixed set, independent of the locale; end of input is not in it.
bool is_space(int c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One number of the standard text, after white space where `after_blank`
// asks for it: false where there is none, or where it does not fit in 64 bits.
bool read_number(std::streambuf& source, bool after_blank, std::uint64_t& value) {
  // sgetc only peeks and snextc advances before peeking, so the character that ends the number
  // stays unread.
  int c = source.sgetc();
  if (after_blank) {
    if (!is_space(c)) {
      return false;
    }
    while (is_space(c)) {
      c = source.snextc();
    }
  }
  if (!is_digit(c)) {
    return false;
  }
  constexpr std::uint64_t limit = ~std::uint64_t{0};
  value = 0;
  for (; is_digit(c); c = source.snextc()) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so nothing wraps: after 1844674407370955161 a digit 5 still fits,
    // giving 2^64 - 1, while 6 is refused.
    if (value > (limit - digit) / 10) {
      return false;
    }
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

std::istream& read_standard_text(std::istream& in, mt19937_64& e) {
  // The sentry skips leading white space if skipws is set, which is why the first number below
  // asks for none.
  const std::istream::sentry ready(in);
  if (!ready || in.rdbuf() == nullptr) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  std::streambuf& source = *in.rdbuf();
  std::array<std::uint64_t, mt19937_64::state_size> state{};
  for (std::size_t j = 0; j < state.size(); ++j) {
    if (!read_number(source, j != 0, state[j])) {
      // Peeking tells input that ran out from a bad character or an overflow, where the offending
      // character is still unread.
      in.setstate(source.sgetc() == end_of_input ? std::ios_base::failbit | std::ios_base::eofbit
                                                 : std::ios_base::failbit);
      return in;
    }
  }
  if (!decides_some_word(state)) {
    in.setstate(std::ios_base::failbit);
    return in;
  }
  // Assigned only after all words are read and checked, so a fault leaves `e` as it was and
  // from_state cannot throw here.
  e = mt19937_64::from_state(state);
  return in;
}

}  // namespace tessalvorin
