#pragma once

#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/pile_nodes.h"
#include "engine/model/section_lookup.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <span>

// Work arrays and results of the lateral pile solver, sized once for the
// longest pile. Nothing here is allocated or grown during an analysis.
namespace zanto {

// One value per node of the difference scheme, numbered as the equations
// number them: -1 and 0 are the two fictitious nodes above the head, 1 the
// head, NNODES the tip, NNODES + 1 and NNODES + 2 the two fictitious nodes
// below the tip.
struct NodeArray {
  static constexpr int kFirst = -1;
  static constexpr int kLast = limits::kNodes + 2;
  std::array<double, limits::kNodes + 4> items{};

  double& operator[](int k) {
    assert(k >= kFirst && k <= kLast);
    return items[static_cast<std::size_t>(k - kFirst)];
  }
  const double& operator[](int k) const {
    assert(k >= kFirst && k <= kLast);
    return items[static_cast<std::size_t>(k - kFirst)];
  }
  void Fill(double v) { items.fill(v); }
  // Nodes -1..n+2, all that a pile of n nodes reads or writes: work over
  // them alone stays proportional to the pile, whatever the capacity. What
  // lies beyond belongs to no pile in hand and is left as it is.
  void Clear(int n) { std::fill_n(items.begin(), Live(n), 0.0); }
  void CopyFrom(const NodeArray& from, int n) {
    std::copy_n(from.items.begin(), Live(n), items.begin());
  }
  static std::size_t Live(int n) {
    assert(n >= 0 && n <= limits::kNodes);
    return static_cast<std::size_t>(n + 4);
  }
  // Nodes 1..n as a span, node k at index k - 1.
  std::span<const double> Nodes(int n) const {
    assert(n >= 0 && n <= limits::kNodes);
    return {&items[2], static_cast<std::size_t>(n)};
  }
};

// The values of one lateral direction. Direction 1 is the local y direction
// (bending about z, rigidity EIz), direction 2 the local z direction (bending
// about y, rigidity EIy); the planar solver uses direction 1 only.
struct LateralDirection {
  NodeArray y;         // deflection (length)
  NodeArray y_old;     // deflection of the previous solution
  NodeArray r;         // flexural rigidity in use (force length^2)
  NodeArray r_linear;  // rigidity of the section table
  NodeArray w;         // distributed lateral load (force / length)
  NodeArray move;      // imposed soil movement component (length)
  NodeArray load;      // w + Es times the movement: the right-hand side (force / length)
  // Recursion coefficients: y(k) = alpha(k) y(k+1) + beta(k) y(k+2) + gamma(k).
  NodeArray alpha, beta, gamma;

  // Results after the solution, nodes 1..NNODES.
  NodeArray slope;         // radians
  NodeArray moment;        // force length
  NodeArray shear;         // force
  NodeArray reaction;      // soil reaction Es (y - movement) (force / length)
  NodeArray spring;        // equivalent soil spring: Es, 0 where |y| <= 1.0e-14 (force / length^2)
  NodeArray moment_ratio;  // |M| / Mn / bending resistance factor
  NodeArray shear_ratio;   // |V| / Vn / shear resistance factor
};

// Section values at one node, looked up once per call.
struct NodeSection {
  SectionEnd values;  // diameter, area, Iz, Iy, Mn, Vn, EIz, EIy at the node
  int type = 0;       // cross-section type: 0 general, 1 circular pipe, 2 and up non-circular
  int mc_set_y = 0;   // moment-curvature set for bending about y (0 = linear)
  int mc_set_z = 0;   // for bending about z
};

// One node's row of the linearised two-direction system the head stiffness
// is condensed from: Y(k) = A Y(k+1) + B Y(k+2) + G, Y the deflections of
// both directions for each of the four head inputs.
struct CondensedRow {
  double a[2][2];
  double b[2][2];
  double g[2][4];
};

// The work of the condensation of a converged solution to its head, nodes
// -1..NNODES + 2 at index k + 1.
struct HeadCondensationWork {
  std::array<CondensedRow, limits::kNodes + 4> rows{};
  // Per node 1..NNODES: the tangent soil stiffness of the resultant
  // deflection, split into the two directions (force / length^2).
  Array1<double, limits::kNodes> k11, k12, k22;
  // What the soil source is asked with and gives back, kept aside so that
  // the solution's own values stay as they were.
  Array1<double, limits::kNodes> y, es, p, move_load;
  // The resultant deflections, the reactions at them and a step either
  // side, and the secant moduli at them.
  Array1<double, limits::kNodes> r, secant, plus, minus, es_at;
};

struct LateralState {
  // Filled by SetUpPileNodes; the solver and the p-y source share its arrays.
  PileNodes nodes;
  Array1<LateralDirection, 2> dir;  // 1: local y, 2: local z
  NodeArray q;                      // axial force, compression positive (force)
  Array1<NodeSection, limits::kNodes> section;
  // Combined results, nodes 1..NNODES.
  NodeArray stress;        // |Q| / A plus the bending stress (force / length^2)
  NodeArray moment_ratio;  // resultant moment (3D) or |M| (planar) / Mn / bending factor
  NodeArray shear_ratio;   // resultant shear (3D) or |V| (planar) / Vn / shear factor

  // The distributed loads of the analysis at the current load factor, per
  // lateral direction, node k at index k - 1 (filled by the single-pile
  // analysis before each solution).
  std::array<double, limits::kNodes> load_y{};
  std::array<double, limits::kNodes> load_z{};

  HeadCondensationWork condensation;
};

}  // namespace zanto
