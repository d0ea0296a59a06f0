#include "engine/pile/axial_spring_curves.h"

#include "engine/model/section_lookup.h"
#include "engine/pile/axial_transfer_shapes.h"

namespace zanto {

namespace {

// Perimeter factor of the node springs (3.14159).
constexpr double kSpringPi = 3.14159;
// Side transfer of a node at or above the ground surface, force per area.
constexpr double kSurfaceTmax = 1.0e-6;
// Depths below ground smaller than this count as above ground.
constexpr double kAboveGround = 1.0e-6;

int LayerCodeAt(const WorkingTables& work, double x) {
  for (int l = 1; l <= work.soil.count; ++l) {
    if (x <= work.soil[l].x_bottom) return work.soil[l].model;
  }
  return work.soil.count >= 1 ? work.soil[work.soil.count].model : 1;
}

// The t-z curve of one adjacent increment at the node, soil code of the
// increment, unscaled.
RunStatus HalfCurve(ModelStore& store, Diagnostics& out, const AxialWorkSet& w, double x, int code,
                    AxialStation& half) {
  half = AxialStation{};
  half.x = x;
  half.code = code;
  if (auto s =
          SideTransferAt(store, out, code, w.pile_type, x, w.ground_x, half.tmax, half.phi_deg);
      s != RunStatus::Ok) {
    return s;
  }
  if (x - w.ground_x < kAboveGround) half.tmax = kSurfaceTmax;
  BuildTzCurve(SelectTzShape(code, w.pile_type, half.phi_deg), half.tmax, half.phi_deg, w.diameter,
               w.units_system, half.t, half.z);
  return RunStatus::Ok;
}

}  // namespace

RunStatus PrepareSpringCurves(ModelStore& store, Diagnostics& out, int group, CurveFamily family) {
  AxialWorkSet& w = store.axial.work;
  const int property = store.work.groups[group].property;
  if (property < 1 || property > limits::kPileProperties) {
    out.push_back({.condition = Condition::SpringCurvesPropertyOutOfRange,
                   .group = group,
                   .property = property});
    return RunStatus::InternalError;
  }
  if (auto s = BuildShaftCurves(store, out, group, property, family, false, w); s != RunStatus::Ok)
    return s;
  if (family == CurveFamily::TorqueRotation) return RunStatus::Ok;
  return BuildTipCurve(store, out, kCompression, family, w);
}

SpringNode SpringNodeAt(const AxialWorkSet& w, int k) {
  SpringNode node;
  node.x = w.head_x + (k - 1) * w.h;
  node.in_soil = node.x - w.ground_x >= kAboveGround;
  return node;
}

RunStatus SpringNodeCurve(ModelStore& store, Diagnostics& out, int group, CurveFamily family, int k,
                          SpringNode& node) {
  const AxialWorkSet& w = store.axial.work;
  const int property = store.work.groups[group].property;
  const int n = w.increments;
  const int nsec = store.properties[property].sections.count;
  const double s_pile = (k - 1) * w.h;
  const double x = w.head_x + s_pile;
  const bool torsion = family == CurveFamily::TorqueRotation;

  const double dn = SectionAt(store.work, property, nsec, s_pile).values.diameter;
  const double rn = 0.5 * dn;
  double force_scale = 0.5 * dn * kSpringPi * w.h;
  double move_scale = 1.0;
  if (torsion) {
    force_scale *= rn;
    move_scale = rn > 0.0 ? 1.0 / rn : 0.0;
  }
  AxialStation above, below;
  const bool has_above = k >= 2;
  const bool has_below = k <= n;
  if (has_above) {
    if (auto s = HalfCurve(store, out, w, x, LayerCodeAt(store.work, x - 0.5 * w.h), above);
        s != RunStatus::Ok)
      return s;
  }
  if (has_below) {
    if (auto s = HalfCurve(store, out, w, x, LayerCodeAt(store.work, x + 0.5 * w.h), below);
        s != RunStatus::Ok)
      return s;
  }
  // The node curve takes the movements of the half-curve reaching
  // further; the other adds its force there, held at its last value
  // beyond its last point.
  const AxialStation* base = has_above ? &above : &below;
  const AxialStation* other = nullptr;
  if (has_above && has_below) {
    if (below.z[kTransferPoints] > above.z[kTransferPoints]) base = &below;
    other = base == &above ? &below : &above;
  }
  for (int j = 1; j <= kTransferPoints; ++j) {
    double& z = node.z[j];
    double& f = node.f[j];
    z = base->z[j];
    f = base->t[j] + (other != nullptr ? StationTransfer(*other, z) : 0.0);
    f *= force_scale;
    if (!torsion && k == n + 1) f += TipLoadAt(w, z);
    z *= move_scale;
  }
  return RunStatus::Ok;
}

}  // namespace zanto
