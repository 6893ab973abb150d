// SPDX-License-Identifier: MIT
// Compares tessalvorin::exp, log and log1p with a file of correctly rounded
// values (tools/elementary_reference.py): prints each function's count of
// arguments and of results not equal to the bit, the first few of those, and
// exits 1 if there was any. --rounding sets that rounding mode first (the
// results expected are still the nearest).
//   check_elementary FILE... [--show N] [--rounding upward|downward|towardzero]

#include <tessalvorin/elementary.hpp>

#include <bit>
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One function's counts over all the files given, since the map that holds them outlives the loop
// over files.
struct tally {
  std::uint64_t cases = 0;
  std::uint64_t wrong = 0;
  std::uint64_t shown = 0;
};

// Whatever is neither exp nor log goes to log1p, so the caller must have passed the name through
// known() first.
double evaluate(const std::string& function, double x) {
  if (function == "exp") {
    return tessalvorin::exp(x);
  }
  if (function == "log") {
    return tessalvorin::log(x);
  }
  return tessalvorin::log1p(x);
}

// The rounding mode named, or -1.
int rounding_mode(const char* name) {
  // -1 cannot be mistaken for a mode, because the FE_ macros are nonnegative.
  if (std::strcmp(name, "upward") == 0) {
    return FE_UPWARD;
  }
  if (std::strcmp(name, "downward") == 0) {
    return FE_DOWNWARD;
  }
  if (std::strcmp(name, "towardzero") == 0) {
    return FE_TOWARDZERO;
  }
  return -1;
}

bool known(const std::string& function) {
  return function == "exp" || function == "log" || function == "log1p";
}

// The same result: equal bits, or both NaN.
bool same(std::uint64_t ours, std::uint64_t expected) {
  // With the sign masked off, a pattern above infinity's has a full exponent and a nonzero
  // fraction, which is a NaN. So 0x7FF8000000000000 and 0xFFF8000000000001 count as the same,
  // while +0 and -0 do not.
  constexpr std::uint64_t magnitude = 0x7FFF'FFFF'FFFF'FFFFU;
  constexpr std::uint64_t infinity = 0x7FF0'0000'0000'0000U;
  return ours == expected || ((ours & magnitude) > infinity && (expected & magnitude) > infinity);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::uint64_t show = 10;
  for (int i = 1; i < argc; ++i) {
    // An option that comes last, without its value, fails the i + 1 < argc test and is taken as a
    // file name.
    if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
      show = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--rounding") == 0 && i + 1 < argc) {
      const int mode = rounding_mode(argv[++i]);
      // Files are only collected in this loop, so the mode is in force before the first evaluation
      // wherever the option stands among the arguments.
      if (mode < 0 || std::fesetround(mode) != 0) {
        std::fprintf(stderr, "check_elementary: cannot round %s\n", argv[i]);
        return 2;
      }
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr,
                 "usage: check_elementary FILE... [--show N] [--rounding upward|downward|towardzero]\n");
    return 2;
  }
  std::map<std::string, tally> tallies;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "check_elementary: cannot read %s\n", file.c_str());
      return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') {
        continue;
      }
      std::istringstream fields(line);
      std::string function;
      std::string argument;
      std::string result;
      fields >> function >> argument >> result;
      // The fields are read in order, so a line with fewer than three leaves result empty, and
      // this one test catches each missing field.
      if (!known(function) || result.empty()) {
        std::fprintf(stderr, "check_elementary: %s: not a line of the reference: %s\n", file.c_str(),
                     line.c_str());
        return 2;
      }
      // Both columns are bit patterns in hexadecimal, not decimal values: 3ff0000000000000 is 1.0.
      const std::uint64_t x_bits = std::strtoull(argument.c_str(), nullptr, 16);
      const std::uint64_t expected = std::strtoull(result.c_str(), nullptr, 16);
      const auto ours = std::bit_cast<std::uint64_t>(evaluate(function, std::bit_cast<double>(x_bits)));
      // The first use of a name creates its tally with zero counts, so a function absent from the
      // files gets no summary line.
      tally& t = tallies[function];
      ++t.cases;
      if (!same(ours, expected)) {
        ++t.wrong;
        // The count before the increment is compared: with show at 10, the first ten mismatches
        // read 0 to 9 and are printed, the eleventh reads 10 and is only counted.
        if (t.shown++ < show) {
          std::printf("%s(%a) = %a, not %a  [%s]\n", function.c_str(), std::bit_cast<double>(x_bits),
                      std::bit_cast<double>(ours), std::bit_cast<double>(expected), line.c_str());
        }
      }
    }
  }
  bool all_right = true;
  for (const auto& [function, t] : tallies) {
    std::printf("%s: %" PRIu64 " arguments, %" PRIu64 " not correctly rounded\n", function.c_str(), t.cases,
                t.wrong);
    all_right = all_right && t.wrong == 0;
  }
  // 1 means that results differed; 2, returned earlier, means that the arguments or a file could
  // not be used.
  return all_right ? 0 : 1;
}
