#include "engine/pile/lateral_setup.h"

#include "engine/model/section_lookup.h"

#include <cmath>

namespace zanto {

namespace {
// A node this close to the first or last point of the movement curve takes
// that point's value (length), as the distributed-load sets do.
constexpr double kCurveEndTolerance = 1.0e-8;
}  // namespace

void SetNodeSections(const LateralModel& model, LateralState& state) {
  const PileNodes& n = state.nodes;
  const int count = model.properties[n.property].sections.count;
  for (int k = 1; k <= n.nnodes; ++k) {
    const SectionPoint sp = SectionAt(model.work, n.property, count, n.x[k] - n.head_x);
    NodeSection& sec = state.section[k];
    sec.values = sp.values;
    sec.type = 0;
    sec.mc_set_y = 0;
    sec.mc_set_z = 0;
    if (sp.section >= 1) {
      const SectionProperties& row = model.work.sections[n.property][sp.section];
      sec.type = row.type;
      sec.mc_set_y = row.mc_set_y;
      sec.mc_set_z = row.mc_set_z;
    }
    state.dir[1].r_linear[k] = sp.values.eiz;
    state.dir[2].r_linear[k] = sp.values.eiy;
  }
  for (int d = 1; d <= 2; ++d) {
    NodeArray& r = state.dir[d].r_linear;
    r[0] = r[1];
    r[-1] = r[1];
    r[n.nnodes + 1] = r[n.nnodes];
    r[n.nnodes + 2] = r[n.nnodes];
  }
}

void SetAxialForces(const LateralOptions& options, LateralState& state) {
  const int t = state.nodes.nnodes;
  const bool by_node = options.axial_by_node.size() >= static_cast<std::size_t>(t);
  state.q.Clear(t);
  for (int k = 1; k <= t; ++k) {
    state.q[k] =
        by_node ? options.axial_by_node[static_cast<std::size_t>(k - 1)] : options.axial_force;
  }
}

void SetDistributedLoads(const LateralOptions& options, LateralState& state) {
  const int t = state.nodes.nnodes;
  const std::span<const double> loads[2] = {options.load_y, options.load_z};
  for (int d = 1; d <= 2; ++d) {
    NodeArray& w = state.dir[d].w;
    const std::span<const double> src = loads[d - 1];
    w.Clear(t);
    for (int k = 1; k <= t && static_cast<std::size_t>(k - 1) < src.size(); ++k) {
      w[k] = src[static_cast<std::size_t>(k - 1)];
    }
  }
}

MovementPoint MovementAt(const SoilMovementCurve& curve, double x) {
  const int n = curve.count;
  if (n < 2) return {};
  const SoilMovementPoint& first = curve[1];
  const SoilMovementPoint& last = curve[n];
  if (std::fabs(x - first.depth) <= kCurveEndTolerance) return {first.move_y, first.move_z};
  if (std::fabs(x - last.depth) <= kCurveEndTolerance) return {last.move_y, last.move_z};
  for (int i = 1; i < n; ++i) {
    const SoilMovementPoint& a = curve[i];
    const SoilMovementPoint& b = curve[i + 1];
    if (x >= a.depth && x <= b.depth && b.depth > a.depth) {
      const double f = (x - a.depth) / (b.depth - a.depth);
      return {a.move_y + (b.move_y - a.move_y) * f, a.move_z + (b.move_z - a.move_z) * f};
    }
  }
  return {};
}

void SetSoilMovement(const LateralOptions& options, LateralState& state) {
  PileNodes& n = state.nodes;
  state.dir[1].move.Clear(n.nnodes);
  state.dir[2].move.Clear(n.nnodes);
  n.has_movement = options.movement != nullptr && options.movement->count > 0;
  const double ca = std::cos(options.alpha);
  const double sa = std::sin(options.alpha);
  const double sb = std::sin(options.beta);
  const double cp = std::cos(options.batter);
  for (int k = 1; k <= n.nnodes; ++k) {
    MovementPoint m;
    if (n.has_movement) m = MovementAt(*options.movement, n.x[k]);
    double m1 = 0.0;
    double m2 = 0.0;
    if (options.planar) {
      m1 = m.y * cp;
    } else {
      m1 = (m.y * ca + m.z * sa) * sb;
      m2 = -m.y * sa + m.z * ca;
    }
    state.dir[1].move[k] = m1;
    state.dir[2].move[k] = m2;
    n.move1[k] = m1;
    n.move2[k] = m2;
  }
}

}  // namespace zanto
