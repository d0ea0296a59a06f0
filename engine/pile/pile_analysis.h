#pragma once

#include <memory>

#include "engine/io/diagnostics.h"
#include "engine/io/run_poll.h"
#include "engine/model/axial_state.h"
#include "engine/model/lateral_state.h"
#include "engine/model/limits.h"
#include "engine/model/pile_columns.h"
#include "engine/model/soil_state.h"
#include "engine/model/transforms.h"
#include "engine/pile/lateral_condensation.h"
#include "engine/pile/lateral_solver.h"
#include "engine/soil/generate_soil_moduli.h"

// What a single-pile analysis needs besides the model, what it is asked and
// what it finds. The caller (a cap solver, the plate model) turns a cap
// displacement into a call, and what the analysis found into forces on
// the cap, warnings counted and written, and the tables of the results.
namespace zanto {

struct ModelStore;

// What an analysis writes on its way: the lateral solver's arrays, the
// axial work set and node arrays, and the values a walk of the soil layers
// shares with the next; and the poll of its thread, asked between the
// lateral iterations. A view: the store's own on one thread
// (StorePileWork), a thread's own work area otherwise.
struct PileWork {
  LateralState& lateral;
  AxialState& axial;
  PySharedValues shared;
  RunPoll poll;
};
PileWork StorePileWork(ModelStore& store, RunPoll poll = {});

// A work area of its own, for one thread. About 70 kB: create it on the
// heap (NewPileWorkArea).
struct PileWorkArea {
  LateralState lateral;
  AxialState axial;
  double threshold = kSmallDeflection;
  double pi = 0.0;
  Array1<double, limits::kSoilLayers> r;

  PileWork View(RunPoll poll = {}) { return {lateral, axial, {threshold, pi, r}, poll}; }
};
inline std::unique_ptr<PileWorkArea> NewPileWorkArea() {
  return std::make_unique<PileWorkArea>();
}

// Apparent failures outside the load-settlement and torque-rotation curves.
// While `record` is set (the cap solver has its warnings file open) each
// is counted, and its diagnostic goes to the warnings file (channel 25).
struct PileFailures {
  bool record = false;
  int bearing = 0, pullout = 0, torsion = 0;
};

// What the caller asks of one analysis of pile group `group`.
struct PileCall {
  int group = 0;
  // Three-dimensional model: the head displacement in global axes (TOFF
  // times the cap displacement). Two-dimensional model: the cap displacement
  // at the origin (vertical, horizontal, rotation).
  Vec6 head{};
  double load_factor = 1.0;      // scales the distributed loads along the pile
  bool record_failures = false;  // see PileFailures
  bool final_pass = false;       // the last pass of a case: a plastic hinge is reported
  bool columns = false;          // the node columns and springs are wanted
  // Three-dimensional model: the condensed head stiffness is wanted
  // (PileFindings::tangent).
  bool condensed = false;
  // Of the head's axial settlement, the part that the loads of other piles
  // cause: the pile's own curve sees the rest.
  double interaction_settlement = 0.0;
};

// The response along the pile, as the tables print it.
struct PileNodeResults {
  PileColumns columns;  // the 25 result columns
  double head_stress = 0.0;
  // Equivalent soil springs of the two lateral directions (soil reaction
  // over deflection), node k at index k - 1.
  std::array<double, limits::kNodes> spring_y{}, spring_z{};
};

// What one analysis found.
struct PileFindings {
  // Forces of the group on the cap, times its number of piles: at the head
  // in global axes (3D), at the origin in the cap's components (2D).
  Vec6 forces{};
  Vec6 local{};  // head displacement in pile axes
  // Head forces in pile axes: (-N, -Fy, -Fz, -T, Mzb, -Myb) times the piles
  // (3D); (-N, -V, -M) of one pile (2D).
  Vec6 pile{};
  double axial_force = 0.0;          // N from the load-settlement curve
  double lateral_axial_force = 0.0;  // Q = axial load factor times N
  double torque = 0.0;               // T from the torque-rotation curve (3D)
  bool carries_torque = true;        // false when a connection is pinned
  LateralOutcome lateral;
  // Asked for (PileCall::condensed): the derivative of `forces` by the head
  // displacement (global axes) at the converged state, condensed from the
  // lateral solution's own equations with the soil's tangent and the
  // slopes of the load-settlement and torque-rotation curves.
  LateralHeadTangent head_tangent;
  Mat6 tangent{};
  bool no_closure = false;  // the lateral solution did not close
  PileFailures failures;
  // What the analysis met on its way, in order (warnings of the soil
  // look-ups, apparent failures, no closure, traces, a fault), for the
  // caller to write: kept from one analysis to the next, its storage
  // allocates only when it grows.
  Diagnostics diagnostics;
  // Asked for (PileCall::columns): the response along the pile. On the
  // heap, as large as the longest pile: only the printing passes ask.
  std::unique_ptr<PileNodeResults> nodes;
};

// The loading of the analysis in hand (static or cyclic, and its number of
// cycles, at least 1).
PyLoading CaseLoading(const ModelStore& store);

// The start of an analysis: what `found` held goes, but for the storage
// of its diagnostics.
void StartFindings(PileFindings& found);

// The lateral solution of the pile whose nodes are set up in
// work.lateral under `options`, on the soil moduli of the case's loading:
// its outcome, whether it closed and what it met go into `found`.
// Statuses of SolveLateralPile.
[[nodiscard]] RunStatus SolveLateralOf(ModelStore& store, PileWork& work, const PileCall& call,
                                       LateralOptions& options, PileFindings& found);

// The node results of `found`, new, with the stress at the head and the
// equivalent springs along the pile solved in `lateral`; the caller fills
// their columns.
PileNodeResults& KeepNodeResults(const LateralState& lateral, PileFindings& found);

}  // namespace zanto
