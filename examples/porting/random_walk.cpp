// SPDX-License-Identifier: MIT
// Walkers on a line: each step has a normal length, forward with probability
// 0.55, and a small uniform jitter from an engine of its own, a
// std::minstd_rand. Prints each walker's position and farthest excursion
// after each 250 steps, and the mean square displacement.

#include "distributions_from.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <random>

int main() {
  constexpr std::size_t walkers = 6;
  constexpr int steps = 1000;
  constexpr int report_every = 250;
  std::ranlux24 engine(7U);
  std::minstd_rand jitter_engine(11U);
  rnd::normal_distribution<double> length(1.0, 0.3);
  rnd::bernoulli_distribution forward(0.55);
  rnd::uniform_real_distribution<double> jitter(-0.05, 0.05);

  std::array<double, walkers> position{};
  std::array<double, walkers> farthest{};
  std::cout << std::fixed << std::setprecision(6);
  for (int step = 1; step <= steps; ++step) {
    for (std::size_t w = 0; w < walkers; ++w) {
      const double stride = std::abs(length(engine));
      const double sign = forward(engine) ? 1.0 : -1.0;
      position[w] += sign * stride + jitter(jitter_engine);
      farthest[w] = std::max(farthest[w], std::abs(position[w]));
    }
    if (step % report_every == 0) {
      double square_sum = 0.0;
      std::cout << "after " << step << " steps\n";
      for (std::size_t w = 0; w < walkers; ++w) {
        std::cout << "  walker " << w << std::setw(14) << position[w] << "  farthest" << std::setw(13)
                  << farthest[w] << '\n';
        square_sum += position[w] * position[w];
      }
      std::cout << "  mean square displacement " << square_sum / static_cast<double>(walkers) << '\n';
    }
  }
  return 0;
}
