// SPDX-License-Identifier: MIT
// A single server queue: groups of customers arrive at exponential intervals,
// each group one customer and a Poisson number more; each customer is served,
// first come first served, in an exponential time. Prints, for each thousand
// customers, their mean and longest wait and how many waited at all, then the
// sizes of the groups.

#include "distributions_from.hpp"

#include <array>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <random>

int main() {
  constexpr int customers = 10000;
  constexpr int block = 1000;
  std::knuth_b engine(20240101U);
  rnd::exponential_distribution<double> group_gap(0.3);  // groups a minute
  rnd::poisson_distribution<int> companions(1.5);        // customers a group, beyond the first
  rnd::exponential_distribution<double> service(0.9);    // customers served a minute

  std::array<int, 8> group_sizes{};  // the last counts the groups of 8 or more
  double wait = 0.0;                 // the current customer's, in minutes
  double previous_service = 0.0;
  double block_total = 0.0;
  double block_longest = 0.0;
  int block_waited = 0;
  int served = 0;
  std::cout << std::fixed << std::setprecision(6);
  std::cout << "customers  mean wait  longest wait  waited\n";
  while (served < customers) {
    const double gap = group_gap(engine);
    const int size = 1 + companions(engine);
    ++group_sizes[static_cast<std::size_t>(size < 8 ? size - 1 : 7)];
    for (int i = 0; i < size && served < customers; ++i) {
      // Lindley's recursion: the wait of the one before, plus that one's
      // service, less the time between the two arrivals (0 within a group).
      const double between = i == 0 ? gap : 0.0;
      wait = std::max(0.0, wait + previous_service - between);
      previous_service = service(engine);
      block_total += wait;
      block_longest = std::max(block_longest, wait);
      block_waited += wait > 0.0 ? 1 : 0;
      if (++served % block == 0) {
        std::cout << std::setw(9) << served << std::setw(11) << block_total / block << std::setw(14)
                  << block_longest << std::setw(8) << block_waited << '\n';
        block_total = 0.0;
        block_longest = 0.0;
        block_waited = 0;
      }
    }
  }
  std::cout << "group size  groups\n";
  for (std::size_t k = 0; k < group_sizes.size(); ++k) {
    std::cout << std::setw(9) << k + 1 << (k + 1 == group_sizes.size() ? "+" : " ") << std::setw(8)
              << group_sizes[k] << '\n';
  }
  return 0;
}
