#include "engine/model/input_echo.h"

namespace zanto {

RunStatus EchoInput(ModelStore& /*store*/, Channels& /*io*/) { return RunStatus::Ok; }

}  // namespace zanto
