#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_poll.h"
#include "engine/io/run_status.h"
#include "engine/model/fixed_table.h"
#include "engine/model/lateral_state.h"
#include "engine/model/limits.h"
#include "engine/model/pile_nodes.h"
#include "engine/model/records.h"
#include "engine/model/working_tables.h"
#include "engine/pile/lateral_recursion.h"

#include <span>

// The lateral pile solver (LLP, laterally loaded pile): the deflection of one
// pile along its length under prescribed head conditions, on nonlinear soil
// springs and, optionally, with nonlinear flexural rigidity. The
// three-dimensional variant solves the local y and z directions together,
// coupled through the soil modulus of the resultant deflection; the planar
// variant solves one direction.
namespace zanto {

// What the solver reads of the model.
struct LateralModel {
  const WorkingTables& work;  // section property table
  const FixedTable<PileProperty, limits::kPileProperties>& properties;
  const FixedTable<MomentCurvatureSet, limits::kMcSets>& mc_sets;
};

struct LateralOptions {
  double tolerance = 1.0e-5;    // on the change of every deflection between solutions (length)
  int max_iterations = 100;     // maxit
  int group = 0;                // pile group, for the messages
  bool planar = false;          // one lateral direction (two-dimensional model)
  Array1<LateralHead, 2> head;  // 1: local y (CONNECTY, SPy), 2: local z (CONNECTZ, SPz)

  // Axial force (compression positive): one value for every node, or, when
  // axial_by_node holds at least NNODES values, the value of node k at
  // index k - 1.
  double axial_force = 0.0;
  std::span<const double> axial_by_node;

  // Distributed lateral load per node (force / length), node k at index
  // k - 1; an empty span is no load.
  std::span<const double> load_y;
  std::span<const double> load_z;

  // Imposed soil movement, null when none. The curve's depth is on the axis
  // of the node coordinates X (the axis of the soil layers); its Y and Z
  // movements are projected onto the pile's lateral directions with the
  // batter angles alpha, beta (3D) or the batter angle (planar).
  const SoilMovementCurve* movement = nullptr;
  double alpha = 0.0;                // radians
  double beta = 1.5707963267948966;  // radians; pi / 2 is a vertical pile
  double batter = 0.0;               // planar: radians from the vertical

  bool nonlinear_ei = false;  // secant EI from the sections' moment-curvature sets
  // Report "PLASTIC HINGE IS FORMED IN GROUP" after a converged solution
  // that formed a hinge; the cap solver's trial evaluations turn it off so
  // that the line is not repeated at every trial.
  bool print_hinge = true;

  // The run's poll between iterations (stop request, failed writes), so
  // that a pile that iterates for long can be stopped; a default poll in
  // the solver's own tests.
  RunPoll poll;

  double bending_rf = 1.0;  // resistance factors of the load combination
  double shear_rf = 1.0;

  // The results along the whole pile (the tables' columns). Without them
  // only what the outcome holds is computed (the head values and the net
  // lateral forces, with the soil reactions they sum): enough for the cap
  // solver's trial analyses, which print nothing.
  bool node_results = true;
};

struct LateralOutcome {
  bool converged = false;
  bool no_closure = false;     // maxit exceeded; results hold the last solution
  bool plastic_hinge = false;  // after the last update a node lay beyond its curve's last point
  int iterations = 0;          // solutions made (maxit + 1 after no closure)
  // Per direction (1: y, 2: z), at the head.
  Array1<double, 2> head_shear;   // V(1): the net force below (force)
  Array1<double, 2> head_moment;  // M(1) (force length)
  Array1<double, 2> head_slope;   // S(1) (radians)
  // Net lateral force: the sum of h (p - w) over the nodes, half weight at
  // the head and the tip; the force the head must carry (force).
  Array1<double, 2> net_force;
};

// Solves the pile whose nodes are set up in state.nodes (SetUpPileNodes).
// Reads the section table of the nodes' property, the moment-curvature sets
// and the options; writes every array of `state` and the outcome. The soil
// source gives the moduli: InitialModuli before the first solution (3D),
// Update from the resultant deflections (3D) or |y| (planar) before every
// further one; the planar solver starts from a straight line falling from
// the head deflection to zero at the tip, whose moduli come from Update.
// Iterates until every deflection changes by less than the tolerance, with
// at least two solutions. After maxit solutions without closure, adds the
// no-closure warning to `out` and returns Ok with outcome.no_closure set;
// a hinge reported (print_hinge) adds its line. Statuses: StoppedByUser or
// WriteError from the poll between iterations; a status of the soil
// source, returned at once; InternalError, with its fault in `out`, for a
// pile of fewer than one increment or more than the node capacity (the
// reader rules both out). Allocates nothing unless `out` grows.
[[nodiscard]] RunStatus SolveLateralPile(const LateralModel& model, const LateralOptions& options,
                                         SoilModuliSource& soil, LateralState& state,
                                         Diagnostics& out, LateralOutcome& outcome);

// The convergence test: every deflection of nodes 1..NNODES changed by less
// than tol since the previous solution, in every direction solved.
bool DeflectionsConverged(const LateralState& state, int directions, double tol);

}  // namespace zanto
