// SPDX-License-Identifier: MIT
// Particles in a box under gravity, with friction and random kicks (a
// Langevin step): uniform positions, normal velocities, each step
// v <- v (1 - friction dt) + kick sqrt(dt) normal, x <- x + v dt, reflected
// at the walls. Prints the centre of mass and the kinetic energy every 50
// steps, to 17 digits: the program's own arithmetic is part of the output.

#include "distributions_from.hpp"

#include <cmath>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <random>
#include <vector>

namespace {

struct particle {
  double x, y, vx, vy;
};

/// x reflected into [0, side], and the velocity's sign with it.
void reflect(double& x, double& v, double side) {
  if (x < 0.0) {
    x = -x;
    v = -v;
  } else if (x > side) {
    x = side - (x - side);
    v = -v;
  }
}

}  // namespace

int main() {
  constexpr std::size_t count = 200;
  constexpr int steps = 400;
  constexpr double side = 10.0;
  constexpr double dt = 0.01;
  constexpr double gravity = 9.81;
  constexpr double friction = 0.5;
  constexpr double kick = 0.8;
  std::ranlux48 engine(2718281828U);
  rnd::uniform_real_distribution<double> place(0.0, side);
  rnd::normal_distribution<double> velocity(0.0, 1.0);
  rnd::normal_distribution<double> noise;
  const double kick_scale = kick * std::sqrt(dt);

  std::vector<particle> particles(count);
  for (particle& p : particles) {
    p.x = place(engine);
    p.y = place(engine);
    p.vx = velocity(engine);
    p.vy = velocity(engine);
  }
  std::cout << std::setprecision(17);
  for (int step = 0; step <= steps; ++step) {
    if (step % 50 == 0) {
      double cx = 0.0;
      double cy = 0.0;
      double energy = 0.0;
      for (const particle& p : particles) {
        cx += p.x;
        cy += p.y;
        energy += 0.5 * (p.vx * p.vx + p.vy * p.vy);
      }
      std::cout << "step " << step << "  centre " << cx / static_cast<double>(count) << ' '
                << cy / static_cast<double>(count) << "  energy " << energy << '\n';
    }
    for (particle& p : particles) {
      p.vx = p.vx * (1.0 - friction * dt) + kick_scale * noise(engine);
      p.vy = p.vy * (1.0 - friction * dt) - gravity * dt + kick_scale * noise(engine);
      p.x += p.vx * dt;
      p.y += p.vy * dt;
      reflect(p.x, p.vx, side);
      reflect(p.y, p.vy, side);
    }
  }
  return 0;
}
