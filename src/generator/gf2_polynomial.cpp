#include "gf2_polynomial.hpp"

#include "cpu_features.hpp"

#include <algorithm>
#include <bit>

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

// The terms in an order where those close in the sequence lie far apart in the
// product: a sum into words that a store moments before has only partly
// written waits for that store to finish.
constexpr std::array<fold_term, tail_terms> spaced_fold_terms = [] {
  std::array<fold_term, tail_terms> by_word = fold_terms;
  std::sort(by_word.begin(), by_word.end(), [](fold_term a, fold_term b) { return a.word < b.word; });
  constexpr std::size_t stride = 13;
  std::array<fold_term, tail_terms> spaced{};
  std::size_t next = 0;
  for (std::size_t first = 0; first < stride; ++first) {
    for (std::size_t i = first; i < tail_terms; i += stride) {
      spaced[next++] = by_word[i];
    }
  }
  return spaced;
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
// fold_high_words with the chunk's shifted copy in three 256-bit registers:
// each term is then three loads, sums and stores.
__attribute__((target("avx2"))) inline __m256i load(const std::uint64_t* at) noexcept {
  return _mm256_loadu_si256(
      reinterpret_cast<const __m256i*>(at));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

__attribute__((target("avx2"))) void fold_high_words_avx2(product& p) noexcept {
  // padded[0] = 0, then the chunk, then zeros: 12 shifted words read padded[0 .. 12].
  alignas(32) std::array<std::uint64_t, 16> padded{};
  for (std::size_t high = product_words; high > residue_words;) {
    const std::size_t low = std::max(residue_words, high - fold_chunk);
    padded.fill(0);
    std::copy(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
              padded.begin() + 1);
    std::fill(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high), 0);
    std::uint64_t* const base = p.data() + (low - residue_words);
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
    const __m256i w0 = load(padded.data() + 1);
    const __m256i w1 = load(padded.data() + 5);
    const __m256i w2 = load(padded.data() + 9);
    const __m256i v0 = load(padded.data());
    const __m256i v1 = load(padded.data() + 4);
    const __m256i v2 = load(padded.data() + 8);
    for (const fold_term& term : spaced_fold_terms) {
      const __m128i left = _mm_cvtsi32_si128(static_cast<int>(term.shift));
      const __m128i right = _mm_cvtsi32_si128(static_cast<int>(word_bits - term.shift));
      auto* target = reinterpret_cast<__m256i*>(base + term.word);
      const __m256i s0 = _mm256_or_si256(_mm256_sll_epi64(w0, left), _mm256_srl_epi64(v0, right));
      const __m256i s1 = _mm256_or_si256(_mm256_sll_epi64(w1, left), _mm256_srl_epi64(v1, right));
      const __m256i s2 = _mm256_or_si256(_mm256_sll_epi64(w2, left), _mm256_srl_epi64(v2, right));
      _mm256_storeu_si256(target, _mm256_xor_si256(_mm256_loadu_si256(target), s0));
      _mm256_storeu_si256(target + 1, _mm256_xor_si256(_mm256_loadu_si256(target + 1), s1));
      _mm256_storeu_si256(target + 2, _mm256_xor_si256(_mm256_loadu_si256(target + 2), s2));
    }
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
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

void multiply_by_x(residue& a) noexcept {
  for (std::size_t i = residue_words - 1; i > 0; --i) {
    a[i] = (a[i] << 1U) | (a[i - 1] >> (word_bits - 1));
  }
  a[0] <<= 1U;
  fold_top_word(a.data());
}

residue power_of_x(std::span<const std::uint64_t> exponent, bool avx2) noexcept {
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

}  // namespace tessalvorin::detail
