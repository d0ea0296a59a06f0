#include "engine/capplate/plate_piles.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/cap/cap_transforms.h"
#include "engine/capplate/plate_shape.h"
#include "engine/io/progress.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
constexpr double kNegligible = 1.0e-30;

// Trace lines are built piece by piece on the channel's own line, which
// keeps its storage from one iteration to the next.
void TraceValues(Channel& trace, std::string_view label, const Vec6& v) {
  trace.Append(label);
  for (double x : v) trace.Append(FormatE(13, 5, x));
  trace.EndRecord();
}

void TraceRows(Channel& trace, std::string_view label, const Mat6& m) {
  for (int i = 1; i <= 6; ++i) {
    trace.Append(label);
    trace.Append(FormatI(5, i));
    for (int j = 1; j <= 6; ++j) trace.Append(FormatE(13, 5, At(m, i, j)));
    trace.EndRecord();
  }
}

// The five freedoms interpolated at a point; the sixth (the twist) is the
// plate's in-plane rotation there.
constexpr std::size_t kTwist = 5;

// The weights c of the in-plane rotation w = c . ue at a point.
using TwistWeights = std::array<double, kPlateMaxEvab>;
TwistWeights Weights(const PlatePointMap& map, int nnode) {
  TwistWeights c{};
  for (int i = 0; i < nnode; ++i) {
    const auto k = static_cast<std::size_t>(i);
    c[k * kPlateDofs] = -0.5 * map.derivatives.dNdy[k];
    c[k * kPlateDofs + 1] = 0.5 * map.derivatives.dNdx[k];
  }
  return c;
}

// K(i,a; i,b) -= N(i) K_p(a,b) over the five interpolated freedoms.
void AddLumped(const PlateShape& s, const Mat6& kp, int nevab, double* ke) {
  for (int i = 0; i < s.n; ++i) {
    const double n = s.N[static_cast<std::size_t>(i)];
    for (int a = 1; a <= static_cast<int>(kTwist); ++a)
      for (int b = 1; b <= static_cast<int>(kTwist); ++b) {
        const double k = At(kp, a, b);
        if (std::fabs(k) < kNegligible) continue;
        ke[(i * kPlateDofs + a - 1) * nevab + i * kPlateDofs + b - 1] -= n * k;
      }
  }
}

// The twist's share: c K_p(6,6) c^T and its couplings with the interpolated
// freedoms, c K_p(6,b) n_b^T and n_a K_p(a,6) c^T.
void AddTwistStiffness(const PlateShape& s, const TwistWeights& c, const Mat6& kp, int nevab,
                       double* ke) {
  const double k66 = At(kp, 6, 6);
  for (int p = 0; p < nevab; ++p) {
    const double cp = c[static_cast<std::size_t>(p)];
    if (cp == 0.0) continue;
    if (std::fabs(k66) >= kNegligible)
      for (int q = 0; q < nevab; ++q)
        ke[p * nevab + q] -= cp * k66 * c[static_cast<std::size_t>(q)];
    for (int j = 0; j < s.n; ++j) {
      const double n = s.N[static_cast<std::size_t>(j)];
      for (int a = 1; a <= static_cast<int>(kTwist); ++a) {
        const int q = j * kPlateDofs + a - 1;
        if (std::fabs(At(kp, 6, a)) >= kNegligible) ke[p * nevab + q] -= cp * At(kp, 6, a) * n;
        if (std::fabs(At(kp, a, 6)) >= kNegligible) ke[q * nevab + p] -= n * At(kp, a, 6) * cp;
      }
    }
  }
}

Mat6 Transposed(const Mat6& a) {
  Mat6 r{};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) At(r, i, j) = At(a, j, i);
  return r;
}
}  // namespace

Mat6 PlateGroupAxes() {
  Mat6 t{};
  At(t, 1, 3) = 1.0;   // UX = Z
  At(t, 2, 2) = 1.0;   // UY = Y
  At(t, 3, 1) = -1.0;  // UZ = -X
  // The plate's x, y, z are Z, Y, -X. ROTX = dUZ/dx and ROTY = dUZ/dy are
  // the slopes a turn about the plate's -y and x axes gives: -RY and RZ.
  At(t, 4, 5) = -1.0;  // ROTX = -RY
  At(t, 5, 6) = 1.0;   // ROTY = RZ
  At(t, 6, 4) = -1.0;  // ROTZ = -RX
  return t;
}

RunStatus MapPlatePoint(const PlateModel& model, const PlatePoint& p, Channel& report,
                        PlatePointMap& map) {
  static_cast<void>(PlateShapeFunctions(p.xi, p.eta, model.control.nnode, map.shape));
  return PlateJacobian(model, p.element, map.shape, report, map.derivatives);
}

Vec6 PlatePointDisplacement(const PlatePointMap& map, const PlateElementVector& ue) {
  Vec6 d{};
  const PlateShape& s = map.shape;
  for (int i = 0; i < s.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double* u = &ue[k * kPlateDofs];
    for (std::size_t a = 0; a < kTwist; ++a) d[a] += s.N[k] * u[a];
    d[kTwist] += 0.5 * (map.derivatives.dNdx[k] * u[1] - map.derivatives.dNdy[k] * u[0]);
  }
  return d;
}

RunStatus AddPileCoupling(ModelStore& store, Channels& io, GroupForcesFn forces,
                          const PlateModel& model, int e, const PlateElementVector& ue,
                          Channel& report, Channel& trace, double* ke, double* re) {
  const int nnode = model.control.nnode;
  const int nevab = model.control.nevab;
  const Mat6 t = PlateGroupAxes();
  for (std::size_t p = 0; p < model.piles.size(); ++p) {
    const PlatePoint& point = model.piles[p];
    if (point.element != e) continue;
    const int g = static_cast<int>(p) + 1;
    // Thirteen pile analyses follow (the tangent and the forces).
    if (auto st = PollRun(io); st != RunStatus::Ok) return st;
    PlatePointMap map;
    if (auto st = MapPlatePoint(model, point, report, map); st != RunStatus::Ok) return st;
    const Vec6 d = PlatePointDisplacement(map, ue);
    const Vec6 h = MultiplyTransposed(t, d);
    TraceValues(trace, "DDD  ", d);
    TraceValues(trace, "DD2  ", h);

    // Pile warnings come from the force evaluation alone, as in the rigid
    // cap's iteration: the twelve perturbed analyses of the tangent would
    // repeat each warning twelve times.
    const int warnings = store.cap_state.warnings_file_open;
    store.cap_state.warnings_file_open = 0;
    Mat6 kg{};
    const RunStatus tangent = GroupTangentStiffness(store, io, forces, g, h, kg);
    store.cap_state.warnings_file_open = warnings;
    if (tangent != RunStatus::Ok) return tangent;
    Mat6 tkg{};  // T KG, column by column
    for (int j = 1; j <= 6; ++j) {
      Vec6 column{};
      for (int i = 1; i <= 6; ++i) column[static_cast<std::size_t>(i - 1)] = At(kg, i, j);
      const Vec6 turned = Multiply(t, column);
      for (int i = 1; i <= 6; ++i) At(tkg, i, j) = turned[static_cast<std::size_t>(i - 1)];
    }
    const Mat6 kp = Congruence(Transposed(t), kg);  // T KG T^T
    TraceRows(trace, "SS2  ", tkg);
    TraceRows(trace, "SS   ", kp);
    const TwistWeights c = Weights(map, nnode);
    AddLumped(map.shape, kp, nevab, ke);
    AddTwistStiffness(map.shape, c, kp, nevab, ke);

    Vec6 f{};
    if (auto st = forces(store, io, g, h, f); st != RunStatus::Ok) return st;
    const Vec6 fp = Multiply(t, f);
    for (int i = 0; i < nnode; ++i) {
      for (std::size_t a = 0; a < kTwist; ++a) {
        if (std::fabs(fp[a]) < kNegligible) continue;
        re[static_cast<std::size_t>(i * kPlateDofs) + a] +=
            map.shape.N[static_cast<std::size_t>(i)] * fp[a];
      }
    }
    if (std::fabs(fp[kTwist]) >= kNegligible)
      for (int q = 0; q < nevab; ++q) re[q] += c[static_cast<std::size_t>(q)] * fp[kTwist];
  }
  return RunStatus::Ok;
}

}  // namespace zanto
