#pragma once

#include "engine/model/input_echo.h"

// The operations of the engine that the input echo calls: the generated
// axial and torsional curves, the unit resistance estimates, the group
// reduction factors, the soil profiles and the analysis driver.
namespace zanto {

EchoCalls EngineEchoCalls();

}  // namespace zanto
