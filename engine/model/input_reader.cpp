#include "engine/model/input_reader.h"

namespace zanto {

RunStatus ReadInputData(ModelStore& /*store*/, Channels& /*io*/) { return RunStatus::Ok; }

}  // namespace zanto
