#include "engine/results/result_tables.h"
#include "engine/soil/printed_py_curves.h"

// Operations that other parts of the engine will provide: until they do, they
// write nothing and report success, so that the driver can call them.
namespace zanto {

void ResetResultTables(ModelStore&, int) {}
// The printed p-y curves are not built yet: the report says so under the
// table heading instead of leaving the table empty.
RunStatus PrintPyCurves(ModelStore&, Channels& io) {
  io[ch::kReport].WriteLine("     PRINTED P-Y CURVES ARE NOT AVAILABLE IN THIS BUILD");
  return RunStatus::Ok;
}
RunStatus WritePyCurves(ModelStore&, Channels&, int) {
  return RunStatus::Ok;
}

}  // namespace zanto
