// SPDX-License-Identifier: MIT
// Estimates pi from one seeded sequence on the ranks of an MPI job:
//   mpirun -np 4 monte_carlo_mpi
// Rank r counts chunks r, r + ranks, ...; rank 0 prints the same line as the
// threaded example does, whatever the number of ranks.

#include "monte_carlo.hpp"

#include <mpi.h>

#include <cstdio>

int main(int argc, char** argv) {
  MPI_Init(&argc, &argv);
  int rank = 0;
  int ranks = 1;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);

  const tessalvorin::generator base(monte_carlo::seed);
  std::uint64_t hits = 0;
  for (auto chunk = static_cast<std::uint64_t>(rank); chunk < monte_carlo::chunks;
       chunk += static_cast<std::uint64_t>(ranks)) {
    hits += monte_carlo::hits_in_chunk(base, chunk);
  }
  std::uint64_t total = 0;
  MPI_Reduce(&hits, &total, 1, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD);
  if (rank == 0) {
    std::fprintf(stderr, "%d ranks\n", ranks);
    monte_carlo::print_estimate(total);
  }
  MPI_Finalize();
  return 0;
}
