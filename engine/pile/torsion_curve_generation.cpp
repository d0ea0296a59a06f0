#include <array>

#include "engine/pile/axial_curve_generation.h"
#include "engine/pile/axial_stations.h"
#include "engine/pile/axial_tip_up.h"

// Torque-rotation curve of a pile property: the t-z curves of the shaft read
// at the movement r q of the pile wall, integrated over the perimeter with
// lever arm r from the tip up against the torsional rigidity GJ. The tip
// carries no torque.
namespace zanto {

namespace {

// Assumed tip rotations times r, inches (units system 2: x 0.0254, metres).
constexpr std::array<double, 9> kTipRotationsInch = {0.0001, 0.001, 0.005, 0.01, 0.05,
                                                     0.1,    0.5,   1.0,   2.0};
constexpr double kMetresPerInch = 0.0254;
// A section whose GJ at its top is not above this is reported as zero.
constexpr double kZeroGj = 1.0e-6;

// Reports every section without torsional rigidity; the generation goes on
// and the tip-up walk takes such a section as rigid in torsion.
void CheckTorsionalRigidity(const ModelStore& store, Diagnostics& out, int group, int property) {
  const int nsec = store.properties[property].sections.count;
  for (int i = 1; i <= nsec; ++i) {
    if (store.work.sections[property][i].top.gj > kZeroGj) continue;
    out.push_back({.condition = Condition::ZeroTorsionalRigidity,
                   .group = group,
                   .property = property,
                   .values = {static_cast<double>(i)}});
  }
}

}  // namespace

RunStatus GenerateTorqueRotationCurve(ModelStore& store, Diagnostics& out,
                                      AxialCurveListing& listing, int property, int direction,
                                      int group) {
  AxialWorkSet& w = store.axial.work;
  const double sign = direction == kPullOut ? -1.0 : 1.0;
  if (auto s = BuildShaftCurves(store, out, group, property, CurveFamily::TorqueRotation, true, w);
      s != RunStatus::Ok) {
    return s;
  }
  const double r = 0.5 * w.diameter;
  if (direction == kPullOut) listing.ShaftCurves(w);
  CheckTorsionalRigidity(store, out, group, property);
  if (auto s = BuildTipCurve(store, out, direction, CurveFamily::TorqueRotation, w);
      s != RunStatus::Ok) {
    return s;
  }

  const double inch = w.units_system == 2 ? kMetresPerInch : 1.0;
  for (int i = 1; i <= kTipMovements; ++i) {
    // A pile without a radius takes no torque: its rotations stay 0.
    const double q0 = r > 0.0 ? kTipRotationsInch[static_cast<std::size_t>(i - 1)] * inch / r : 0.0;
    const TipUpOutcome tip_up = SolveTipUp(w, 0.0, q0, r);
    if (tip_up.unconverged_segment != 0) {
      out.push_back(UnconvergedSegment(CurveFamily::TorqueRotation, property, group,
                                       tip_up.unconverged_segment));
    }
    w.results[i][1] = tip_up.head_force;
    w.results[i][2] = tip_up.head_move;
    w.results[i][3] = q0;
    w.results[i][4] = 0.0;
  }
  listing.Results(w, sign);
  StoreGeneratedRows(w, direction, store.work.tr_generated[property]);
  return RunStatus::Ok;
}

}  // namespace zanto
