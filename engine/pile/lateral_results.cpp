#include "engine/pile/lateral_results.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

// Capacities at or below this count as not given (force, force length).
constexpr double kNoCapacity = 1.0e-14;

// Non-circular cross sections (rectangular pipe, I and H) add the bending
// stresses of the two directions.
constexpr int kFirstNonCircularType = 2;

double Ratio(double demand, double capacity, double factor) {
  if (capacity <= kNoCapacity || factor <= 0.0) return 0.0;
  return std::fabs(demand) / capacity / factor;
}

void DirectionResults(const LateralOptions& options, LateralState& s, int d, double& net_force) {
  const PileNodes& n = s.nodes;
  const int t = n.nnodes;
  const double h = n.h;
  const double h2 = h * h;
  const bool full = options.node_results;
  LateralDirection& dir = s.dir[d];
  const NodeArray& y = dir.y;
  // The head shear needs the moments of the first three nodes.
  const int moments = full ? t + 1 : std::min(t + 1, 3);
  for (int i = 1; i <= moments; ++i) {
    dir.moment[i] = -(y[i + 1] - 2.0 * y[i] + y[i - 1]) * dir.r[i] / h2;
  }
  for (int i = 1; i <= (full ? t : 1); ++i) dir.slope[i] = (y[i + 1] - y[i - 1]) / (2.0 * h);
  for (int i = 2; full && i <= t; ++i) {
    dir.shear[i] = s.q[i] * dir.slope[i] - (dir.moment[i + 1] - dir.moment[i - 1]) / (2.0 * h);
  }
  dir.moment[t + 1] = 0.0;

  net_force = 0.0;
  for (int i = 1; i <= t; ++i) {
    const double es = n.es[i];
    dir.reaction[i] = es * (y[i] - dir.move[i]);
    const double weight = (i == 1 || i == t) ? 0.5 : 1.0;
    net_force += weight * h * (dir.reaction[i] - dir.w[i]);
    if (!full) continue;
    dir.spring[i] = std::fabs(y[i]) <= kZeroDeflection ? 0.0 : es;
    const SectionEnd& v = s.section[i].values;
    dir.moment_ratio[i] = Ratio(dir.moment[i], v.mn, options.bending_rf);
  }
  // The head carries what the soil takes along the pile, less the
  // distributed load: the force the cap receives. A difference of the
  // moments, which have no node above the head, would miss it by the
  // error of the difference (0.7 % of the head load of a soft-clay pile at
  // 100 increments).
  dir.shear[1] = net_force;
  for (int i = 1; i <= t; ++i) {
    dir.shear_ratio[i] = Ratio(dir.shear[i], s.section[i].values.vn, options.shear_rf);
  }
}

}  // namespace

void ComputeLateralResults(const LateralOptions& options, LateralState& s,
                           LateralOutcome& outcome) {
  const int t = s.nodes.nnodes;
  const int directions = options.planar ? 1 : 2;
  for (int d = 1; d <= 2; ++d) {
    outcome.head_shear[d] = 0.0;
    outcome.head_moment[d] = 0.0;
    outcome.head_slope[d] = 0.0;
    outcome.net_force[d] = 0.0;
  }
  for (int d = directions + 1; d <= 2; ++d) {
    LateralDirection& idle = s.dir[d];
    for (NodeArray* a : {&idle.slope, &idle.moment, &idle.shear, &idle.reaction, &idle.spring,
                         &idle.moment_ratio, &idle.shear_ratio}) {
      a->Clear(t);
    }
  }
  for (int d = 1; d <= directions; ++d) {
    DirectionResults(options, s, d, outcome.net_force[d]);
    outcome.head_shear[d] = s.dir[d].shear[1];
    outcome.head_moment[d] = s.dir[d].moment[1];
    outcome.head_slope[d] = s.dir[d].slope[1];
  }
  if (!options.node_results) return;
  const LateralDirection& dy = s.dir[1];
  const LateralDirection& dz = s.dir[2];
  for (int i = 1; i <= t; ++i) {
    const NodeSection& sec = s.section[i];
    const SectionEnd& v = sec.values;
    const double mz = dy.moment[i];  // y-direction bending: moment about z
    const double my = options.planar ? 0.0 : dz.moment[i];
    const double vy = dy.shear[i];
    const double vz = options.planar ? 0.0 : dz.shear[i];
    const double cf = 0.5 * v.diameter;
    double stress = v.area > 0.0 ? std::fabs(s.q[i]) / v.area : 0.0;
    if (sec.type >= kFirstNonCircularType && !options.planar) {
      if (v.iz > 0.0) stress += std::fabs(mz) * cf / v.iz;
      if (v.iy > 0.0) stress += std::fabs(my) * cf / v.iy;
    } else if (v.iz > 0.0) {
      stress += std::hypot(mz, my) * cf / v.iz;
    }
    s.stress[i] = stress;
    s.moment_ratio[i] = Ratio(std::hypot(mz, my), v.mn, options.bending_rf);
    s.shear_ratio[i] = Ratio(std::hypot(vy, vz), v.vn, options.shear_rf);
  }
}

void FillLateralColumns(const LateralState& s, bool planar, LateralColumns& columns) {
  const LateralDirection& a = s.dir[1];
  const LateralDirection& b = s.dir[2];
  for (int i = 1; i <= s.nodes.nnodes; ++i) {
    auto& c = columns[i];
    const double y2 = planar ? 0.0 : b.y[i];
    const double m2 = planar ? 0.0 : b.moment[i];
    const double v2 = planar ? 0.0 : b.shear[i];
    const double p2 = planar ? 0.0 : b.reaction[i];
    c[2] = a.y[i];
    c[3] = y2;
    c[4] = planar ? 0.0 : std::hypot(a.y[i], y2);
    c[9] = a.moment[i];
    c[10] = m2;
    c[11] = planar ? 0.0 : std::hypot(a.moment[i], m2);
    c[12] = a.shear[i];
    c[13] = v2;
    c[14] = planar ? 0.0 : std::hypot(a.shear[i], v2);
    c[15] = a.reaction[i];
    c[16] = p2;
    c[17] = planar ? 0.0 : std::hypot(a.reaction[i], p2);
    c[18] = s.q[i];
    c[19] = s.stress[i];
    c[20] = a.r[i];
    c[21] = planar ? 0.0 : b.r[i];
    c[22] = a.w[i];
    c[23] = planar ? 0.0 : b.w[i];
    c[24] = s.moment_ratio[i];
    c[25] = s.shear_ratio[i];
  }
}

}  // namespace zanto
