#include "gf2_polynomial.hpp"

#include "cpu_features.hpp"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace tessalvorin::detail {

namespace {

constexpr std::size_t word_bits = 64;
constexpr std::size_t product_words = 2 * residue_words;

// Bits of the top residue word at and above x^19937.
constexpr std::uint32_t top_bit = characteristic_degree % word_bits;
constexpr std::uint64_t below_top = (std::uint64_t{1} << top_bit) - 1;

// P = x^19937 + T(x), with T of degree 19314: the terms of T.
constexpr std::size_t tail_terms = characteristic_exponents.size() - 1;
static_assert(characteristic_exponents.front() == characteristic_degree);
static_assert(top_bit != 0);

// A product word at index c >= residue_words stands for x^(64 c) =
// x^(64 (c - 312)) x^31 x^19937, congruent to x^(64 (c - 312)) x^31 T(x). Each
// term of x^31 T is a word offset and a shift within the word; terms that
// share a shift share one shifted copy of the word being folded.
struct fold_term {
  std::uint32_t shift;
  std::uint32_t word;
};
constexpr std::uint32_t fold_offset = residue_words * word_bits - characteristic_degree;  // 31

constexpr std::array<fold_term, tail_terms> fold_terms = [] {
  std::array<fold_term, tail_terms> terms{};
  for (std::size_t i = 0; i < tail_terms; ++i) {
    const std::uint32_t e = characteristic_exponents[i + 1] + fold_offset;
    terms[i] =
        fold_term{static_cast<std::uint32_t>(e % word_bits), static_cast<std::uint32_t>(e / word_bits)};
  }
  std::sort(terms.begin(), terms.end(), [](fold_term a, fold_term b) {
    return a.shift != b.shift ? a.shift < b.shift : a.word < b.word;
  });
  return terms;
}();

// Words of the product folded at once: small enough that their image,
// 19314 + 31 bits above them at most, lies wholly below them.
constexpr std::size_t fold_chunk = 9;
constexpr std::uint32_t highest_fold_word = (characteristic_exponents[1] + fold_offset) / word_bits;
static_assert(highest_fold_word + fold_chunk + 1 <= residue_words);

using product = std::array<std::uint64_t, product_words>;

#if defined(__GNUC__) || defined(__clang__)
#define TESSALVORIN_INLINE_KERNEL [[gnu::always_inline]] inline
#else
#define TESSALVORIN_INLINE_KERNEL inline
#endif

constexpr std::uint64_t spread(std::uint32_t half) noexcept {
  std::uint64_t x = half;
  x = (x | (x << 16U)) & 0x0000FFFF0000FFFFULL;
  x = (x | (x << 8U)) & 0x00FF00FF00FF00FFULL;
  x = (x | (x << 4U)) & 0x0F0F0F0F0F0F0F0FULL;
  x = (x | (x << 2U)) & 0x3333333333333333ULL;
  x = (x | (x << 1U)) & 0x5555555555555555ULL;
  return x;
}

// p := p mod x^19968 + T x^(64 (c - 312)) ... for the words c >= 312: the
// product reduced to 312 words, whose top word may still hold bits at and
// above x^19937.
TESSALVORIN_INLINE_KERNEL void fold_high_words(product& p) noexcept {
  std::array<std::uint64_t, fold_chunk + 1> chunk{};
  std::array<std::uint64_t, fold_chunk + 1> shifted{};
  for (std::size_t high = product_words; high > residue_words;) {
    const std::size_t low = std::max(residue_words, high - fold_chunk);
    chunk.fill(0);
    std::copy(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
              chunk.begin());
    std::fill(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high), 0);
    const std::size_t base = low - residue_words;
    std::uint32_t current = word_bits;
    for (const fold_term& term : fold_terms) {
      if (term.shift != current) {
        current = term.shift;
        shifted[0] = chunk[0] << current;
        for (std::size_t i = 1; i < shifted.size(); ++i) {
          shifted[i] =
              current == 0 ? chunk[i] : (chunk[i] << current) | (chunk[i - 1] >> (word_bits - current));
        }
      }
      std::uint64_t* target = p.data() + base + term.word;
      for (std::size_t i = 0; i < shifted.size(); ++i) {
        target[i] ^= shifted[i];
      }
    }
    high = low;
  }
}

// The bits of word 311 at and above x^19937 (31 of them), times T.
TESSALVORIN_INLINE_KERNEL void fold_top_word(std::uint64_t* words) noexcept {
  const std::uint64_t top = words[residue_words - 1] >> top_bit;
  words[residue_words - 1] &= below_top;
  if (top == 0) {
    return;
  }
  for (std::size_t i = 1; i < characteristic_exponents.size(); ++i) {
    const std::uint32_t e = characteristic_exponents[i];
    const std::uint32_t shift = e % word_bits;
    words[e / word_bits] ^= top << shift;
    if (shift != 0) {
      words[e / word_bits + 1] ^= top >> (word_bits - shift);
    }
  }
}

// The squaring, compiled once for every processor and once more with AVX2.
TESSALVORIN_INLINE_KERNEL void square_words(residue& a) noexcept {
  product p;
  for (std::size_t i = 0; i < residue_words; ++i) {
    p[2 * i] = spread(static_cast<std::uint32_t>(a[i]));
    p[2 * i + 1] = spread(static_cast<std::uint32_t>(a[i] >> 32U));
  }
  fold_high_words(p);
  fold_top_word(p.data());
  std::copy(p.begin(), p.begin() + residue_words, a.begin());
}

void square_portable(residue& a) noexcept { square_words(a); }

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The AVX2 fold takes 9 words at a time, whose image under one term, shifted,
// spans three 256-bit registers and lies wholly below the chunk. Rather than
// adding each term's image to the product in memory (a load and a store for
// each, which wait on the stores just before), it adds up, for each aligned
// group of four product words, the pieces of the terms' images that land in
// it, in a register, each piece shifted from the chunk as it is needed.
constexpr std::size_t wide_chunk = 9;
static_assert(highest_fold_word + wide_chunk < residue_words);

constexpr std::size_t pull_groups = residue_words / 4;
static_assert(residue_words % 4 == 0);

// Where the words of the chunk lie in its zero-padded copy.
constexpr std::size_t chunk_margin = 5;
constexpr std::size_t padded_words = chunk_margin + wide_chunk + 4 + 4;

// Whether the term at `word` adds to the product words 4 r .. 4 r + 3 above the chunk's base.
constexpr bool adds_to_group(std::uint32_t word, std::size_t r) noexcept {
  const auto d = static_cast<std::int64_t>(4 * r) - static_cast<std::int64_t>(word);
  return d > -4 && d <= static_cast<std::int64_t>(wide_chunk);
}

constexpr std::size_t pull_entries = [] {
  std::size_t count = 0;
  for (std::size_t r = 0; r < pull_groups; ++r) {
    for (const fold_term& t : fold_terms) {
      if (adds_to_group(t.word, r)) {
        ++count;
      }
    }
  }
  return count;
}();

// A piece of a term's image: the chunk's padded copy from word `at`, shifted.
struct piece {
  std::uint32_t at;
  std::uint32_t shift;
};

// For group r of four product words above the chunk's image base, the pieces
// that add to it: pieces[starts[r]] to pieces[starts[r + 1] - 1].
struct pull_table {
  std::array<std::uint32_t, pull_groups + 1> starts;
  std::array<piece, pull_entries> pieces;
};

constexpr pull_table pull = [] {
  pull_table table{};
  std::size_t next = 0;
  for (std::size_t r = 0; r < pull_groups; ++r) {
    table.starts[r] = static_cast<std::uint32_t>(next);
    for (const fold_term& t : fold_terms) {
      if (adds_to_group(t.word, r)) {
        table.pieces[next++] = piece{static_cast<std::uint32_t>(chunk_margin + 4 * r - t.word), t.shift};
      }
    }
  }
  table.starts[pull_groups] = static_cast<std::uint32_t>(next);
  return table;
}();

__attribute__((target("avx2"))) inline __m256i load(const std::uint64_t* at) noexcept {
  return _mm256_loadu_si256(
      reinterpret_cast<const __m256i*>(at));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

// Words at .. at + 3 of the chunk shifted up by `shift` bits.
template <std::uint32_t shift>
TESSALVORIN_INLINE_KERNEL __attribute__((target("avx2"))) __m256i shifted(const std::uint64_t* at) noexcept {
  if constexpr (shift == 0) {
    return load(at);
  } else {
    return _mm256_or_si256(_mm256_slli_epi64(load(at), shift),
                           _mm256_srli_epi64(load(at - 1), word_bits - shift));
  }
}

// Product group R := itself plus the pieces that land in it, with every
// offset and shift a constant.
template <std::size_t R, std::size_t... E>
TESSALVORIN_INLINE_KERNEL __attribute__((target("avx2"))) void pull_group(
    std::uint64_t* base, const std::uint64_t* padded,
    [[maybe_unused]] std::index_sequence<E...> entries) noexcept {
  constexpr std::size_t first = pull.starts[R];
  __m256i sum = load(base + 4 * R);
  ((sum = _mm256_xor_si256(sum, shifted<pull.pieces[first + E].shift>(padded + pull.pieces[first + E].at))),
   ...);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(base + 4 * R), sum);
}

template <std::size_t... R>
TESSALVORIN_INLINE_KERNEL __attribute__((target("avx2"))) void pull_groups_into(
    std::uint64_t* base, const std::uint64_t* padded,
    [[maybe_unused]] std::index_sequence<R...> groups) noexcept {
  (pull_group<R>(base, padded, std::make_index_sequence<pull.starts[R + 1] - pull.starts[R]>{}), ...);
}

__attribute__((target("avx2"))) void fold_high_words_avx2(product& p) noexcept {
  alignas(32) std::array<std::uint64_t, padded_words> padded{};
  for (std::size_t high = product_words; high > residue_words;) {
    const std::size_t low = std::max(residue_words, high - wide_chunk);
    padded.fill(0);
    std::copy(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
              padded.begin() + chunk_margin);
    std::fill(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high), 0);
    pull_groups_into(p.data() + (low - residue_words), padded.data(),
                     std::make_index_sequence<pull_groups>{});
    high = low;
  }
}

// A word times itself, carry-less, is the word with its bits spread apart.
__attribute__((target("avx2,pclmul"))) void square_avx2(residue& a) noexcept {
  product p;
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
  for (std::size_t i = 0; i < residue_words; i += 2) {
    const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p.data() + 2 * i), _mm_clmulepi64_si128(two, two, 0x00));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p.data() + 2 * i + 2), _mm_clmulepi64_si128(two, two, 0x11));
  }
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  fold_high_words_avx2(p);
  fold_top_word(p.data());
  std::copy(p.begin(), p.begin() + residue_words, a.begin());
}
#endif

}  // namespace

void square(residue& a, bool avx2) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (avx2 && detected_cpu_features().avx2 && detected_cpu_features().pclmulqdq) {
    square_avx2(a);
    return;
  }
#else
  static_cast<void>(avx2);
#endif
  square_portable(a);
}

residue monomial(std::uint32_t k) noexcept {
  residue r{};
  r[k / word_bits] = std::uint64_t{1} << (k % word_bits);
  return r;
}

namespace {

// words += value T(x) x^0, for a value below 2^64: every term lands below x^19377.
void add_times_tail(std::uint64_t* words, std::uint64_t value) noexcept {
  for (std::size_t i = 1; i < characteristic_exponents.size(); ++i) {
    const std::uint32_t e = characteristic_exponents[i];
    const std::uint32_t shift = e % word_bits;
    words[e / word_bits] ^= value << shift;
    if (shift != 0) {
      words[e / word_bits + 1] ^= value >> (word_bits - shift);
    }
  }
}

// P = 1 + (terms from x^1189 on): P is 1 modulo x^64, which makes division by
// x^64 a single fold.
static_assert(characteristic_exponents[characteristic_exponents.size() - 2] >= word_bits);

void multiply_by_x64(residue& a) noexcept {
  const std::uint64_t overflow = a[residue_words - 1];  // below 2^33
  std::copy_backward(a.begin(), a.end() - 1, a.end());
  a[0] = 0;
  const std::uint64_t high = (a[residue_words - 1] >> top_bit) | (overflow << (word_bits - top_bit));
  a[residue_words - 1] &= below_top;
  add_times_tail(a.data(), high);
}

void divide_by_x64(residue& a) noexcept {
  const std::uint64_t low = a[0];
  std::copy(a.begin() + 1, a.end(), a.begin());
  a[residue_words - 1] = 0;
  // (a + low P) / x^64: low x^(19937 - 64) and low T(x) / x^64.
  constexpr std::uint32_t lead = characteristic_degree - word_bits;
  a[lead / word_bits] ^= low << (lead % word_bits);
  a[lead / word_bits + 1] ^= low >> (word_bits - lead % word_bits);
  for (std::size_t i = 1; i + 1 < characteristic_exponents.size(); ++i) {
    const std::uint32_t e = characteristic_exponents[i] - static_cast<std::uint32_t>(word_bits);
    const std::uint32_t shift = e % word_bits;
    a[e / word_bits] ^= low << shift;
    if (shift != 0) {
      a[e / word_bits + 1] ^= low >> (word_bits - shift);
    }
  }
}

void divide_by_x(residue& a) noexcept {
  if ((a[0] & 1U) != 0) {
    for (const std::uint32_t e : characteristic_exponents) {
      a[e / word_bits] ^= std::uint64_t{1} << (e % word_bits);
    }
  }
  for (std::size_t i = 0; i + 1 < residue_words; ++i) {
    a[i] = (a[i] >> 1U) | (a[i + 1] << (word_bits - 1));
  }
  a[residue_words - 1] >>= 1U;
}

// Counts of 64-bit words up to 256 bits, least significant first.
using exponent_words = std::array<std::uint64_t, 4>;

std::size_t bit_length(const exponent_words& w) noexcept {
  for (std::size_t i = w.size(); i > 0; --i) {
    if (w[i - 1] != 0) {
      return (i - 1) * word_bits + static_cast<std::size_t>(std::bit_width(w[i - 1]));
    }
  }
  return 0;
}

// Exponents within this distance of a power of two start from x^(2^e), and
// reach the exponent by multiplying or dividing by x.
constexpr std::uint64_t near_power_of_two = 4096;
constexpr std::size_t shortest_near_exponent = 32;
constexpr std::size_t powers_of_two = 208;

// x^(2^e) mod P for e below 208, squared once, on first use, by the first
// caller; read-only afterwards.
const std::vector<residue>& powers_of_two_table() {
  static const std::vector<residue> table = [] {
    std::vector<residue> t(powers_of_two);
    t[0] = monomial(1);
    for (std::size_t e = 1; e < t.size(); ++e) {
      t[e] = t[e - 1];
      square(t[e], true);
    }
    return t;
  }();
  return table;
}

}  // namespace

void multiply_by_x(residue& a) noexcept {
  for (std::size_t i = residue_words - 1; i > 0; --i) {
    a[i] = (a[i] << 1U) | (a[i - 1] >> (word_bits - 1));
  }
  a[0] <<= 1U;
  fold_top_word(a.data());
}

void multiply_by_power_of_x(residue& a, std::int64_t k) noexcept {
  constexpr auto word = static_cast<std::int64_t>(word_bits);
  for (; k >= word; k -= word) {
    multiply_by_x64(a);
  }
  for (; k <= -word; k += word) {
    divide_by_x64(a);
  }
  for (; k > 0; --k) {
    multiply_by_x(a);
  }
  for (; k < 0; ++k) {
    divide_by_x(a);
  }
}

residue power_of_x_by_squaring(std::span<const std::uint64_t> exponent, bool avx2) noexcept {
  std::size_t bits = 0;
  for (std::size_t i = exponent.size(); i > 0; --i) {
    if (exponent[i - 1] != 0) {
      bits = (i - 1) * word_bits + static_cast<std::size_t>(std::bit_width(exponent[i - 1]));
      break;
    }
  }
  const auto bit = [&exponent](std::size_t i) {
    return ((exponent[i / word_bits] >> (i % word_bits)) & 1U) != 0;
  };
  // The leading bits give a power below 19937 directly; each bit after them
  // squares, and multiplies by x where it is set.
  std::uint32_t leading = 0;
  std::size_t next = bits;
  while (next > 0 && 2 * leading + 1 < characteristic_degree) {
    --next;
    leading = 2 * leading + (bit(next) ? 1U : 0U);
  }
  residue r = monomial(leading);
  while (next > 0) {
    --next;
    square(r, avx2);
    if (bit(next)) {
      multiply_by_x(r);
    }
  }
  return r;
}

residue power_of_x(std::span<const std::uint64_t> exponent, bool avx2) {
  exponent_words w{};
  if (exponent.size() > w.size()) {
    return power_of_x_by_squaring(exponent, avx2);
  }
  std::copy(exponent.begin(), exponent.end(), w.begin());
  const std::size_t bits = bit_length(w);
  if (bits < shortest_near_exponent || bits >= powers_of_two) {
    return power_of_x_by_squaring(exponent, avx2);
  }
  // Just above 2^e: the rest after the leading bit is small.
  const std::size_t e = bits - 1;
  exponent_words rest = w;
  rest[e / word_bits] ^= std::uint64_t{1} << (e % word_bits);
  if (bit_length(rest) <= std::bit_width(near_power_of_two - 1)) {
    residue r = powers_of_two_table()[e];
    multiply_by_power_of_x(r, static_cast<std::int64_t>(rest[0]));
    return r;
  }
  // Just below 2^(e + 1): every bit from 12 to e is set.
  exponent_words complement{};
  for (std::size_t i = 0; i < w.size(); ++i) {
    complement[i] = ~w[i];
  }
  for (std::size_t i = e + 1; i < complement.size() * word_bits; ++i) {
    complement[i / word_bits] &= ~(std::uint64_t{1} << (i % word_bits));
  }
  // 2^(e + 1) - w = complement + 1, at most 4096 here.
  if (bit_length(complement) <= std::bit_width(near_power_of_two - 1) &&
      complement[0] + 1 <= near_power_of_two) {
    residue r = powers_of_two_table()[e + 1];
    multiply_by_power_of_x(r, -static_cast<std::int64_t>(complement[0] + 1));
    return r;
  }
  return power_of_x_by_squaring(exponent, avx2);
}

}  // namespace tessalvorin::detail
