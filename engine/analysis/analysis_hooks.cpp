/*
 * Each default hook forwards its arguments unchanged to the engine's free function of the same
 * name and returns that function's status, so a subclass that overrides a hook replaces only that
 * step.
 */
#include "engine/analysis/analysis_hooks.h"

#include "engine/analysis/cap_case.h"
#include "engine/results/envelopes.h"
#include "engine/results/printed_py_curves.h"
#include "engine/results/spring_curve_file.h"

namespace zanto {

RunStatus AnalysisHooks::SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag) {
  // The zanto:: qualifier is needed: unqualified, the name would find this member first and call
  // itself without end.
  return zanto::SolveCap(store, io, kind, saved_py_flag);
}

void AnalysisHooks::WriteEnvelope(ModelStore& store, Channels& io, int kind, int pass) {
  zanto::WriteEnvelope(store, io, kind, pass);
}

RunStatus AnalysisHooks::PrintPyCurves(ModelStore& store, Channels& io) {
  return zanto::PrintPyCurves(store, io);
}

RunStatus AnalysisHooks::WritePyCurves(ModelStore& store, Channels& io, int group) {
  return zanto::WritePyCurves(store, io, group);
}

RunStatus AnalysisHooks::WriteAxialSpringCurves(ModelStore& store, Channels& io, int group) {
  return zanto::WriteAxialSpringCurves(store, io, group);
}

RunStatus AnalysisHooks::WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group) {
  return zanto::WriteTorsionSpringCurves(store, io, group);
}

}  // namespace zanto
