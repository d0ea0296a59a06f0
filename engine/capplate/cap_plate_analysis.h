#pragma once

#include <string>
#include <string_view>

#include "engine/cap/cap_solver_3d.h"
#include "engine/capplate/cap_model_files.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// The plate analysis of a load case or combination of a flexible cap, inside
// the run that reached it.
namespace zanto {

// The plate analysis' iteration traces: a listing of the run folder, opened
// at the first plate analysis of a run and closed with the run's files.
inline constexpr int kPlateTraceChannel = 9;
inline constexpr const char* kPlateTraceFile = "plate_trace.out";
// The frontal solver's reduced equations, removed at the end of each analysis.
inline constexpr const char* kPlateScratchFile = "plate_equations.tmp";

// The cap's plate model in the layout of a plate model file: the title, the
// control records (NCTSTI the number of pile groups, the pile springs on),
// the time stepping of the case (DT, TINI = 0, TEND = 1, DTMIN, MAXITER and
// the cap tolerance), the elements, the nodes, the material and the loads
// and pile-group points. The plate's x runs along the global Z and its y
// along Y (the mesh read with its two coordinates exchanged, which keeps the
// elements' node order counter-clockwise); the loads are turned into the
// plate's freedoms.
std::string PlateModelText(const CapPlateModel& m, std::string_view title);

// The plate analysis of the case in hand (its load at the origin in
// store.cap_state.fv): the report, node table and step log are the files
// "gslab.dat" names on its lines 3 to 5 (the run's report, summary and plot
// files: written through the run's own channels), the model is the cap's
// plate model (PlateModelText), read from memory. Afterwards: the pile
// warnings of the last iteration, the case status line (1 or 2 with the
// partial-load warning when an increment converged, otherwise 6 when a pile
// analysis failed in the last increment, else 3), and in the cap state the
// last converged load factor, the load FV at it, the plate's displacement at
// the origin in DV and the pile forces at the origin in RV. Returns the
// status of the analysis, FileOpenError when "gslab.dat" or a file cannot be
// read or written.
[[nodiscard]] RunStatus RunCapPlateAnalysis(ModelStore& store, Channels& io,
                                            const CapControls& controls, GroupForcesFn forces);

}  // namespace zanto
