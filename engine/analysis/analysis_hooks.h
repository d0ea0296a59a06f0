#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// The operations the analysis driver hands work to: the cap solver of the
// model's dimension and the writers that run after the last analysis. The
// defaults are the engine's own; a test puts a recording double in their
// place by overriding them.
namespace zanto {

class AnalysisHooks {
 public:
  virtual ~AnalysisHooks() = default;

  // One solver run of the load in store.cap_state.FV (kind 0 load case,
  // 1 combination; `saved_py_flag` the value the solver writes back into the
  // printed-p-y-curve flag).
  [[nodiscard]] virtual RunStatus SolveCap(ModelStore& store, Channels& io, int kind,
                                           int saved_py_flag);
  // One pass (1 minimum, 2 maximum) of the envelope of kind 1 (load cases)
  // or 2 (combinations).
  virtual void WriteEnvelope(ModelStore& store, Channels& io, int kind, int pass);
  // The requested p-y curves, after the driver's heading.
  [[nodiscard]] virtual RunStatus PrintPyCurves(ModelStore& store, Channels& io);
  // The curves of one pile group on the curve data file.
  [[nodiscard]] virtual RunStatus WritePyCurves(ModelStore& store, Channels& io, int group);
  [[nodiscard]] virtual RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io,
                                                         int group);
  [[nodiscard]] virtual RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io,
                                                           int group);
};

}  // namespace zanto
