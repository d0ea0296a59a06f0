#include "engine/results/spring_curve_file.h"

#include "engine/cap/diagnostic_messages.h"
#include "engine/pile/axial_spring_curves.h"
#include "engine/results/curve_file_record.h"

namespace zanto {

namespace {

// Curve kinds of the first record of a node.
constexpr int kCurveKinds = 2;
// Points written per node: the negative branch without the origin, then the
// positive branch.
constexpr int kWrittenPoints = 2 * kTransferPoints - 1;

double Signed(double v) {
  return v == 0.0 ? 0.0 : -v;
}

}  // namespace

RunStatus WriteNodeSpringCurves(ModelStore& store, Channels& io, int group, CurveFamily family) {
  Diagnostics met;
  // What a look-up met is written before its status is passed on.
  const auto written = [&](RunStatus s) {
    WriteDiagnostics(io, store.units, met);
    met.clear();
    return s;
  };
  if (auto s = written(PrepareSpringCurves(store, met, group, family)); s != RunStatus::Ok)
    return s;
  const AxialWorkSet& w = store.axial.work;
  Channel& c = io[ch::kCurveData];
  const int n = w.increments;
  for (int k = 1; k <= n + 1; ++k) {
    SpringNode node = SpringNodeAt(w, k);
    CurveFileRecord(c).Int(group).Int(n + 1).Int(kCurveKinds).End();
    CurveFileRecord(c).Int(k).Fixed(node.x).End();
    CurveFileRecord(c).Int(k).Int(node.in_soil ? 1 : 0).Int(kWrittenPoints).End();
    if (auto s = written(SpringNodeCurve(store, met, group, family, k, node)); s != RunStatus::Ok)
      return s;
    int running = 0;
    for (int j = kTransferPoints; j >= 2; --j) {
      CurveFileRecord(c).Int(++running).General(Signed(node.z[j])).General(Signed(node.f[j])).End();
    }
    for (int j = 1; j <= kTransferPoints; ++j) {
      CurveFileRecord(c).Int(++running).General(node.z[j]).General(node.f[j]).End();
    }
  }
  return RunStatus::Ok;
}

RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io, int group) {
  return WriteNodeSpringCurves(store, io, group, CurveFamily::LoadSettlement);
}

RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group) {
  return WriteNodeSpringCurves(store, io, group, CurveFamily::TorqueRotation);
}

}  // namespace zanto
