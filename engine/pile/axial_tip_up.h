#pragma once

#include "engine/io/diagnostics.h"
#include "engine/model/axial_state.h"
#include "engine/pile/axial_stations.h"

// The tip-up solution: from an assumed tip movement (or rotation) and tip
// load, the pile is walked from the tip to the head in N equal segments,
// each solved for the movement of its midpoint by repeated substitution.
namespace zanto {

// Each segment is repeated until its midpoint movement changes by at most
// this much, length (radians in torsion).
inline constexpr double kSegmentTolerance = 0.0001;
// Bound on the repetitions of one segment: a run must never hang on a
// segment that will not settle; the last repetition's values then stand.
inline constexpr int kMaxSegmentRepetitions = 100;

struct TipUpOutcome {
  double head_force = 0.0;      // head load (torque)
  double head_move = 0.0;       // head movement (rotation)
  int unconverged_segment = 0;  // first segment from the tip stopped at the bound, 0 = none
};

// Walks the pile of the work set up from the tip. `lever` is 1 for the
// axial solution; in torsion it is the pile radius r: the shaft moves r
// times the rotation and each increment of side force acts with arm r.
// Rigidities (EA or GJ) not above 1.0E-6 are taken as rigid: the segment
// adds no movement. Fills w.segment_force and w.segment_move (j = 1 the
// tip, N + 1 the head).
TipUpOutcome SolveTipUp(AxialWorkSet& w, double tip_force, double tip_move, double lever);

// The diagnostic of a walk whose `segment` (from the tip) stopped at the
// repetition bound.
Diagnostic UnconvergedSegment(CurveFamily family, int property, int group, int segment);

}  // namespace zanto
