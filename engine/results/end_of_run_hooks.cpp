#include "engine/results/result_tables.h"

// Operations that other parts of the engine will provide: until they do, they
// write nothing and report success, so that the driver can call them.
namespace zanto {

void ResetResultTables(ModelStore&, int) {}

}  // namespace zanto
