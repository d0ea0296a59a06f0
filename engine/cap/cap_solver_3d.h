#pragma once

#include "engine/cap/cap_messages.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// The three-dimensional cap solver: finds the six cap displacements at the
// origin for which the forces of all pile groups balance the applied load,
// by load stepping (TCUR from the first increment to 1.0) and a full Newton
// iteration with a central-difference tangent per group.
namespace zanto {

// The controls of the case or combination being solved.
struct CapControls {
  double cap_tolerance = 0.0;         // relative, ErrDsp and ErrRot
  int use_alternate_tolerance = 0;    // 1: also the absolute tests on MaxDsp, MaxRot
  double deflection_tolerance = 0.0;  // length
  double rotation_tolerance = 0.0;    // radians
  int max_iterations = 0;             // MAXITER per step
  double increment_factor = 0.0;      // first TCUR and DTCUR
  double min_increment_factor = 0.0;  // smallest DTCUR
  int print_option = 0;
  int kind = 0;    // 0 load case, 1 combination
  int number = 0;  // of the case or combination
  int total = 0;   // number of load cases or of combinations
  // The progress line of a stiffness-estimation run before the last point.
  EstimationProgress progress;
};

// The six forces that pile group `group` exerts on the cap, at its head in
// global axes and times its number of piles, for the head displacement
// `head` (global axes). The single-pile analysis in an analysis; a spring
// group in the solver's own tests.
using GroupForcesFn = RunStatus (*)(ModelStore& store, Channels& io, int group, const Vec6& head,
                                    Vec6& forces);

// The tangent of pile group `group` at the head displacement `head`
// (global axes), condensed from its converged solution: the derivative of
// the forces of a GroupForcesFn.
using GroupTangentFn = RunStatus (*)(ModelStore& store, Channels& io, int group, const Vec6& head,
                                     Mat6& kg);

class PileGroupThreads;

// What the solver hands to the layer above it: the pile analyses, and the
// writers of what a converged case found (each may be null: nothing is
// written).
struct CapSolverHooks {
  GroupForcesFn group_forces = nullptr;
  // Used for the tangent in place of central differences of group_forces
  // when the run asks for the condensed tangent (RunConstants).
  GroupTangentFn group_tangent = nullptr;
  // The converged cap state: Table L and its companions on the report,
  // summary, cap summary and data files.
  void (*cap_tables)(ModelStore& store, Channels& io) = nullptr;
  // The converged cap state joins the envelopes of the run.
  void (*cap_envelope)(ModelStore& store) = nullptr;
  // Before the final printing pass: the heading of the pile tables.
  void (*pile_tables_heading)(Channels& io, bool print) = nullptr;
  // After the final printing pass: the pile-head summaries.
  void (*pile_summary)(ModelStore& store, Channels& io) = nullptr;
  // When set, the iterations' passes over the groups run on these threads,
  // with the single-pile analyses of AnalyseSinglePile and
  // AnalysePlanarGroup, and so do the final passes when the threads have
  // a writer of their tables (PileGroupThreads::Serves); group_forces
  // serves the rest.
  PileGroupThreads* threads = nullptr;
};

// What distinguishes the two cap solvers inside the shared scheme of load
// steps, Newton iterations and step halving.
struct CapDimension {
  int n = 6;             // components of the cap vectors
  int translations = 3;  // the first `translations` components are translations
  bool two_dimensional = false;
  bool update_reductions = true;  // group reduction factors recomputed per iteration
  // RV of all groups at the origin, and the tangent SS = dRV/dDV.
  RunStatus (*forces)(ModelStore&, Channels&, const CapSolverHooks&, Vec6& rv) = nullptr;
  RunStatus (*stiffness)(ModelStore&, Channels&, const CapSolverHooks&, Mat6& ss) = nullptr;
  // Inverts the leading n by n block of SS in place; false when singular.
  bool (*invert)(Mat6& ss) = nullptr;
  // The passive resistance of an embedded cap (nullptr: none): its share of
  // RV and SS at every iteration, and after the solution its report values
  // at the final DV, printed with `print`.
  RunStatus (*passive)(ModelStore&, Channels&, Vec6& rv, Mat6& ss) = nullptr;
  RunStatus (*passive_report)(ModelStore&, Channels&, bool print) = nullptr;
  int trace_width = 13;  // number field of the cap solution trace
  int trace_digits = 5;
  double floor = 0.0;       // a norm this small has converged
  int late_iteration = 0;   // 0: no late rule
  double late_floor = 0.0;  // from iterations above late_iteration
  // Also a balance test (CapConvergenceRule): set where a member of the cap
  // is so stiff that a large unbalanced force moves the cap by less than the
  // displacement test sees, as the passive load of an embedded cap is.
  bool balance_test = false;
  double arm = 0.0;  // length: the moment scale of the balance test
};

// The scheme itself, for either model (see SolveCap3D for its contract).
RunStatus SolveCapSteps(ModelStore& store, Channels& io, const CapControls& controls,
                        const CapSolverHooks& hooks, const CapDimension& dim);

// Solves one load case or combination. On entry store.cap_state.fv holds the
// equivalent load at the origin. Returns 0, 4 after a stop request, or the
// error status of a single-pile analysis; the outcome of the case is the
// CaseStatus line on channel 19.
RunStatus SolveCap3D(ModelStore& store, Channels& io, const CapControls& controls,
                     const CapSolverHooks& hooks);

// RV: the sum over all groups of TOFF^T times the group forces at TOFF DV.
RunStatus EvaluateGroupForces(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                              Vec6& rv);

// SS: the sum over all groups of TOFF^T KG TOFF, KG by central differences
// at the group's head displacement, or the group's condensed tangent when
// the run asks for it and the hooks have one.
RunStatus EvaluateGroupStiffness(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                                 Mat6& ss);

// KG of pile group `group` at its head displacement `head` (global axes): the
// derivative of the forces the group exerts on the cap, by central
// differences of `forces` with steps sized to the head displacement and the
// pile tolerance (StepsAt), evaluated at +1..+6, then -1..-6. Negative for a
// supporting pile.
RunStatus GroupTangentStiffness(ModelStore& store, Channels& io, GroupForcesFn forces, int group,
                                const Vec6& head, Mat6& kg);

}  // namespace zanto
