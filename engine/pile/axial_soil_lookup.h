#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// The soil values the load-transfer curves read at a coordinate X of the
// soil axis (positive downwards, the top of layer 1 is the soil surface):
// the soil profile look-ups, and the axial strength parameters of the soil
// layers (maximum unit side transfer FMAX, maximum unit tip resistance
// TIPMAX and the friction angle BPHI). A look-up beyond the profile adds
// its warning to `out`.
namespace zanto {

// Cohesion (or rock strength) at X; beyond the profile: warning, status 23.
[[nodiscard]] RunStatus SoilStrength(ModelStore& store, Diagnostics& out, double x, double& cu);
// Friction angle (radians) at X; beyond the profile: warning, status 24.
[[nodiscard]] RunStatus SoilFrictionAngle(ModelStore& store, Diagnostics& out, double x,
                                          double& phi);
// Effective unit weight averaged from the soil surface to X; beyond the
// profile: warning, status 22.
[[nodiscard]] RunStatus SoilAverageUnitWeight(ModelStore& store, Diagnostics& out, double x,
                                              double& gamma);
// Strain at 50 % stress at X (no range check).
double SoilE50(const ModelStore& store, double x);

// The three columns of the axial strength parameters. Each soil layer gives
// two depth points, its top and its bottom, with the values of its top and
// bottom rows: FMAX is soil value 8, TIPMAX value 9 and BPHI the friction
// angle (value 3, radians, as the working soil table holds it).
enum class StrengthParameter { Fmax, Tipmax, Bphi };

// The value of one column at X: linear between the depth points (the first
// segment extended above the first point), the mean of two points closer
// than 1.0E-6. X beyond the last point: warning, status 25 (FMAX), 26
// (TIPMAX) or 27 (BPHI), value 0.
[[nodiscard]] RunStatus StrengthParameterAt(const ModelStore& store, Diagnostics& out,
                                            StrengthParameter column, double x, double& value);

}  // namespace zanto
