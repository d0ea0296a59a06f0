#pragma once

#include <array>

#include "engine/model/records.h"

// The load of a load case moved to the cap origin.
namespace zanto {

// Components in the cap solver's order: force along X (vertical), Y, Z, then
// moment about X, Y, Z.
using LoadVector = std::array<double, 6>;

// Sum of the concentrated loads of `load_case` and of the moments of their
// forces about the origin, times the case's scale factor. Three-dimensional
// model (`analysis_type` 3): Mx += Fz Y - Fy Z, My += Fx Z - Fz X,
// Mz += Fy X - Fx Y. Two-dimensional model (`analysis_type` 2): only Fx, Fy
// and Mz (Mz += Fy X - Fx Y); the other components are 0.
LoadVector EquivalentLoadAtOrigin(const LoadCase& load_case, int analysis_type);

}  // namespace zanto
