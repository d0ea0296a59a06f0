#include "engine/pile/axial_soil_lookup.h"

#include "engine/soil/soil_profile.h"

namespace zanto {

namespace {

// Two depth points closer than this share one value (their mean), length.
constexpr double kCoincidentDepth = 1.0e-6;

// What a look-up beyond the last depth point of each column says.
struct BeyondProfile {
  Condition condition;
  RunStatus status;
};

BeyondProfile BeyondProfileOf(StrengthParameter column) {
  switch (column) {
    case StrengthParameter::Fmax:
      return {Condition::SideTransferBeyondProfile, RunStatus::SideFrictionOutOfRange};
    case StrengthParameter::Tipmax:
      return {Condition::TipResistanceBeyondProfile, RunStatus::TipResistanceOutOfRange};
    case StrengthParameter::Bphi:
      break;
  }
  return {Condition::AxialFrictionAngleBeyondProfile, RunStatus::AxialFrictionAngleOutOfRange};
}

// Soil value index of each column in the working soil rows.
int ValueIndex(StrengthParameter column) {
  switch (column) {
    case StrengthParameter::Fmax:
      return 8;
    case StrengthParameter::Tipmax:
      return 9;
    case StrengthParameter::Bphi:
      break;
  }
  return 3;
}

// Depth point i of the strength-parameter list: 2L - 1 the top of layer L,
// 2L its bottom.
double PointX(const WorkingTables& w, int i) {
  const SoilRow& row = w.soil[(i + 1) / 2];
  return i % 2 == 1 ? row.x_top : row.x_bottom;
}
double PointValue(const WorkingTables& w, int i, int value) {
  const SoilRow& row = w.soil[(i + 1) / 2];
  return i % 2 == 1 ? row.top[value] : row.bottom[value];
}

}  // namespace

RunStatus StrengthParameterAt(const ModelStore& store, Diagnostics& out, StrengthParameter column,
                              double x, double& value) {
  value = 0.0;
  const WorkingTables& w = store.work;
  const int n = 2 * w.soil.count;
  const int k = ValueIndex(column);
  if (n < 1 || BelowBottom(x, PointX(w, n))) {
    const BeyondProfile beyond = BeyondProfileOf(column);
    const double last = n < 1 ? 0.0 : PointX(w, n);
    out.push_back(
        {.condition = beyond.condition, .x = x, .values = {static_cast<double>(n), last}});
    return beyond.status;
  }
  int i = n;
  for (int j = 2; j <= n; ++j) {
    if (x < PointX(w, j)) {
      i = j;
      break;
    }
  }
  if (i < 2) {  // a single point, X not beyond it
    value = PointValue(w, 1, k);
    return RunStatus::Ok;
  }
  const double x0 = PointX(w, i - 1);
  const double x1 = PointX(w, i);
  const double y0 = PointValue(w, i - 1, k);
  const double y1 = PointValue(w, i, k);
  if (x1 - x0 < kCoincidentDepth) {
    value = 0.5 * (y0 + y1);
  } else {
    value = y0 + (x - x0) * (y1 - y0) / (x1 - x0);
  }
  return RunStatus::Ok;
}

RunStatus SoilStrength(ModelStore& store, Diagnostics& out, double x, double& cu) {
  return StrengthAt(store.soil.profiles, x, out, cu);
}

RunStatus SoilFrictionAngle(ModelStore& store, Diagnostics& out, double x, double& phi) {
  return FrictionAngleAt(store.soil.profiles, x, out, phi);
}

RunStatus SoilAverageUnitWeight(ModelStore& store, Diagnostics& out, double x, double& gamma) {
  return AverageUnitWeight(store.soil.profiles, x, out, gamma);
}

double SoilE50(const ModelStore& store, double x) {
  return E50At(store.soil.profiles, x);
}

}  // namespace zanto
