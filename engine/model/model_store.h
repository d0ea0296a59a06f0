#pragma once

#include <memory>
#include <vector>

#include "engine/model/analysis_state.h"
#include "engine/model/axial_interaction.h"
#include "engine/model/axial_state.h"
#include "engine/model/cap_state.h"
#include "engine/model/fixed_table.h"
#include "engine/model/lateral_state.h"
#include "engine/model/limits.h"
#include "engine/model/py_curve_records.h"
#include "engine/model/records.h"
#include "engine/model/results_state.h"
#include "engine/model/soil_state.h"
#include "engine/model/units.h"
#include "engine/model/working_tables.h"

// All data of one run: the input records, the working tables of the echo
// and the state of the analysis Parts, in fixed-capacity tables. One run
// owns one store; two runs never share one. The store is several megabytes:
// create it with NewModelStore(), never on the stack.
namespace zanto {

// Set by the entry at the start of every run.
struct RunConstants {
  // 3.14159 as a single-precision literal, widened: 3.141590118408203. The
  // echo replaces it by 2 asin(1) once pile groups exist.
  double pi = static_cast<double>(3.14159f);
  double tol14 = 1.0e-14;
  double tol6 = 1.0e-6;
  double tol5 = 1.0e-5;
  // Threads that analyse the pile groups of a cap iteration (the run
  // option): 1 one thread, 0 every processor of the machine.
  int threads = 0;
  // The tangent of the three-dimensional cap solver's Newton iteration (the
  // run option): false central differences of the pile-group forces, true
  // each group's head stiffness condensed from its converged solution.
  bool condensed_tangent = false;
};

struct ModelStore {
  RunConstants constants;
  ModelHeader header;
  UnitLabels units;
  PileCap cap;

  EnvelopeRequest case_envelope;
  FixedTable<LoadCase, limits::kLoadCases> cases;
  EnvelopeRequest combination_envelope;
  FixedTable<LoadCombination, limits::kCombinations> combinations;
  FixedTable<DistributedLoadSet, limits::kLoadSets> load_sets;

  FixedTable<PileGroup, limits::kPileGroups> groups;
  FixedTable<PileProperty, limits::kPileProperties> properties;
  FixedTable<CrossSection, limits::kCrossSections> cross_sections;
  FixedTable<SoilLayer, limits::kSoilLayers> layers;

  FixedTable<PyPrintRequest, limits::kPyPrintRequests> py_prints;
  FixedTable<UserPySet, limits::kPySets> py_sets;
  FixedTable<UserCurve, limits::kLsCurves> ls_curves;
  FixedTable<UserCurve, limits::kTrCurves> tr_curves;
  FixedTable<MomentCurvatureSet, limits::kMcSets> mc_sets;
  FixedTable<ReductionFactorSet, limits::kRfSets> rf_sets;
  SoilMovementCurve soil_movement;
  CurveOutputOptions curve_output;
  AxialInteractionInput axial_interaction;

  WorkingTables work;

  SoilState soil;
  // The p-y curves of every pile group (group g at index g - 1) prepared for
  // the case being solved; emptied at the start of every cap solution
  // (ResetPreparedPyCurves), prepared by a group's first walk.
  std::vector<PreparedPyCurves> py_curves;
  // The work area of the single-pile analyses on the run's own thread (and
  // of the curve generation of the echo); the threads that analyse pile
  // groups beside it have their own (PileWorkArea).
  LateralState lateral;
  AxialState axial;
  CapState cap_state;
  AnalysisState analysis;
  ResultsState results;
};

// Default-initialised, not value-initialised: make_unique<ModelStore>()
// would zero the whole store before its constructor zeroes every table
// again, touching each of its pages twice.
inline std::unique_ptr<ModelStore> NewModelStore() {
  return std::unique_ptr<ModelStore>(new ModelStore);
}

}  // namespace zanto
