#pragma once

#include <array>

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/units.h"

// The tables of the runs of one degree of freedom of a cap flexibility
// estimation, from the cap stiffness work file (channel 12).
namespace zanto {

// Both records of one level: its index (negative for a run without
// results), the load in the degree of freedom, the displacements and the
// displacements per unit load.
struct FlexibilityLevel {
  int index = 0;
  double load = 0.0;
  std::array<double, 6> displacement{};
  std::array<double, 6> per_unit_load{};
};

// Reads the next level of channel 12 (n displacements per record); a short
// or unreadable file gives WorkFileError.
[[nodiscard]] RunStatus ReadFlexibilityLevel(Channels& io, int n, FlexibilityLevel& level);

// What the two tables of degree of freedom `dof` need.
struct FlexibilityTable {
  int dof = 1;
  int levels = 0;
  int n = 6;            // degrees of freedom of the cap
  bool planar = false;  // the two-dimensional layouts
  const UnitLabels* units = nullptr;
};

// The load-displacement table on the report and the load and displacement
// lines on the results data file, one per level; channel 12 open at its
// start.
[[nodiscard]] RunStatus WriteLoadDisplacementTable(Channels& io, const FlexibilityTable& t);

// The flexibility terms S(k, dof) of every level on the report and the
// summary file; channel 12 open at its start.
[[nodiscard]] RunStatus WriteFlexibilityTermsTable(Channels& io, const FlexibilityTable& t);

}  // namespace zanto
