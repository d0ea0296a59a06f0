#include "engine/analysis/pile_condensation.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/model/section_lookup.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {

constexpr int kMaxDof = 12;  // two nodes of six degrees of freedom
// The rigidities the condensation gives the axial and torsional lines: their
// head stiffnesses replace what the chain makes of them.
constexpr double kUnitRigidity = 1.0;
constexpr int kPinned = 1;
constexpr int kFixed = 2;

// A square matrix of up to 12 degrees of freedom, 0-based (i, j).
struct Block {
  std::array<double, kMaxDof * kMaxDof> a{};
  double& operator()(int i, int j) { return a[static_cast<std::size_t>(i * kMaxDof + j)]; }
  double operator()(int i, int j) const { return a[static_cast<std::size_t>(i * kMaxDof + j)]; }
};

// One bending plane of a node's degrees of freedom (0-based within the
// node): the lateral displacement, the rotation, the sign of their coupling
// (+1 when the rotation is the slope of the displacement down the pile) and
// the head connection acting on it.
struct Plane {
  int v = 1;
  int r = 2;
  double sign = 1.0;
  bool about_z = true;  // EIz (y plane) or EIy (z plane)
  int connection = kFixed;
  double spring = 0.0;  // rotational spring of an elastic connection
};

// E(i, j) += x and E(j, i) += x (one entry on the diagonal).
void AddSymmetric(Block& e, int i, int j, double x) {
  e(i, j) += x;
  if (i != j) e(j, i) += x;
}

// Bending of one plane between the lower node (offset 0) and the upper node
// (offset m), and with `t` = -P / L the geometric stiffness of the axial
// force (coefficient 1 on the lateral terms).
void AddBending(Block& e, int m, const Plane& p, double ei, double l, double t) {
  const int lv = p.v, lr = p.r, uv = m + p.v, ur = m + p.r;
  const double s = p.sign;
  const double k12 = 12.0 * ei / (l * l * l), k6 = 6.0 * ei / (l * l);
  const double k4 = 4.0 * ei / l, k2 = 2.0 * ei / l;
  AddSymmetric(e, lv, lv, k12 + t);
  AddSymmetric(e, uv, uv, k12 + t);
  AddSymmetric(e, lv, uv, -k12 - t);
  const double coupling = k6 + t * l / 10.0;
  AddSymmetric(e, lv, lr, -s * coupling);
  AddSymmetric(e, lv, ur, -s * coupling);
  AddSymmetric(e, lr, uv, s * coupling);
  AddSymmetric(e, uv, ur, s * coupling);
  AddSymmetric(e, lr, lr, k4 + t * 2.0 * l * l / 15.0);
  AddSymmetric(e, ur, ur, k4 + t * 2.0 * l * l / 15.0);
  AddSymmetric(e, lr, ur, k2 - t * l * l / 30.0);
}

void AddLine(Block& e, int m, int d, double k) {
  AddSymmetric(e, d, d, k);
  AddSymmetric(e, m + d, m + d, k);
  AddSymmetric(e, d, m + d, -k);
}

// Eliminates the lower node (degrees of freedom 0 to m - 1) by Gaussian
// elimination without pivoting; the upper node's block is the condensed
// stiffness. A pivot of exactly 0 leaves it zero.
void Condense(Block& e, int m, Block& w) {
  w = Block{};
  for (int p = 0; p < m; ++p) {
    const double pivot = e(p, p);
    if (pivot == 0.0) return;
    for (int i = p + 1; i < 2 * m; ++i) {
      const double f = e(i, p) / pivot;
      if (f == 0.0) continue;
      for (int j = p; j < 2 * m; ++j) e(i, j) -= f * e(p, j);
    }
  }
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) w(i, j) = e(m + i, m + j);
}

// The head connection of one plane on the condensed stiffness.
void Connect(Block& w, int m, const Plane& p) {
  if (p.connection == kFixed) return;
  const Block c = w;
  const int r = p.r, v = p.v;
  const double crr = c(r, r);
  const bool pinned = p.connection == kPinned || p.spring == 0.0;
  // The pile and the spring in series: q = C(r, r) / s + 1.
  const double q = pinned ? 0.0 : crr / p.spring + 1.0;
  if (pinned || q == 0.0) {
    // No moment at the head: the rotation is condensed out. Without
    // rotational stiffness (after a zero pivot) there is nothing to
    // condense, and the rotation simply carries nothing.
    for (int i = 0; i < m; ++i) {
      for (int k = 0; k < m; ++k) {
        w(i, k) = (i == r || k == r) ? 0.0
                  : crr != 0.0       ? c(i, k) - c(i, r) * c(r, k) / crr
                                     : c(i, k);
      }
    }
    return;
  }
  w(v, v) = c(v, v) - c(v, r) * c(r, v) / (q * p.spring);
  w(v, r) = c(v, r) / q;
  w(r, v) = c(r, v) / q;
  w(r, r) = crr / q;
}

}  // namespace

Mat6 CondensePile(const ModelStore& store, Channels& io, int g, int axial_switch) {
  const bool planar = store.header.analysis_type == 2;
  const int m = planar ? 3 : 6;
  const GroupRow& row = store.work.groups[g];
  const PileProperty& prop = store.properties[row.property];
  const PileResponseState& r = store.results.pile_response;
  const auto gi = static_cast<std::size_t>(g - 1);
  const int nnodes = r.nnodes[gi];
  const double* spring = &r.springs[gi * limits::kNodes];

  Channel& data = io[ch::kStiffnessData];
  data.WriteLine("     PILE=" + FormatI(5, g) + "     NNODES=" + FormatI(5, nnodes));
  data.WriteLine(planar ? ListRecord({r.axial_stiffness[gi]})
                        : ListRecord({r.axial_stiffness[gi], r.torsional_stiffness[gi]}));
  for (int k = 1; k <= nnodes; ++k) data.WriteLine(ListRecord({spring[k - 1]}));

  std::array<Plane, 2> planes{};
  int plane_count = 1;
  if (planar) {
    planes[0] = {1, 2, 1.0, true, row.connect_y, row.spring_y};
  } else {
    planes[0] = {1, 5, 1.0, true, row.connect_y, row.spring_y};
    planes[1] = {2, 4, -1.0, false, row.connect_z, row.spring_z};
    plane_count = 2;
  }
  // Flexural rigidity of the sections at each node, as the lateral solver
  // takes it at the node's distance from the head.
  const double l = prop.increments > 0 ? prop.length / prop.increments : 0.0;
  const int sections = prop.sections.count;
  auto rigidity = [&](int k, bool about_z) {
    const SectionEnd v = SectionAt(store.work, row.property, sections, (k - 1) * l).values;
    return about_z ? v.eiz : v.eiy;
  };
  const double t = axial_switch == 1 && l > 0.0 ? -r.axial_force[gi] / l : 0.0;

  Block w;
  for (int k = nnodes; k >= 2 && l > 0.0; --k) {
    Block e;
    AddLine(e, m, 0, kUnitRigidity / l);
    if (!planar) AddLine(e, m, 3, kUnitRigidity / l);
    for (int p = 0; p < plane_count; ++p) {
      const Plane& pl = planes[static_cast<std::size_t>(p)];
      const double ei = 0.5 * (rigidity(k, pl.about_z) + rigidity(k - 1, pl.about_z));
      AddBending(e, m, pl, ei, l, t);
    }
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) e(i, j) += w(i, j);
    for (int p = 0; p < plane_count; ++p) {
      const int v = planes[static_cast<std::size_t>(p)].v;
      if (k == nnodes) e(v, v) += spring[k - 1];
      e(m + v, m + v) += spring[k - 2];
    }
    Condense(e, m, w);
  }
  for (int p = 0; p < plane_count; ++p) Connect(w, m, planes[static_cast<std::size_t>(p)]);

  Mat6 k{};
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= m; ++j) At(k, i, j) = w(i - 1, j - 1);
  At(k, 1, 1) = r.axial_stiffness[gi];
  if (!planar) At(k, 4, 4) = r.torsional_stiffness[gi];
  return k;
}

}  // namespace zanto
