#pragma once

#include <filesystem>
#include <vector>

#include "engine/cap/cap_solver_3d.h"
#include "engine/capplate/plate_output.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// The plate finite-element analysis of a flexible cap: the cap as a plate of
// quadrilateral elements (six freedoms per node) on the pile groups, whose
// nonlinear head response comes from the single-pile analysis. The load is
// applied in pseudo-time from TINI to TEND in increments of DT, each solved by
// Newton-Raphson iteration with the frontal solver; an increment that does
// not converge is halved down to DTMIN.
namespace zanto {

// The files of one plate analysis.
struct PlateAnalysisFiles {
  Channel& model;                 // the model file, read from its first line
  Channel& report;                // the plate report
  Channel& node_table;            // the node table for plotting
  Channel& step_log;              // steps and convergence norms
  Channel& trace;                 // iteration traces
  Channel& console;               // steps, norms and diagnoses for the user: the runtime log
  std::filesystem::path scratch;  // the frontal solver's scratch file (removed at the end)
};

struct PlateAnalysisOptions {
  // The forces of pile group g on the cap for its head displacement (the
  // single-pile analysis in a run); pile-group point g is pile group g.
  GroupForcesFn forces = nullptr;
  int groups = 0;  // pile groups the points may name
  // The progress record of the analysis in hand: kind 0 load case, 1
  // combination; its number and the number of its kind.
  int kind = 0;
  int number = 0;
  int total = 0;
  // The load at the cap origin that the plate's loads stand for, printed
  // under the pile forces (none for a plate model of other origin).
  const Vec6* cap_load = nullptr;
};

// What the analysis reached.
struct PlateOutcome {
  int converged_steps = 0;
  double last_lambda = 0.0;          // load factor of the last converged increment
  bool pile_failure = false;         // the last failed increment failed in a pile analysis
  std::vector<PlatePileHead> heads;  // per pile-group point, at the last converged state
  Vec6 at_origin{};                  // the heads' forces moved to the cap origin
  bool origin_on_plate = false;
  Vec6 origin{};  // the plate's displacement at its point (0, 0), in the groups' axes
  // Concentrated loads with a value, and pile-group points of a plate on
  // piles, that lie on no element: the analysis of a cap (`cap_load` given)
  // with any of them is not run, since its pile forces could not balance
  // the cap's load.
  int unplaced = 0;
};

// Reads the model file and echoes it, runs CHECK1 (a diagnosis lists the
// remaining records and halts), reads the model records, runs CHECK2 (the
// same) and the reference checks, locates the concentrated loads, the
// concentrated stiffnesses and the pile-group points (a point on no element
// is passed over, with a warning on the report and the console), then steps
// the load: per converged increment the displacement and reaction tables,
// the pile-head table, the stress tables and the node table. Between the
// iterations it writes the progress record and polls the stop-request file.
// Statuses: those of the reader (PlateModelUnreadable), the checks
// (PlateModelDiagnosed, PlateModelOutOfRange), the element formation
// (PlateNonPositiveJacobian, a pile analysis's error), the frontal solver
// (PlateZeroPivot; FileOpenError for a scratch file that cannot be made,
// WriteError for one that cannot be written or read back), StoppedByUser. A
// cap's analysis with points off the plate returns Ok with `unplaced` set and
// no step taken. A
// halt leaves what was written so far; the scratch file is removed in every
// case. The run's own files are only written to.
[[nodiscard]] RunStatus RunPlateAnalysis(ModelStore& store, Channels& io,
                                         const PlateAnalysisOptions& options,
                                         const PlateAnalysisFiles& files, PlateOutcome& outcome);

}  // namespace zanto
