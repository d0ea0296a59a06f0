#include "engine/analysis/cap_case.h"

#include <string>

#include "engine/analysis/pile_group_forces.h"
#include "engine/cap/cap_solver_2d.h"
#include "engine/cap/cap_solver_3d.h"
#include "engine/cap/older_input_tables.h"
#include "engine/cap/pile_group_threads.h"
#include "engine/capplate/cap_plate_model.h"
#include "engine/results/cap_tables.h"
#include "engine/results/envelopes.h"
#include "engine/results/pile_summary.h"
#include "engine/results/result_columns.h"
#include "engine/soil/prepared_py_curves.h"

namespace zanto {

namespace {
// The pile-head summaries of an analysis: the summary-file tables with the
// case's (or combination's) own column selection.
void WriteCaseSummary(ModelStore& store, Channels& io) {
  WritePileSummary(store, io, AnalysisSelection(store));
}

// The controls of the analysis in hand, from the driver's state.
CapControls ControlsOf(const ModelStore& store, int kind) {
  const AnalysisState& a = store.analysis;
  CapControls c;
  c.cap_tolerance = a.cap_tolerance;
  c.use_alternate_tolerance = a.use_alternate_tolerance;
  c.deflection_tolerance = a.cap_deflection_tolerance;
  c.rotation_tolerance = a.cap_rotation_tolerance;
  c.max_iterations = a.max_cap_iterations;
  c.increment_factor = a.load_increment_factor;
  c.min_increment_factor = a.min_load_increment_factor;
  c.print_option = a.print_option;
  c.kind = kind;
  c.number = a.current_case;
  c.total = kind == 0 ? store.cases.count : store.combinations.count;
  // The runs of a stiffness estimation before its last point name their
  // loop and level: by degree of freedom (cap flexibility), or by point
  // (foundation stiffness) in the two-dimensional model.
  if (a.point < a.points) {
    const bool planar = store.header.analysis_type == 2;
    const bool by_point = planar && a.estimation_mode != 2;
    c.progress.label = by_point ? " POINT:" : " DOF:";
    c.progress.loop = a.point;
    c.progress.level = a.pass;
    const bool wide = planar && !by_point;  // F10.4, otherwise F9.3
    c.progress.tcur_width = wide ? 10 : 9;
    c.progress.tcur_decimals = wide ? 4 : 3;
  }
  return c;
}

using Solver = RunStatus (*)(ModelStore&, Channels&, const CapControls&, const CapSolverHooks&);

RunStatus Solve(ModelStore& store, Channels& io, int kind, int saved_py_flag, Solver solver,
                GroupForcesFn group_forces, void (*cap_tables)(ModelStore&, Channels&),
                int components) {
  const CapControls c = ControlsOf(store, kind);
  // The p-y curves are prepared afresh for every case.
  ResetPreparedPyCurves(store);
  store.cap_state.fv.fill(0.0);
  for (int i = 1; i <= components; ++i)
    store.cap_state.fv[static_cast<std::size_t>(i - 1)] = store.cap_state.FV[i];
  CapSolverHooks hooks;
  hooks.group_forces = group_forces;
  if (components == 6) hooks.group_tangent = CondensedPileTangent;
  hooks.cap_tables = cap_tables;
  hooks.cap_envelope = UpdateCapEnvelopeOf;
  hooks.pile_tables_heading = WritePileTablesHeading;
  hooks.pile_summary = WriteCaseSummary;
  // The plate model of a flexible cap analyses its piles on one thread.
  std::unique_ptr<PileGroupThreads> threads;
  if (!(components == 6 && CapIsFlexible(store.header))) threads = PileGroupThreadsFor(store, io);
  if (threads != nullptr) threads->WriteFinalPassesWith(WriteFinalPassOf);
  hooks.threads = threads.get();
  const int members_before = store.cap_state.analysed_count;
  const RunStatus s = solver(store, io, c, hooks);
  // A case that reached its results is one more member of the envelopes;
  // the points of a stiffness estimation are not.
  if (store.cap_state.analysed_count > members_before && IsEnvelopeRun(store))
    store.analysis.envelope_member += 1;
  store.header.printed_py_curves = saved_py_flag;
  return s;
}

// A flexible cap hands the case to its plate model: option 2 writes the
// model files, any other option runs the plate analysis.
RunStatus SolveCap3DOrPlate(ModelStore& store, Channels& io, const CapControls& c,
                            const CapSolverHooks& hooks) {
  if (CapIsFlexible(store.header)) return RunCapPlateModel(store, io, c, hooks.group_forces);
  return SolveCap3D(store, io, c, hooks);
}
}  // namespace

RunStatus SolveCap3D(ModelStore& store, Channels& io, int kind, int saved_py_flag) {
  return Solve(store, io, kind, saved_py_flag, SolveCap3DOrPlate, AnalyseSinglePile,
               WriteCapTables3D, 6);
}

RunStatus SolveCap2D(ModelStore& store, Channels& io, int kind, int saved_py_flag) {
  if (saved_py_flag >= 2) WriteOlderInputTables(store, io);
  return Solve(store, io, kind, saved_py_flag, SolveCap2D, AnalysePlanarGroup, WriteCapTables2D, 3);
}

RunStatus SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag) {
  if (store.header.analysis_type == 2) return SolveCap2D(store, io, kind, saved_py_flag);
  return SolveCap3D(store, io, kind, saved_py_flag);
}

}  // namespace zanto
