// SPDX-License-Identifier: MIT
// A real is sign and magnitude, the magnitude 32 bits above the point and 320
// below in 32-bit words; sums are exact, products and quotients truncated, so
// that each series below is within 2^-310 of its value.

#include "elementary_derivation.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::tools {
namespace {

using detail::elementary::elementary_tables;
using detail::wide::fixed;

// Word 10 is the whole part and words 0 to 9 the fraction, so bit index i has weight 2^(i - 320):
// the 1 of 1.0 is bit 320.
constexpr std::size_t fraction_words = 10;
constexpr std::size_t word_count = fraction_words + 1;
constexpr int fraction_bits = 32 * static_cast<int>(fraction_words);

struct real {
  std::array<std::uint32_t, word_count> words{};  // words[0] the least significant
  // Zero is kept without a sign: sums, negation, full products and quotients test is_zero before
  // they set this.
  bool minus = false;
};

bool is_zero(const real& a) {
  return std::ranges::all_of(a.words, [](std::uint32_t w) { return w == 0; });
}

// The highest word that differs decides. Equal magnitudes give false, so operator+ then subtracts
// them in the order given and gets zero.
bool magnitude_below(const real& a, const real& b) {
  for (std::size_t i = word_count; i-- > 0;) {
    if (a.words[i] != b.words[i]) {
      return a.words[i] < b.words[i];
    }
  }
  return false;
}

// A carry out of the top word is dropped, so the sum must stay below 2^32.
real add_magnitudes(const real& a, const real& b) {
  real sum;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < word_count; ++i) {
    carry += std::uint64_t{a.words[i]} + b.words[i];
    sum.words[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  return sum;
}

// |a| - |b| for |a| >= |b|.
real subtract_magnitudes(const real& a, const real& b) {
  real difference;
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < word_count; ++i) {
    // The subtrahend can reach 2^32, hence 64 bits. For words 0 and 1 the borrow is 1 and the word
    // becomes 2^32 - 1 = 0xffffffff.
    const std::uint64_t subtrahend = std::uint64_t{b.words[i]} + borrow;
    borrow = a.words[i] < subtrahend ? 1 : 0;
    difference.words[i] =
        static_cast<std::uint32_t>((std::uint64_t{a.words[i]} + (borrow << 32)) - subtrahend);
  }
  return difference;
}

real operator+(const real& a, const real& b) {
  if (a.minus == b.minus) {
    real sum = add_magnitudes(a, b);
    sum.minus = a.minus;
    return sum;
  }
  // With opposite signs the smaller magnitude is taken from the larger, as subtract_magnitudes
  // requires, and the larger one gives the sign.
  if (magnitude_below(a, b)) {
    real difference = subtract_magnitudes(b, a);
    difference.minus = b.minus;
    return difference;
  }
  real difference = subtract_magnitudes(a, b);
  difference.minus = a.minus && !is_zero(difference);
  return difference;
}

real operator-(const real& a) {
  real negated = a;
  negated.minus = !a.minus && !is_zero(a);
  return negated;
}

real operator-(const real& a, const real& b) { return a + (-b); }

real operator*(const real& a, const real& b) {
  std::array<std::uint64_t, 2 * word_count + 1> product{};
  for (std::size_t i = 0; i < word_count; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < word_count; ++j) {
      // This cannot overflow: (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1, the largest product plus a
      // stored word plus a carry.
      carry += product[i + j] + std::uint64_t{a.words[i]} * b.words[j];
      product[i + j] = carry & 0xffffffffU;
      carry >>= 32;
    }
    product[i + word_count] += carry;
  }
  real truncated;
  for (std::size_t i = 0; i < word_count; ++i) {
    // The full product has 640 bits below the point; skipping its ten lowest words leaves 320 and
    // truncates towards zero. What lies above word 20 is lost, so the product must be below 2^32.
    truncated.words[i] = static_cast<std::uint32_t>(product[i + fraction_words]);
  }
  truncated.minus = (a.minus != b.minus) && !is_zero(truncated);
  return truncated;
}

real operator*(const real& a, std::uint32_t n) {
  real product = a;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < word_count; ++i) {
    carry += std::uint64_t{a.words[i]} * n;
    product.words[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  return product;
}

// Long division from the top word down, for n > 0. The remainder is below n, so each partial
// quotient fits in 32 bits.
real operator/(const real& a, std::uint32_t n) {
  real quotient = a;
  std::uint64_t remainder = 0;
  for (std::size_t i = word_count; i-- > 0;) {
    const std::uint64_t dividend = (remainder << 32) | a.words[i];
    quotient.words[i] = static_cast<std::uint32_t>(dividend / n);
    remainder = dividend % n;
  }
  quotient.minus = a.minus && !is_zero(quotient);
  return quotient;
}

real whole(std::int64_t n) {
  real value;
  value.words[fraction_words] = static_cast<std::uint32_t>(n < 0 ? -n : n);
  value.minus = n < 0;
  return value;
}

// The bit of |a| of weight 2^-(fraction_bits - index).
bool bit(const real& a, int index) {
  // An index below 0 reads as 0, which lets the rounding code ask for bits finer than 2^-320. The
  // upper end is not checked: index must be below 352.
  return index >= 0 && ((a.words[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1U) != 0;
}

// The index of the highest set bit, 320 for 1.0, or -1 for zero, which leaves the loop in
// nearest_multiple nothing to gather.
int leading_bit(const real& a) {
  for (std::size_t i = word_count; i-- > 0;) {
    if (a.words[i] != 0) {
      return static_cast<int>(i) * 32 + 31 - std::countl_zero(a.words[i]);
    }
  }
  return -1;
}

// a rounded to the nearest multiple of 2^grid (ties to even), |a| < 2^32 and
// the result exactly a double (53 bits or fewer).
double nearest_multiple(const real& a, int grid) {
  // For grid = -42 this is 278; ln 2 has its leading bit at 319, so units collects 42 bits.
  const int last = fraction_bits + grid;  // the index of the bit of weight 2^grid
  std::uint64_t units = 0;
  for (int index = leading_bit(a); index >= last; --index) {
    units = (units << 1) | static_cast<std::uint64_t>(bit(a, index));
  }
  bool sticky = false;
  for (int index = last - 2; index >= 0; --index) {
    sticky = sticky || bit(a, index);
  }
  // Bit last - 1 is the half. Exactly half, with nothing set below it, rounds up only when units
  // is odd.
  if (bit(a, last - 1) && (sticky || (units & 1U) != 0)) {
    ++units;
  }
  const double magnitude =
      static_cast<double>(units) * std::bit_cast<double>(static_cast<std::uint64_t>(grid + 1023) << 52);
  return a.minus ? -magnitude : magnitude;
}

// The double nearest a, for a = 0 or 2^-900 < |a| < 2^32.
double nearest_double(const real& a) {
  // This grid puts the leading bit at 2^52 in units, giving 53 significant bits. A carry to 2^53
  // is still exact.
  return is_zero(a) ? 0.0 : nearest_multiple(a, leading_bit(a) - fraction_bits - 52);
}

// x must be zero or a normal double below 2^32 in magnitude with no set bit under 2^-320, as set
// bits are stored by index without a check.
real exact(double x) {
  real value;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  // The shift drops the sign, so both zeros return here, before the implicit leading 1 would be
  // added to them.
  if ((bits << 1) == 0) {
    return value;
  }
  // 1075 is the bias 1023 plus the 52 fraction bits. For 1.0 the exponent is -52, and bit 52 of
  // the significand lands at index 320.
  const int exponent = static_cast<int>((bits >> 52) & 0x7ffU) - 1075;
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  for (int b = 0; b < 53; ++b) {
    if (((significand >> b) & 1U) != 0) {
      const int index = b + exponent + fraction_bits;
      value.words[static_cast<std::size_t>(index / 32)] |= std::uint32_t{1} << (index % 32);
    }
  }
  value.minus = x < 0.0;
  return value;
}

// The fixed number nearest a (two's complement for a negative a), |a| < 2^31.
fixed nearest_fixed(const real& a) {
  // A fixed has 192 bits below the point, so the lowest 128 go. Index 320, the 1 of 1.0, becomes
  // position 192: bit 0 of word 3.
  constexpr int dropped = fraction_bits - 192;
  fixed magnitude{};
  for (int index = dropped; index < 32 * static_cast<int>(word_count); ++index) {
    if (bit(a, index)) {
      const auto position = static_cast<std::size_t>(index - dropped);
      magnitude[position / 64] |= std::uint64_t{1} << (position % 64);
    }
  }
  // Rounding acts on the magnitude before the sign is applied, so a tie moves away from zero.
  if (bit(a, dropped - 1)) {
    magnitude = detail::wide::add(magnitude, fixed{1, 0, 0, 0});
  }
  return a.minus ? detail::wide::negate(magnitude) : magnitude;
}

// atanh(p / q) for whole 0 <= |p| < q < 2^15: the sum of (p/q)^(2n+1) / (2n+1).
real atanh_of_ratio(std::int64_t p, std::uint32_t q) {
  // The bound 2^15 keeps p * p and q * q below 2^30, within the 32-bit operators.
  const auto p_squared = static_cast<std::uint32_t>(p * p);
  real power = whole(p) / q;
  real sum;
  // Truncation makes power shrink at each step until it is zero, which ends the loop. For p = 0 it
  // never runs and the sum is zero.
  for (std::uint32_t n = 1; !is_zero(power); n += 2) {
    sum = sum + power / n;
    power = power * p_squared / (q * q);
  }
  return sum;
}

// e^y for 0 <= y < 1 by its Taylor series.
real exponential(const real& y) {
  real term = whole(1);
  real sum;
  for (std::uint32_t n = 1; !is_zero(term); ++n) {
    sum = sum + term;
    term = term * y / n;
  }
  return sum;
}

// 1 / a for 2^-20 < a < 2^20, by Newton's iteration y (2 - a y) from the
// double nearest; each step doubles the bits that are right.
real reciprocal(const real& a) {
  real y = exact(1.0 / nearest_double(a));
  // About 52 right bits become 104, 208 and then 416, past the 320 kept; from there truncation
  // sets the error.
  for (int step = 0; step < 4; ++step) {
    y = y * (whole(2) - a * y);
  }
  return y;
}

// The piece of ln x's reduction that holds z, and its centre, as multiples of 2^-10.
std::uint32_t piece_centre(std::size_t i) {
  constexpr std::uint32_t start = 724;  // 0x1.6ap-1 = 724 / 1024
  // Centres run 725, 727, ..., 1023 below 1, in pieces 2/1024 wide, then 1026, 1030, ... in pieces
  // 4/1024 wide.
  return i < 150 ? start + 2 * static_cast<std::uint32_t>(i) + 1
                 : 1024 + 4 * static_cast<std::uint32_t>(i - 150) + 2;
}

}  // namespace

elementary_tables derive_elementary_tables() {
  elementary_tables tables{};
  // ln x = 2 atanh((x - 1) / (x + 1)), which for x = 2 is 2 atanh(1/3).
  const real ln2 = atanh_of_ratio(1, 3) * 2;
  const real step = ln2 / 256;
  tables.power_scale = nearest_double(reciprocal(step));
  // On the grid 2^-42 step_high has 34 bits, so its product with a whole number up to 2^19 is
  // exact in a double. The low part is taken from the unrounded step, less the high part as
  // stored.
  tables.step_high = nearest_multiple(step, -42);
  tables.step_low = nearest_double(step - exact(tables.step_high));
  tables.ln2_high = nearest_multiple(ln2, -42);
  tables.ln2_low = nearest_double(ln2 - exact(tables.ln2_high));
  tables.ln2 = nearest_fixed(ln2);
  for (std::size_t j = 0; j < tables.powers.size(); ++j) {
    const real power = exponential(step * static_cast<std::uint32_t>(j));
    // A power in [1, 2) keeps 26 bits here, so the product of two high parts is exact. Entry 0 is
    // {1, 0}.
    const double high = nearest_multiple(power, -25);
    tables.powers[j] = {high, nearest_double(power - exact(high))};
  }
  for (std::size_t i = 0; i < tables.logs.size(); ++i) {
    const std::uint32_t centre = piece_centre(i);
    // 2^20 / centre rounded to nearest: for 725, 2^21 / 725 gives 2892 and (2892 + 1) / 2 = 1446.
    // The two pieces that meet at 1 take exactly 1024 instead of 1025 and 1022, so their logarithm
    // is exactly zero.
    const std::uint32_t scaled_reciprocal =
        i == 149 || i == 150 ? 1024 : ((std::uint32_t{1} << 21) / centre + 1) / 2;
    // This is ln of the reciprocal, not of the centre: with s = scaled_reciprocal, (s - 1024) / (s
    // + 1024) is the atanh ratio for s / 1024.
    const real log = atanh_of_ratio(std::int64_t{scaled_reciprocal} - 1024, scaled_reciprocal + 1024) * 2;
    // The same grid as ln2_high, so a sum of log_high and a whole multiple of ln2_high is exact
    // while it stays below 2^11.
    const double log_high = nearest_multiple(log, -42);
    tables.logs[i] = {static_cast<double>(scaled_reciprocal) / 1024.0, log_high,
                      nearest_double(log - exact(log_high))};
    tables.wide_logs[i] = nearest_fixed(log);
  }
  real inverse_factorial = whole(1);
  for (std::uint32_t n = 0; n < tables.inverse_factorials.size(); ++n) {
    // The running value stays a real and only the stored copy is rounded, so rounding errors do
    // not build up from entry to entry.
    inverse_factorial = n == 0 ? inverse_factorial : inverse_factorial / n;
    tables.inverse_factorials[n] = nearest_fixed(inverse_factorial);
  }
  // Starts at 1 because 1/0 has no value; entry 0 keeps its zero from tables{}.
  for (std::uint32_t n = 1; n < tables.inverses.size(); ++n) {
    tables.inverses[n] = nearest_fixed(whole(1) / n);
  }
  return tables;
}

}  // namespace tessalvorin::tools
