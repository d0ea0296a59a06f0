#pragma once

#include "engine/cap/cap_solver_3d.h"
#include "engine/capplate/cap_plate_analysis.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// The hand-over of a load case from the three-dimensional cap solver to the
// plate model of a flexible cap.
namespace zanto {

// A three-dimensional model whose cap is a plate: its analyses go to the
// plate model (option 2 writes the model files, any other runs the plate
// analysis), and nothing of the rigid cap's single displacement exists.
inline bool CapIsFlexible(const ModelHeader& h) {
  return h.analysis_type == 3 && h.flexible_cap >= 1;
}

// The plate analysis of a case (RunCapPlateAnalysis in a run).
using PlateAnalysisFn = RunStatus (*)(ModelStore& store, Channels& io, const CapControls& controls,
                                      GroupForcesFn forces);

// Called in place of the rigid-cap solution when the flexible-cap option is
// set, with the case's load at the origin in store.cap_state.fv. Option 2
// writes the plate model files (WriteCapModelFiles) and nothing else. Any
// other option writes the current stiffness option and the line (number of
// pile groups, smallest number of pile increments + 1, units system) to the
// plot file, the headings of Table I and of the computation results to the
// report and the summary file, "gslab.dat" (WriteFileNameList), and runs
// `analysis` on the case with the pile groups' forces `forces`. Returns the
// first non-zero status of these.
[[nodiscard]] RunStatus RunCapPlateModel(ModelStore& store, Channels& io,
                                         const CapControls& controls, GroupForcesFn forces,
                                         PlateAnalysisFn analysis = RunCapPlateAnalysis);

}  // namespace zanto
