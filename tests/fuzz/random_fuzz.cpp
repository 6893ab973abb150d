// SPDX-License-Identifier: MIT
// random.hpp's distributions read from untrusted text, and made of hostile
// parameters. The input picks one of the twenty distributions (and float or
// double, or the IntType), then gives parameters and text:
//
//   byte 0       the distribution
//   byte 1       its type: float or double, or one of the eight IntTypes
//   byte 2       bit 0: wide streams; bit 1: made of the parameters first;
//                bit 2: each wide character of two bytes, not one
//   bytes 3-6    the generator's seed
//   bytes 7-46   the parameters (reals, integers, weights, boundaries)
//   the rest     the text that `>>` reads
//
// The properties: the constructor and param_type refuse the same parameters,
// with constraint_error naming the distribution, and a refused `param(p)`
// leaves the distribution unchanged; `>>` either reads a distribution, whose
// text `<<` writes is read back into an equal one (and written alike), or sets
// failbit and leaves it unchanged; draws are never NaN and lie in [min(),
// max()]. Anything else aborts, and any other exception escapes.

#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/random.hpp>

#include "fuzz_input.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

namespace t = tessalvorin;
using input = tessalvorin::fuzzing::input_bytes;

void require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "random_fuzz: property broken: %s\n", property);
    std::abort();
  }
}

enum class law : std::uint8_t {
  uniform_int,
  uniform_real,
  bernoulli,
  binomial,
  geometric,
  negative_binomial,
  poisson,
  exponential,
  gamma,
  weibull,
  extreme_value,
  normal,
  lognormal,
  chi_squared,
  cauchy,
  fisher_f,
  student_t,
  discrete,
  piecewise_constant,
  piecewise_linear,
};
constexpr std::size_t laws = 20;

constexpr std::array<std::string_view, laws> names{
    "uniform_int_distribution",
    "uniform_real_distribution",
    "bernoulli_distribution",
    "binomial_distribution",
    "geometric_distribution",
    "negative_binomial_distribution",
    "poisson_distribution",
    "exponential_distribution",
    "gamma_distribution",
    "weibull_distribution",
    "extreme_value_distribution",
    "normal_distribution",
    "lognormal_distribution",
    "chi_squared_distribution",
    "cauchy_distribution",
    "fisher_f_distribution",
    "student_t_distribution",
    "discrete_distribution",
    "piecewise_constant_distribution",
    "piecewise_linear_distribution",
};

// ---- Parameters from the input: the values the laws' limits turn on, their
// neighbours, the special values, and any bit pattern at all.

template <class R>
R real(input& in) {
  using lim = std::numeric_limits<R>;
  const std::array<R, 28> notable{
      R(0),
      R(1),
      R(0.5),
      R(2),
      R(3),
      R(10),
      R(0.25),
      R(1e-3),
      R(30),
      R(100),
      R(1e6),
      R(1e-30),
      R(1e30),
      lim::max(),
      lim::min(),
      lim::denorm_min(),
      lim::epsilon(),
      lim::infinity(),
      lim::quiet_NaN(),
      R(0x1p-60),
      R(0x1p60),
      R(4294967296.0),
      R(0.999),
      R(1e-10),
      R(40),
      R(0x1p-20),
      R(0x1p100),
      R(37.5),
  };
  const std::uint8_t pick = in.byte();
  const std::uint8_t variant = in.byte();
  R x{};
  if (pick == 0xFF) {
    if constexpr (std::is_same_v<R, float>) {
      x = std::bit_cast<float>(in.word());
    } else {
      x = std::bit_cast<double>(in.wide());
    }
  } else if (pick >= 0xC0) {
    x = static_cast<R>(static_cast<int>(pick & 0x3FU) - 16) / R(4) + static_cast<R>(variant) / R(1024);
  } else {
    x = notable[pick % notable.size()];
    if (variant % 5 == 1) {
      x = std::nextafter(x, lim::infinity());
    } else if (variant % 5 == 2) {
      x = std::nextafter(x, -lim::infinity());
    }
  }
  return (variant & 0x80U) != 0 && pick < 0xC0 ? -x : x;
}

template <class I>
I integer(input& in) {
  using lim = std::numeric_limits<I>;
  const std::uint8_t pick = in.byte();
  switch (pick >> 5U) {
    case 0:
      return lim::max();
    case 1:
      return lim::min();
    case 2:
      return static_cast<I>(lim::max() - static_cast<I>(pick & 3U));
    case 3:
      return static_cast<I>(in.wide());
    default:
      return static_cast<I>(pick & 0x3FU);
  }
}

// A weight: mostly a small integer, sometimes hostile.
double weight(input& in) {
  const std::uint8_t pick = in.byte();
  if (pick < 0xE0) {
    return static_cast<double>(pick % 8);
  }
  return real<double>(in);
}

std::size_t count(input& in) { return in.byte() % 9U; }

// Boundaries: mostly increasing by ordinary steps, sometimes any reals.
template <class R>
std::vector<R> boundaries(input& in) {
  const std::size_t n = count(in);
  const bool any = (n & 1U) != 0 && in.byte() >= 0xC0;
  std::vector<R> b;
  R at = real<R>(in);
  for (std::size_t i = 0; i < n; ++i) {
    b.push_back(any ? real<R>(in) : at);
    at += static_cast<R>(in.byte() % 16U) / R(4);
  }
  return b;
}

// ---- Each distribution's parameters, read once from the input and given to
// `make`, which builds the distribution or its param_type from them.

// The laws of real parameters only: one or two of RealType.
template <class D>
struct parameters {
  template <class Make>
  static auto apply(input& in, Make make) {
    using R = typename D::result_type;
    const R first = real<R>(in);
    if constexpr (std::is_constructible_v<D, R, R>) {
      return make(first, real<R>(in));
    } else {
      return make(first);
    }
  }
};

template <>
struct parameters<t::bernoulli_distribution> {
  template <class Make>
  static auto apply(input& in, Make make) {
    return make(real<double>(in));
  }
};
template <class I>
struct parameters<t::uniform_int_distribution<I>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    const I a = integer<I>(in);
    const I b = integer<I>(in);
    return make(a, b);
  }
};
template <class I>
struct parameters<t::binomial_distribution<I>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    const I n = integer<I>(in);
    return make(n, real<double>(in));
  }
};
template <class I>
struct parameters<t::negative_binomial_distribution<I>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    const I k = integer<I>(in);
    return make(k, real<double>(in));
  }
};
template <class I>
struct parameters<t::geometric_distribution<I>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    return make(real<double>(in));
  }
};
template <class I>
struct parameters<t::poisson_distribution<I>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    return make(real<double>(in));
  }
};
template <class I>
struct parameters<t::discrete_distribution<I>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    std::vector<double> w(count(in));
    for (double& x : w) {
      x = weight(in);
    }
    return make(w.begin(), w.end());
  }
};
// Weights: one an interval (piecewise_constant) or one a boundary
// (piecewise_linear), and one more, unread, for a boundary the law ignores.
template <class R, class Make>
auto piecewise(input& in, Make make) {
  const std::vector<R> b = boundaries<R>(in);
  std::vector<double> w(b.size() + 1);
  for (double& x : w) {
    x = weight(in);
  }
  return make(b.begin(), b.end(), w.begin());
}
template <class R>
struct parameters<t::piecewise_constant_distribution<R>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    return piecewise<R>(in, make);
  }
};
template <class R>
struct parameters<t::piecewise_linear_distribution<R>> {
  template <class Make>
  static auto apply(input& in, Make make) {
    return piecewise<R>(in, make);
  }
};

// ---- The properties.

// Whether `f` is refused with constraint_error naming the distribution.
template <class F>
bool refused(law l, F f) {
  try {
    f();
    return false;
  } catch (const t::constraint_error& e) {
    const std::string name = "tessalvorin::" + std::string(names[static_cast<std::size_t>(l)]);
    require(std::string_view(e.what()).find(name) != std::string_view::npos,
            "a refusal names its distribution");
    return true;
  }
}

// Makes `d` of the input's parameters through param(p), and a distribution
// of them by its constructor: both or neither refuse, and a refusal leaves
// `d` as it was.
template <class D>
void made_of_parameters(law l, input parameter_bytes, D& d) {
  using P = typename D::param_type;
  input again = parameter_bytes;
  const D before = d;
  D constructed;
  const bool constructor_refused =
      refused(l, [&] { constructed = parameters<D>::apply(again, [](auto... a) { return D(a...); }); });
  const bool param_refused =
      refused(l, [&] { d.param(parameters<D>::apply(parameter_bytes, [](auto... a) { return P(a...); })); });
  require(constructor_refused == param_refused, "the constructor and param_type refuse alike");
  if (param_refused) {
    require(d == before, "a refused param(p) leaves the distribution unchanged");
  } else {
    require(d == constructed && d.param() == constructed.param(),
            "param(p) gives the distribution the constructor makes");
  }
}

template <class CharT>
std::basic_string<CharT> text_of(std::span<const std::uint8_t> bytes, bool two_bytes_a_character) {
  std::basic_string<CharT> text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<std::uint32_t>(bytes[i]);
    if (two_bytes_a_character && i + 1 < bytes.size()) {
      c = (c << 8U) | bytes[++i];
    }
    text.push_back(static_cast<CharT>(c));
  }
  return text;
}

// Reads `d` from `text`: either it is read, and what `<<` writes of it reads
// back into an equal distribution written alike, or failbit is set and `d`
// is unchanged.
template <class CharT, class D>
void read_from_text(const std::basic_string<CharT>& text, D& d) {
  const D before = d;
  std::basic_istringstream<CharT> in(text);
  in >> d;
  if (in.fail()) {
    require(d == before, "a failed >> leaves the distribution unchanged");
    return;
  }
  std::basic_ostringstream<CharT> written;
  written << d;
  std::basic_istringstream<CharT> back_in(written.str());
  D back;
  back_in >> back;
  require(!back_in.fail(), ">> reads what << writes");
  require(back == d, "what << writes reads back into an equal distribution");
  std::basic_ostringstream<CharT> rewritten;
  rewritten << back;
  require(rewritten.str() == written.str(), "a distribution read back is written alike");
}

template <class X>
bool in_range(X x, X low, X high) {
  if constexpr (std::is_floating_point_v<X>) {
    require(!std::isnan(x), "a draw is never NaN");
  }
  return !(x < low) && !(x > high);
}

// The generator's words, at most `budget` of them for one draw, far more
// than any draw of any accepted parameters takes: a draw that would take more
// (one that slows without bound at the edge of its domain, or draws again for
// ever) breaks the property that every draw ends.
struct word_budget_spent {};
class budgeted_words {
 public:
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFU; }
  static constexpr std::uint64_t budget = std::uint64_t{1} << 20U;

  explicit budgeted_words(t::generator& g) noexcept : g_(g) {}
  void next_draw() noexcept { left_ = budget; }
  result_type operator()() {
    if (left_ == 0) {
      throw word_budget_spent{};
    }
    --left_;
    return t::next_word(g_);
  }

 private:
  t::generator& g_;
  std::uint64_t left_ = budget;
};

template <class D>
void draws(std::uint32_t seed, D& d) {
  using X = typename D::result_type;
  require(!(d.max() < d.min()), "min() <= max()");
  t::generator g(seed);
  budgeted_words words(g);
  for (int i = 0; i < 4; ++i) {
    words.next_draw();
    X x{};
    try {
      x = d(words);
    } catch (const word_budget_spent&) {
      require(false, "a draw ends within its word budget");
    }
    require(in_range(x, d.min(), d.max()), "a draw lies in [min(), max()]");
  }
}

template <class D>
void exercise(law l, std::span<const std::uint8_t> data) {
  input in(data);
  (void)in.byte();
  (void)in.byte();
  const std::uint8_t flags = in.byte();
  const std::uint32_t seed = in.word();
  constexpr std::size_t header = 7;
  constexpr std::size_t parameter_size = 40;
  const auto parameter_bytes = data.size() > header
                                   ? data.subspan(header, std::min(parameter_size, data.size() - header))
                                   : std::span<const std::uint8_t>{};
  const auto text = data.size() > header + parameter_size ? data.subspan(header + parameter_size)
                                                          : std::span<const std::uint8_t>{};
  D d;
  if ((flags & 2U) != 0) {
    made_of_parameters(l, input(parameter_bytes), d);
  }
  if ((flags & 1U) != 0) {
    read_from_text(text_of<wchar_t>(text, (flags & 4U) != 0), d);
  } else {
    read_from_text(text_of<char>(text, false), d);
  }
  draws(seed, d);
}

// Calls exercise for D of the type `pick` chooses.
template <template <class> class D>
void of_integer(law l, std::uint8_t pick, std::span<const std::uint8_t> data) {
  switch (pick % 8U) {
    case 0:
      return exercise<D<short>>(l, data);
    case 1:
      return exercise<D<int>>(l, data);
    case 2:
      return exercise<D<long>>(l, data);
    case 3:
      return exercise<D<long long>>(l, data);
    case 4:
      return exercise<D<unsigned short>>(l, data);
    case 5:
      return exercise<D<unsigned int>>(l, data);
    case 6:
      return exercise<D<unsigned long>>(l, data);
    default:
      return exercise<D<unsigned long long>>(l, data);
  }
}
template <template <class> class D>
void of_real(law l, std::uint8_t pick, std::span<const std::uint8_t> data) {
  if ((pick & 1U) != 0) {
    exercise<D<float>>(l, data);
  } else {
    exercise<D<double>>(l, data);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::span<const std::uint8_t> data(bytes, size);
  if (data.size() < 2) {
    return 0;
  }
  const auto l = static_cast<law>(data[0] % laws);
  const std::uint8_t type = data[1];
  switch (l) {
    case law::uniform_int:
      of_integer<t::uniform_int_distribution>(l, type, data);
      break;
    case law::uniform_real:
      of_real<t::uniform_real_distribution>(l, type, data);
      break;
    case law::bernoulli:
      exercise<t::bernoulli_distribution>(l, data);
      break;
    case law::binomial:
      of_integer<t::binomial_distribution>(l, type, data);
      break;
    case law::geometric:
      of_integer<t::geometric_distribution>(l, type, data);
      break;
    case law::negative_binomial:
      of_integer<t::negative_binomial_distribution>(l, type, data);
      break;
    case law::poisson:
      of_integer<t::poisson_distribution>(l, type, data);
      break;
    case law::exponential:
      of_real<t::exponential_distribution>(l, type, data);
      break;
    case law::gamma:
      of_real<t::gamma_distribution>(l, type, data);
      break;
    case law::weibull:
      of_real<t::weibull_distribution>(l, type, data);
      break;
    case law::extreme_value:
      of_real<t::extreme_value_distribution>(l, type, data);
      break;
    case law::normal:
      of_real<t::normal_distribution>(l, type, data);
      break;
    case law::lognormal:
      of_real<t::lognormal_distribution>(l, type, data);
      break;
    case law::chi_squared:
      of_real<t::chi_squared_distribution>(l, type, data);
      break;
    case law::cauchy:
      of_real<t::cauchy_distribution>(l, type, data);
      break;
    case law::fisher_f:
      of_real<t::fisher_f_distribution>(l, type, data);
      break;
    case law::student_t:
      of_real<t::student_t_distribution>(l, type, data);
      break;
    case law::discrete:
      of_integer<t::discrete_distribution>(l, type, data);
      break;
    case law::piecewise_constant:
      of_real<t::piecewise_constant_distribution>(l, type, data);
      break;
    case law::piecewise_linear:
      of_real<t::piecewise_linear_distribution>(l, type, data);
      break;
  }
  return 0;
}
