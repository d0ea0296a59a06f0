#include "engine/analysis/case_loads.h"

#include "engine/model/equivalent_load.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace zanto {

namespace {

// A distance this close to the first or last point of a load set takes that
// point's load (length units).
constexpr double kSetEndTolerance = 1.0e-8;

constexpr int kTwoDimensional = 2;

bool ValidIndex(int i, int count) {
  return i >= 1 && i <= count;
}

// In the two-dimensional model the solver reads (Fx, Fy, Mz) from components
// 1 to 3; Mz stays in component 6 as well.
void PlaceMomentFor2D(CapVector& load, int analysis_type) {
  if (analysis_type == kTwoDimensional) load[3] = load[6];
}

}  // namespace

void AddLoadAtPoint(CapVector& load, double fx, double fy, double fz, double mx, double my,
                    double mz, double x, double y, double z) {
  load[1] += fx;
  load[2] += fy;
  load[3] += fz;
  load[4] += mx + fz * y - fy * z;
  load[5] += my + fx * z - fz * x;
  load[6] += mz + fy * x - fx * y;
}

CapVector CaseEquivalentLoad(const LoadCase& load_case, int analysis_type) {
  const LoadVector v = EquivalentLoadAtOrigin(load_case, analysis_type);
  CapVector load;
  for (int i = 1; i <= 6; ++i) load[i] = v[static_cast<std::size_t>(i - 1)];
  return load;
}

double LoadSetValueAt(const DistributedLoadSet& set, double s) {
  const int n = set.count;
  if (n < 2) return 0.0;
  if (std::fabs(s - set[1].depth) <= kSetEndTolerance) return set[1].load;
  if (std::fabs(s - set[n].depth) <= kSetEndTolerance) return set[n].load;
  if (s < set[1].depth || s > set[n].depth) return 0.0;
  for (int k = 1; k < n; ++k) {
    const LoadSetPoint& a = set[k];
    const LoadSetPoint& b = set[k + 1];
    if (s < a.depth || s > b.depth) continue;
    const double span = b.depth - a.depth;
    if (span <= 0.0) return a.load;
    return a.load + (b.load - a.load) * (s - a.depth) / span;
  }
  return 0.0;
}

GroupRange LoadedGroups(const DistributedLoad& load) {
  GroupRange r;
  r.first = load.ini_pile;
  r.last = load.end_pile == 0 ? load.ini_pile : load.end_pile;
  if (r.first > r.last) std::swap(r.first, r.last);
  // A negative step walks the same groups as its size would.
  r.step = std::abs(load.inc_pile);
  if (r.step == 0) r.step = r.last - r.first;
  if (r.step == 0) r.step = 1;
  return r;
}

void ClearNodeLoads(ModelStore& store) {
  store.analysis.node_loads.Reset(store.work.groups.count + 1);
  store.analysis.head_axial_loads = false;
}

namespace {

// The loads of one distributed load on the nodes of group g.
void LoadOneGroup(ModelStore& store, const LoadCase& load_case, const DistributedLoad& d, int g,
                  double factor, CapVector& load) {
  const GroupRow& row = store.work.groups[g];
  if (!ValidIndex(row.property, store.properties.count)) return;
  const PileProperty& property = store.properties[row.property];
  const int increments = property.increments;
  if (increments < 1 || increments > limits::kIncrements) return;
  const int nnodes = increments + 1;
  const double h = property.length / increments;  // node spacing (length)

  const bool planar = store.header.analysis_type == kTwoDimensional;
  const bool global = d.axis == 1;
  const bool axial_to_head = global && load_case.global_axial == 1;
  const DistributedLoadSet* set_y =
      ValidIndex(d.set_y, store.load_sets.count) ? &store.load_sets[d.set_y] : nullptr;
  const DistributedLoadSet* set_z =
      !planar && ValidIndex(d.set_z, store.load_sets.count) ? &store.load_sets[d.set_z] : nullptr;

  // Pile axis in global axes. Three dimensions: x = (sin b, cos a cos b,
  // sin a cos b). Two dimensions, with theta = 90 degrees - batter angle:
  // lateral part G sin(theta), axial part G cos(theta).
  const double a = row.alpha;  // 2D: the batter angle
  const double b = row.beta;
  const double ca = std::cos(a), sa = std::sin(a);
  const double cb = std::cos(b), sb = std::sin(b);
  const double pi = 2.0 * std::asin(1.0);
  const double theta = 0.5 * pi - a;
  const double st = std::sin(theta), ct = std::cos(theta);

  auto& nodes = store.analysis.node_loads[g];
  double axial = 0.0;  // force carried to the head, along the pile
  double gy_prev = 0.0, gz_prev = 0.0;
  for (int k = 1; k <= nnodes; ++k) {
    const double s = (k - 1) * h;  // distance from the head along the pile
    const double gy = (set_y != nullptr ? LoadSetValueAt(*set_y, s) : 0.0) * d.factor_y * factor;
    const double gz = (set_z != nullptr ? LoadSetValueAt(*set_z, s) : 0.0) * d.factor_z * factor;
    if (!global) {
      nodes[k][1] += gy;
      nodes[k][2] += gz;
    } else if (planar) {
      nodes[k][1] += gy * st;
    } else {
      nodes[k][1] += (gy * ca + gz * sa) * sb;
      nodes[k][2] += -gy * sa + gz * ca;
    }
    if (axial_to_head && k > 1) {
      axial += planar ? ct * (gy + gy_prev) * 0.5 * h
                      : cb * (ca * (gy + gy_prev) + sa * (gz + gz_prev)) * 0.5 * h;
    }
    gy_prev = gy;
    gz_prev = gz;
  }
  if (!axial_to_head) return;
  if (planar) {
    AddLoadAtPoint(load, axial * ca, axial * sa, 0.0, 0.0, 0.0, 0.0, row.x, row.y, 0.0);
  } else {
    AddLoadAtPoint(load, axial * sb, axial * ca * cb, axial * sa * cb, 0.0, 0.0, 0.0, row.x, row.y,
                   row.z);
  }
  store.analysis.head_axial_loads = true;
}

}  // namespace

void AddCaseDistributedLoads(ModelStore& store, int load_case, double factor, CapVector& load) {
  const LoadCase& c = store.cases[load_case];
  const int ngroups = store.work.groups.count;
  for (int i = 1; i <= c.distributed.count; ++i) {
    const DistributedLoad& d = c.distributed[i];
    const GroupRange r = LoadedGroups(d);
    // The step may be as large as an integer goes: the next group is taken
    // only while it lies within the range, so the count never overflows.
    for (int g = r.first; g <= r.last; g += r.step) {
      if (g >= 1 && g <= ngroups) LoadOneGroup(store, c, d, g, factor, load);
      if (r.last - g < r.step) break;
    }
  }
}

CapVector FormCaseLoad(ModelStore& store, int load_case, bool with_distributed) {
  const int type = store.header.analysis_type;
  const LoadCase& c = store.cases[load_case];
  CapVector load = CaseEquivalentLoad(c, type);
  ClearNodeLoads(store);
  if (with_distributed) AddCaseDistributedLoads(store, load_case, c.scale_factor, load);
  PlaceMomentFor2D(load, type);
  return load;
}

CapVector FormCombinationLoad(ModelStore& store, int combination) {
  const int type = store.header.analysis_type;
  const LoadCombination& comb = store.combinations[combination];
  CapVector load;
  for (int m = 1; m <= comb.members.count; ++m) {
    const CombinationMember& member = comb.members[m];
    if (!ValidIndex(member.load_case, store.cases.count)) continue;
    const CapVector eq = CaseEquivalentLoad(store.cases[member.load_case], type);
    for (int i = 1; i <= 6; ++i) load[i] += member.factor * eq[i];
  }
  ClearNodeLoads(store);
  for (int m = 1; m <= comb.members.count; ++m) {
    const CombinationMember& member = comb.members[m];
    if (!ValidIndex(member.load_case, store.cases.count)) continue;
    const double f = store.cases[member.load_case].scale_factor * member.factor;
    AddCaseDistributedLoads(store, member.load_case, f, load);
  }
  PlaceMomentFor2D(load, type);
  return load;
}

}  // namespace zanto
