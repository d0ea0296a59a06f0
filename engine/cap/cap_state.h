#pragma once

#include "engine/model/fixed_table.h"

// The cap's state during a solution (load, displacement, stiffness, load factor).
namespace zanto {

struct CapState {
  // Applied load at the origin (force along X, Y, Z, moment about X, Y, Z).
  // The driver leaves the equivalent load of the analysis here before it
  // calls the solver.
  Array1<double, 6> FV;
};

}  // namespace zanto
