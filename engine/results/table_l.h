#pragma once

#include "engine/io/channels.h"
#include "engine/model/cap_state.h"
#include "engine/model/units.h"

// Table L: the equivalent load and the displacement of the cap at the origin
// after a solution, on the report, the summary file, the pile-cap summary
// work file and the results data file.
namespace zanto {

// Report (with the iteration count) or summary file (without it):
// three-dimensional layout.
void WriteTableL3D(Channel& c, const UnitLabels& u, const Vec6& fv, const Vec6& dv, int iterations,
                   bool with_iterations);
// The layout of the value lines: `indent` blanks, then three number fields
// of `width` with `decimals`.
struct TableLValues {
  int indent = 5, width = 19, decimals = 5;
};
// The same headings with the value lines in `values` and no iteration line
// (the envelope tables).
void WriteTableL3DValues(Channel& c, const UnitLabels& u, const Vec6& fv, const Vec6& dv,
                         const TableLValues& values);
// The pile-cap summary work file (channel 30) block of one analysis.
void WriteCapSummary3D(Channel& c, const UnitLabels& u, const Vec6& fv, const Vec6& dv);
// Two-dimensional layouts: (vertical, horizontal, rotation), components 1 to 3.
void WriteTableL2D(Channel& c, const UnitLabels& u, const Vec6& fv, const Vec6& dv, int iterations,
                   bool with_iterations);
// The two-dimensional headings with the value lines in `values` and no
// iteration line (the envelope tables).
void WriteTableL2DValues(Channel& c, const UnitLabels& u, const Vec6& fv, const Vec6& dv,
                         const TableLValues& values);
void WriteCapSummary2D(Channel& c, const UnitLabels& u, const Vec6& fv, const Vec6& dv);
// The results data file (channel 14) block, up to "* TABLE M *" (excluded).
void WriteResultsTableL(Channel& c, const Vec6& fv, const Vec6& dv, int n);

}  // namespace zanto
