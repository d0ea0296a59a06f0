#pragma once

#include "engine/model/analysis_state.h"
#include "engine/model/model_store.h"
#include "engine/model/records.h"

// The loads of a load case or combination: the equivalent load at the cap
// origin of the concentrated loads, and the distributed loads along the
// piles, spread on the pile nodes. Forces and moments are in the units of the
// model; angles are the radians of the working pile-group rows.
namespace zanto {

// Adds a force (fx, fy, fz) and a moment (mx, my, mz) acting at (x, y, z) to
// `load` as their equivalent at the origin:
//   Mx += Fz Y - Fy Z,  My += Fx Z - Fz X,  Mz += Fy X - Fx Y.
// The two-dimensional model passes fz = mx = my = 0 and z = 0, which leaves
// the Fx, Fy and Mz terms only.
void AddLoadAtPoint(CapVector& load, double fx, double fy, double fz, double mx, double my,
                    double mz, double x, double y, double z);

// The equivalent load at the origin of the concentrated loads of `load_case`,
// times the case's scale factor. Components in the cap order; in the
// two-dimensional model (analysis_type 2) Fx, Fy and Mz only, Mz in
// component 6.
CapVector CaseEquivalentLoad(const LoadCase& load_case, int analysis_type);

// The load per length of a distributed load set at the distance s from the
// pile head: linear between the set's points, 0 outside the set and for a set
// of fewer than two points; a distance within 1.0e-8 of the first or last
// point takes that point's load.
double LoadSetValueAt(const DistributedLoadSet& set, double s);

// The pile groups a distributed load reaches: first, first + step, ... up to
// last. END_PILE 0 stands for INI_PILE, the ends are swapped when INI_PILE is
// the larger, and a step of 0 loads the two end groups only.
struct GroupRange {
  int first = 0;
  int last = 0;
  int step = 1;
};
GroupRange LoadedGroups(const DistributedLoad& load);

// Clears the distributed loads on the nodes of every pile group (and the cap
// member's row) and the head-axial-load flag.
void ClearNodeLoads(ModelStore& store);

// Adds the distributed loads of load case `load_case` times `factor` to the
// node loads of the groups they reach (store.analysis.node_loads). Loads in
// pile axes ("LOCAL") go to the two lateral directions as they are; loads in
// global axes ("GLOBAL") are resolved with the batter angles. When the case's
// global axial option is 1, the axial part of its global loads is carried to
// each pile head by the trapezoid rule and added, with its moment about the
// origin, to `load`.
void AddCaseDistributedLoads(ModelStore& store, int load_case, double factor, CapVector& load);

// The load of load case `load_case` at the origin (its equivalent load with
// the scale factor). The node loads are cleared; with `with_distributed` the
// case's distributed loads are added with the scale factor as the factor. In
// the two-dimensional model Mz is also placed in component 3.
CapVector FormCaseLoad(ModelStore& store, int load_case, bool with_distributed);

// The load of a combination: the sum over its member cases of the member's
// load factor times the case's equivalent load; the node loads are cleared
// and every member's distributed loads added with the factor (case scale
// factor x member load factor). Members naming no load case are passed over.
CapVector FormCombinationLoad(ModelStore& store, int combination);

}  // namespace zanto
