#pragma once

#include "engine/io/channels.h"
#include "engine/model/analysis_state.h"
#include "engine/model/cap_state.h"
#include "engine/model/units.h"

// The tables of one point of a foundation stiffness estimation: the
// equivalent stiffness matrix at the origin (n by n, n = 3 or 6, column by
// column) and the load and displacement of the point, on the report, the
// summary file, the results data file and the stiffness matrix listing.
namespace zanto {

// The stiffness matrix listing (channel 24): its heading and n rows.
void WriteStiffnessListing(Channel& c, const Mat6& ko, int n);

// What the point's lines show: its number and level, and with target
// deflections (target_flag not 0) the controlled degree of freedom, its
// target and the deflection computed.
struct FoundationPoint {
  int point = 1;
  double level = 0.0;
  int target_flag = 0;
  int controlled = 0;  // 0: no target line
  double target = 0.0;
  double computed = 0.0;
  const CapVector* load = nullptr;          // components 1 to n
  const CapVector* displacement = nullptr;  // components 1 to n
};

// The point's lines on the summary, results data and report files (the
// marker, the target line, the load and the displacement), then the matrix
// on the report and the summary file and its diagonal and rows on the
// results data file.
void WriteFoundationPoint(Channels& io, const UnitLabels& u, const FoundationPoint& p,
                          const Mat6& ko, int n);

}  // namespace zanto
