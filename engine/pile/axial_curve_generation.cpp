#include "engine/pile/axial_curve_generation.h"

#include <algorithm>
#include <array>

#include "engine/pile/axial_stations.h"
#include "engine/pile/axial_tip_up.h"

namespace zanto {

namespace {

// Assumed tip movements 1..8, inches; the ninth is the larger of 2.0 in and
// 0.05 D. Units system 2 takes them in metres (x 0.0254).
constexpr std::array<double, 8> kTipMovementsInch = {0.0001, 0.001, 0.005, 0.01,
                                                     0.05,   0.1,   0.5,   1.0};
constexpr double kLastTipMovementInch = 2.0;
constexpr double kLastTipMovementDiameters = 0.05;
constexpr double kMetresPerInch = 0.0254;

double AssumedTipMovement(int i, const AxialWorkSet& w) {
  const double inch = w.units_system == 2 ? kMetresPerInch : 1.0;
  if (i <= 8) return kTipMovementsInch[static_cast<std::size_t>(i - 1)] * inch;
  return std::max(kLastTipMovementInch * inch, kLastTipMovementDiameters * w.diameter);
}

}  // namespace

void StoreGeneratedRows(const AxialWorkSet& w, int direction, GeneratedCurve& curve) {
  const double sign = direction == kPullOut ? -1.0 : 1.0;
  for (int i = 1; i <= kTipMovements; ++i) {
    const int row = direction == kPullOut ? 10 - i : 10 + i;
    for (int v = 1; v <= 4; ++v) {
      const double value = w.results[i][v];
      curve.rows[row][v] = value == 0.0 ? 0.0 : sign * value;
    }
    curve.points[row].a = curve.rows[row][2];
    curve.points[row].b = curve.rows[row][1];
  }
  curve.points[10] = CurvePoint{};
  curve.rows[10] = Array1<double, 4>{};
  curve.count = limits::kGeneratedCurvePoints;
}

RunStatus GenerateLoadSettlementCurve(ModelStore& store, Diagnostics& out,
                                      AxialCurveListing& listing, int property, int direction,
                                      int group) {
  AxialWorkSet& w = store.axial.work;
  const double sign = direction == kPullOut ? -1.0 : 1.0;
  if (auto s = BuildShaftCurves(store, out, group, property, CurveFamily::LoadSettlement, true, w);
      s != RunStatus::Ok) {
    return s;
  }
  if (direction == kPullOut) listing.ShaftCurves(w);
  if (auto s = BuildTipCurve(store, out, direction, CurveFamily::LoadSettlement, w);
      s != RunStatus::Ok) {
    return s;
  }
  if (direction == kCompression) listing.TipCurve(w);

  for (int i = 1; i <= kTipMovements; ++i) {
    const double wt = AssumedTipMovement(i, w);
    const double qt = TipLoadAt(w, wt);
    const TipUpOutcome tip_up = SolveTipUp(w, qt, wt, 1.0);
    if (tip_up.unconverged_segment != 0) {
      out.push_back(UnconvergedSegment(CurveFamily::LoadSettlement, property, group,
                                       tip_up.unconverged_segment));
    }
    w.results[i][1] = tip_up.head_force;
    w.results[i][2] = tip_up.head_move;
    w.results[i][3] = wt;
    w.results[i][4] = qt;
    listing.TipMovement(w, sign);
  }
  listing.Results(w, sign);
  StoreGeneratedRows(w, direction, store.work.ls_generated[property]);
  return RunStatus::Ok;
}

}  // namespace zanto
