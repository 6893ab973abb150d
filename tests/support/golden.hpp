// SPDX-License-Identifier: MIT
#pragma once

// Golden tables: what series of draws give, recorded so that a change of any
// value shows. A series is a draw and a seed; its record holds its first
// values exactly, a digest of the bit patterns of the next ones (FNV-1a on
// whole 64-bit patterns), and the generator's next word after them, which
// shows how many words the draws took. Every series is drawn from a generator
// and, the same way, from an engine: both must give its record. The one
// framework of distribution_golden.hpp (distributions.hpp's free functions)
// and random_golden.hpp (random.hpp's distributions); no GoogleTest here, so
// that the callers built with -ffast-math check the same tables.

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessalvorin::testing {

/// A value's bit pattern: a double's or a float's bits, an integer's value
/// (two's complement), a bool as 0 or 1.
template <class T>
std::uint64_t pattern(T x) {
  if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<std::uint64_t>(x);
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(x);
  } else if constexpr (std::is_same_v<T, bool>) {
    return x ? 1U : 0U;
  } else {
    return static_cast<std::uint64_t>(x);
  }
}

inline constexpr std::size_t shown_values = 8;

/// What a table holds of a series: Value is the type its first values are
/// written in (double, or std::uint64_t for bit patterns of any type).
template <class Value>
struct record {
  std::array<Value, shown_values> first;
  std::uint64_t digest;
  std::uint32_t next_word;

  /// Equal to the bit.
  friend bool operator==(const record& a, const record& b) {
    for (std::size_t i = 0; i < shown_values; ++i) {
      if (pattern(a.first[i]) != pattern(b.first[i])) {
        return false;
      }
    }
    return a.digest == b.digest && a.next_word == b.next_word;
  }
};

template <class Value>
struct series {
  std::string_view name;
  std::uint32_t seed;
  Value (*from_generator)(generator&);
  Value (*from_engine)(engine&);
};

/// The series of `Draw`, a lambda that captures nothing and takes a generator
/// or an engine (`[](auto& source) { ... }`).
template <class Value, class Draw>
series<Value> series_of(std::string_view name, std::uint32_t seed, Draw draw) {
  return {name, seed, static_cast<Value (*)(generator&)>(draw), static_cast<Value (*)(engine&)>(draw)};
}

/// A family's tables: its series, each with `digested` values after the
/// shown ones, and their records in the same order.
template <class Value>
struct golden_table {
  std::size_t digested;
  std::span<const series<Value>> all;
  std::span<const record<Value>> records;
};

/// The record of `values` (the shown ones, then those digested), after which
/// the source's next word was `next_word`.
template <class Value>
record<Value> record_of(std::span<const Value> values, std::uint32_t next_word) {
  record<Value> r{};
  for (std::size_t i = 0; i < shown_values; ++i) {
    r.first[i] = values[i];
  }
  std::uint64_t h = 0xCBF29CE484222325U;
  for (const Value v : values.subspan(shown_values)) {
    h = (h ^ pattern(v)) * 0x100000001B3U;
  }
  r.digest = h;
  r.next_word = next_word;
  return r;
}

inline std::uint32_t word_after(generator& g) { return next_word(g); }
inline std::uint32_t word_after(engine& e) { return e(); }

/// The record of `s` from a Source (generator or engine) seeded with s.seed.
template <class Source, class Value>
record<Value> observe(const series<Value>& s, std::size_t digested) {
  Source source(s.seed);
  std::vector<Value> values(shown_values + digested);
  for (Value& v : values) {
    if constexpr (std::is_same_v<Source, engine>) {
      v = s.from_engine(source);
    } else {
      v = s.from_generator(source);
    }
  }
  return record_of<Value>(values, word_after(source));
}

/// A value as the tables write it: a double in hexadecimal floating point, a
/// pattern in hexadecimal.
inline std::string written(double x) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%a", x);
  return text.data();
}
inline std::string written(std::uint64_t x) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "0x%llXU", static_cast<unsigned long long>(x));
  return text.data();
}

/// A record as its table writes it, named by a comment.
template <class Value>
std::string entry(std::string_view name, const record<Value>& r) {
  std::string text = "    // " + std::string(name) + "\n    {{";
  for (std::size_t i = 0; i < shown_values; ++i) {
    text += (i == 0 ? "" : ", ") + written(r.first[i]);
  }
  std::array<char, 64> tail{};
  std::snprintf(tail.data(), tail.size(), "},\n     0x%016llXU,\n     %uU},\n",
                static_cast<unsigned long long>(r.digest), r.next_word);
  return text + tail.data();
}

/// A record as its table writes it, for a test's message.
template <class Value>
std::ostream& operator<<(std::ostream& out, const record<Value>& r) {
  return out << "\n" << entry("", r);
}

/// Each series of `table` whose record from a generator or from an engine
/// is not its table's: the table's entry, then the one observed. Empty when
/// every series matches.
template <class Value>
std::vector<std::string> differing(const golden_table<Value>& table) {
  std::vector<std::string> found;
  if (table.all.size() != table.records.size()) {
    found.emplace_back("the series and their records are not as many");
    return found;
  }
  for (std::size_t i = 0; i < table.all.size(); ++i) {
    const series<Value>& s = table.all[i];
    const record<Value>& expected = table.records[i];
    const record<Value> from_generator = observe<generator>(s, table.digested);
    const record<Value> from_engine = observe<engine>(s, table.digested);
    if (!(from_generator == expected)) {
      found.push_back("expected\n" + entry(s.name, expected) + "from a generator\n" +
                      entry(s.name, from_generator));
    }
    if (!(from_engine == expected)) {
      found.push_back("expected\n" + entry(s.name, expected) + "from an engine\n" +
                      entry(s.name, from_engine));
    }
  }
  return found;
}

/// Prints the body of `table`'s records as drawn from a generator, for a
/// change of values that is meant.
template <class Value>
void print_table(const golden_table<Value>& table) {
  for (const series<Value>& s : table.all) {
    std::fputs(entry(s.name, observe<generator>(s, table.digested)).c_str(), stdout);
  }
}

}  // namespace tessalvorin::testing
