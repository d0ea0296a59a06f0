#pragma once

#include "engine/model/input_echo.h"

// The operations of the engine that the input echo calls: the generated
// axial and torsional curves (with their listings), the unit resistance
// estimates, each writing what it met; the group reduction factors, the
// soil profiles and the analysis driver.
namespace zanto {

EchoCalls EngineEchoCalls();

}  // namespace zanto
