#pragma once

#include "engine/io/run_status.h"
#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/working_tables.h"

#include <cmath>

// The nodes of the pile being analysed and the per-node values that the
// lateral solver and the p-y dispatcher exchange. Sized once for the largest
// pile; nothing here grows during an analysis.
//
// Coordinates: X is the model's vertical axis, positive downwards, the axis
// of the soil layer tops and bottoms. Node k of group G lies at
// X(G, k) = head X + (k - 1) h, measured along the pile (h = length /
// increments), so node 1 is the pile head. The depth of a node below the
// ground surface is X - ground - head X (DepthBelowGround), with `ground`
// the group's distance from the head down to the ground surface.
namespace zanto {

struct PileNodes {
  int group = 0;     // current pile group G (one past the last group: the cap member)
  int property = 0;  // its pile property
  int nnodes = 0;    // NNODES = increments + 1
  double h = 0.0;    // increment length
  double head_x = 0.0;  // head offset: X of the pile head
  double ground = 0.0;  // ground-surface offset: head to ground along the pile

  Array1<double, limits::kNodes> x;  // X(G, k)
  // Per soil layer: the first and last node of the pile inside it, 0 = none.
  Array1<int, limits::kSoilLayers> first_node;
  Array1<int, limits::kSoilLayers> last_node;

  // Working values per node, owned by the lateral solver.
  Array1<double, limits::kNodes> y;          // deflection the dispatcher reads (signed; resultant in 3D)
  Array1<double, limits::kNodes> es;         // secant soil modulus (dispatcher output)
  Array1<double, limits::kNodes> p;          // signed soil reaction (dispatcher output)
  Array1<double, limits::kNodes> move1;      // imposed soil movement, first lateral direction
  Array1<double, limits::kNodes> move2;      // second lateral direction
  Array1<double, limits::kNodes> move_load;  // soil movement times modulus (dispatcher output)
  bool has_movement = false;
};

inline double DepthBelowGround(const PileNodes& n, double x) { return x - n.ground - n.head_x; }

// A head node within this of the ground surface lies at it (length).
inline constexpr double kHeadAtGroundSurface = 1.0e-6;

// Whether node k is a pile head at the ground surface. Such a node stands
// for the half increment below it, all in the soil, and carries that soil:
// the p-y curve at the surface, approached from below. Without it the top
// half increment would lose its springs and the pile would come out too
// flexible by about beta h (11 % for a 30 m pipe pile of 0.6 m at 100
// increments), an error of first order in the increment.
inline bool HeadAtGroundSurface(const PileNodes& n, int k) {
  return k == 1 && n.nnodes >= 1 && std::fabs(DepthBelowGround(n, n.x[1])) < kHeadAtGroundSurface;
}

// Node set-up of group `g`: the node coordinates from the head down and, per
// soil layer of the working soil table, the first and last node inside it.
// The last node of layer L is the node before the first node of layer L + 1
// when the tip lies below the layer bottom, otherwise NNODES.
void SetUpPileNodes(const WorkingTables& work, const FixedTable<PileProperty, limits::kPileProperties>& properties,
                    int g, PileNodes& nodes);

// The same for a member of row `g` that has no pile property of its own (the
// cap member of an embedded cap): `length` from its head in `increments`
// (1 to the node capacity less one), `property` recorded as given.
void SetUpMemberNodes(const WorkingTables& work, int g, int property, double length, int increments,
                      PileNodes& nodes);

// The source of soil moduli for the lateral solver: the p-y dispatcher in an
// analysis, a simple spring bed in the solver's own tests.
class SoilModuliSource {
 public:
  virtual ~SoilModuliSource() = default;
  // Initial moduli before the first solution (k times depth below ground).
  [[nodiscard]] virtual RunStatus InitialModuli(PileNodes& nodes) = 0;
  // Es, the soil reaction and the movement load at nodes 1..NNODES from the
  // deflections in nodes.y.
  [[nodiscard]] virtual RunStatus Update(PileNodes& nodes) = 0;
};

}  // namespace zanto
