#pragma once

#include <ctime>
#include <filesystem>

#include "engine/io/run_status.h"
#include "engine/run/zanto.h"

namespace zanto {

struct RunOptions {
  // Reads the system clock for the date stamp; tests fix the date here.
  std::tm (*clock)() = nullptr;  // nullptr: the local time of the system clock
  // Threads that analyse the pile groups of a cap iteration: 1 one thread,
  // 0 (or less) every processor of the machine. The results are the same
  // whatever the number.
  int threads = 0;
  // The three-dimensional cap solver's tangent: each pile group's head
  // stiffness condensed from its converged solution, in place of central
  // differences of twelve perturbed analyses (the default).
  bool condensed_tangent = false;
};

// Performs one complete run in `dir`, the folder that holds "Names.dat":
// reads the run-control file, opens the run's files, reads and echoes the
// input, analyses, writes the results, closes every file and returns the
// status. Each call owns its own model store and files, so runs in other
// directories (or other threads) never see each other.
RunStatus RunInDirectory(const std::filesystem::path& dir, const RunOptions& options = {});

}  // namespace zanto
