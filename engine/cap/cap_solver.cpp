#include "engine/cap/cap_solver.h"

namespace zanto {

// The solvers themselves are not built yet: they report success and write
// nothing, so that the driver around them can run.
RunStatus SolveCap3D(ModelStore&, Channels&, int, int) {
  return RunStatus::Ok;
}
RunStatus SolveCap2D(ModelStore&, Channels&, int, int) {
  return RunStatus::Ok;
}

RunStatus SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag) {
  if (store.header.analysis_type == 2) return SolveCap2D(store, io, kind, saved_py_flag);
  return SolveCap3D(store, io, kind, saved_py_flag);
}

}  // namespace zanto
