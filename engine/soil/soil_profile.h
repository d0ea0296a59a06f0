#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/py_curve_records.h"
#include "engine/model/soil_state.h"
#include "engine/model/working_tables.h"

// The soil profile as the p-y and load-transfer generators see it: property
// look-ups at a coordinate X (the model's vertical axis, positive downwards),
// with their interface and out-of-range rules, and the depth averages from
// the soil surface (the top of layer 1). A look-up beyond the profile adds
// its warning to the caller's diagnostics.
namespace zanto {

struct ModelStore;

// Flattens the working soil rows into the point lists of `soil.profiles`
// and starts the run state of the generators: threshold back to 1.0E-14,
// every equivalent depth not yet computed. The group multipliers are left
// alone (the group reduction sets them).
void BuildSoilProfiles(const FixedTable<SoilRow, limits::kSoilLayers>& rows, SoilState& soil);
void BuildSoilProfiles(ModelStore& store);

// Before an analysis of loading `loading`: the equivalent depths an
// analysis of another loading computed are dropped, so that the first
// solution walk computes them anew for this one.
void KeepEquivalentDepthsFor(SoilState& soil, const PyLoading& loading);

// One property profile: the first `count` points of an X column and a
// value column.
struct PointList {
  const ProfileColumn& x;
  const ProfileColumn& v;
  int count;
};

// Node coordinates are accumulated increment by increment, so a pile tip
// meant to rest on the bottom of the deepest layer can land a few units in
// the last place below it (25.000000000000004 for 25). The pile-length
// check and every look-up of the profiles take a depth within this margin
// of the bottom as on it.
inline constexpr double kBottomRounding = 1.0e-9;  // relative, at least 1.0e-9 absolute
bool BelowBottom(double x, double bottom);

// Value of a profile at X: linear between points (the first segment
// extended above the first point), the last value beyond the last point.
// At a layer interface the mean of the two layers' values when both define
// the property (at or above 1.0E-20), otherwise the one that does.
double SoilPointValue(PointList list, double x);

// The property profiles through SoilPointValue.
double SubgradeModulusAt(const SoilProfiles& p, double x);  // k
double E50At(const SoilProfiles& p, double x);              // E50, or krm of weak rock
double RockModulusAt(const SoilProfiles& p, double x);      // Er
double RqdAt(const SoilProfiles& p, double x);              // RQD, percent

// k for the initial moduli of the lateral solver: 0 above the first point,
// and a value of magnitude at most 1.0E-4 replaced by the default modulus
// of the units system (13575.0 kN/m^3 with system 2, 50.0 lb/in^3 otherwise).
double InitialSubgradeModulusAt(const SoilProfiles& p, double x, int units_system);

// Cohesion, or uniaxial compressive strength of rock, at X. At an interface
// the lower layer's top value when it defines one (never a mean). X beyond
// the last point: warning, status 23, cu = 0.
[[nodiscard]] RunStatus StrengthAt(const SoilProfiles& p, double x, Diagnostics& out, double& cu);

// Friction angle (radians) at X. X beyond the last point: warning,
// status 24, phi = 0.
[[nodiscard]] RunStatus FrictionAngleAt(const SoilProfiles& p, double x, Diagnostics& out,
                                        double& phi);

// Effective unit weight averaged from the soil surface down to X (the
// trapezoid rule over the unit-weight points): 0 above the surface, the
// first non-zero unit weight within 1.0E-6 below it. X beyond the last
// point: warning, status 22, gamma = 0.
[[nodiscard]] RunStatus AverageUnitWeight(const SoilProfiles& p, double x, Diagnostics& out,
                                          double& gamma);

// Strength averaged from the soil surface down to X ("CAVG"). X beyond the
// last point: a warning (to the report), and the integral down to the last
// point divided by the whole depth; no status.
double AverageStrength(const SoilProfiles& p, double x, Diagnostics& out);

}  // namespace zanto
