#include <array>
#include <string_view>

#include "engine/pile/axial_curve_generation.h"
#include "engine/pile/axial_curve_listing.h"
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
constexpr std::string_view kZeroGjLine = "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO";

// Reports every section without torsional rigidity; the generation goes on
// and the tip-up walk takes such a section as rigid in torsion.
void CheckTorsionalRigidity(const ModelStore& store, Channels& io, int property) {
  const int nsec = store.properties[property].sections.count;
  for (int i = 1; i <= nsec; ++i) {
    if (store.work.sections[property][i].top.gj > kZeroGj) continue;
    for (int n : {ch::kReport, ch::kRuntimeLog}) {
      io[n].WriteLine("");
      io[n].WriteLine("");
      io[n].WriteLine(kZeroGjLine);
      io[n].WriteLine("");
      io[n].WriteLine("");
    }
  }
}

}  // namespace

RunStatus GenerateTorqueRotationCurve(ModelStore& store, Channels& io, int property, int direction,
                                      int group) {
  AxialWorkSet& w = store.axial.work;
  const AxialLabels u = AxialLabelsFor(store.header.units_system);
  const double sign = direction == kPullOut ? -1.0 : 1.0;
  if (auto s = BuildShaftCurves(store, io, group, property, CurveFamily::TorqueRotation, true, w);
      s != RunStatus::Ok) {
    return s;
  }
  const double r = 0.5 * w.diameter;
  if (direction == kPullOut) ListTqCurves(io[ch::kAxialListing], w, r, u);
  CheckTorsionalRigidity(store, io, property);
  if (auto s = BuildTipCurve(store, io, direction, CurveFamily::TorqueRotation, w);
      s != RunStatus::Ok) {
    return s;
  }

  const double inch = w.units_system == 2 ? kMetresPerInch : 1.0;
  for (int i = 1; i <= kTipMovements; ++i) {
    // A pile without a radius takes no torque: its rotations stay 0.
    const double q0 = r > 0.0 ? kTipRotationsInch[static_cast<std::size_t>(i - 1)] * inch / r : 0.0;
    const TipUpOutcome out = SolveTipUp(w, 0.0, q0, r);
    if (out.unconverged_segment != 0) {
      WarnUnconvergedSegment(io[ch::kRuntimeLog], CurveFamily::TorqueRotation, property, group,
                             out.unconverged_segment);
    }
    w.results[i][1] = out.head_force;
    w.results[i][2] = out.head_move;
    w.results[i][3] = q0;
    w.results[i][4] = 0.0;
  }
  ListTorsionResults(io[ch::kAxialListing], w, sign, u);
  StoreGeneratedRows(w, direction, store.work.tr_generated[property]);
  return RunStatus::Ok;
}

}  // namespace zanto
