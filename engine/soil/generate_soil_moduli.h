#pragma once

#include <span>

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/pile_nodes.h"
#include "engine/model/py_curve_records.h"
#include "engine/soil/soil_profile.h"

// The p-y dispatcher: walks the soil layers of the current pile and runs
// the generator of each layer's soil model over the pile nodes inside it,
// in the node frame that every model shares (depth, equivalent depth,
// reduction factors and multipliers, threshold, secant modulus, signed
// soil reaction, soil movement). Two modes: the solution mode gives every
// node its secant modulus at its current deflection; the curve mode
// produces the whole curve of a one-node pile for printing.
namespace zanto {

struct ModelStore;

// Solution: the secant modulus of every node at its deflection. Curve: the
// whole curve of one node. Ultimate: the ultimate resistance of one node.
// Prepare: the walk of the solution mode, keeping every node's curve
// instead of evaluating it (PreparePyCurves).
enum class PyMode { Solution, Curve, Ultimate, Prepare };

struct PyEvaluation {
  PyMode mode = PyMode::Solution;
  PyLoading loading;
  // A diameter above 0 replaces the section diameter: the fixed diameter of
  // a printed curve, or the width of the cap member, which has no section.
  double diameter = 0.0;
  // Curve mode: the printing request's own deflections (up to 25); empty
  // for the model's 17 points.
  std::span<const double> y_values;
};

// What one walk of the layers shares with the walks before and after it:
// the small-deflection threshold, the run's Pi (API sand resets it) and the
// layer resistance sums R(L). On one thread the store's own.
struct PySharedValues {
  double& threshold;
  double& pi;
  Array1<double, limits::kSoilLayers>& r;
};
PySharedValues SharedValuesOf(ModelStore& store);

struct PreparedPyCurves;

// One walk of the layers: what the frame and a model with a walk of its
// own (user curves) work on.
struct PyWalk {
  ModelStore& store;
  PileNodes& nodes;
  const PyEvaluation& eval;
  Diagnostics& out;  // what the walk's look-ups and checks met
  PySharedValues shared;
  bool threshold_set = false;            // this walk has set the threshold
  PreparedPyCurves* prepared = nullptr;  // Prepare mode: receives the steps
  // The group's equivalent depths XEQ(L); null: the store's row of the
  // group (preparing works on a copy of it).
  Array1<double, limits::kSoilLayers>* xeq = nullptr;
};

// Solution mode or preparing: the walk of the solution.
inline bool SolutionWalk(const PyWalk& w) {
  return w.eval.mode == PyMode::Solution || w.eval.mode == PyMode::Prepare;
}

// Multipliers of a node: the group's pm(G), ym(G) and the depth-wise
// factors pf, yf of its reduction-factor set (count = set index, 0 none).
struct PyNodeFactors {
  double pm = 1.0, ym = 1.0;
  double pf = 1.0, yf = 1.0;
  int count = 0;
};
PyNodeFactors NodeFactorsAt(const PyWalk& w, double x);

// The imposed soil movement at node k, sqrt(ms1^2 + ms2^2); 0 without.
double MovementAt(const PileNodes& nodes, int k);

// Solution mode: Es(k), the signed soil reaction P(k) and the movement
// load of nodes 1..NNODES of the current pile (nodes.group, nodes.property)
// from the deflections nodes.y. Curve mode: the curve of the single node
// of a pile set up by SetUpCurveNode, into store.soil.curve (count 0 when
// no curve is produced). Reads the working tables, the sets and the soil
// profiles; writes XEQ, R(L), the shared threshold (and Pi, for API sand).
// A group whose P-Y CURVE index is negative has its user curve set (the
// index's magnitude) assigned as a whole: in solution mode every node
// takes its modulus from that set instead of the layer walk. Warnings go
// to `out` in the order they arise.
// Statuses: 21, 22, 23, 24, 28, 29, 30, which end the walk at once.
[[nodiscard]] RunStatus GenerateSoilModuli(ModelStore& store, PileNodes& nodes,
                                           const PyEvaluation& eval, Diagnostics& out);
// The same with the shared values of the walk held elsewhere (a thread's
// own), and, in Prepare mode, the record that receives the steps.
[[nodiscard]] RunStatus GenerateSoilModuli(ModelStore& store, PileNodes& nodes,
                                           const PyEvaluation& eval, Diagnostics& out,
                                           PySharedValues shared,
                                           PreparedPyCurves* prepared = nullptr);

// The ultimate soil resistance per length at coordinate `x` in the frame of
// group `g` (its head, ground-surface offset and equivalent depths) for a
// member of width `width` (force / length): the resistance that the soil
// model of the layer holding x integrates into its layer sum, without the
// group's multipliers or depth-wise factors; with user p-y curves (a layer
// of code 5, or a set assigned to the whole group) the largest p of the
// group's curves at that depth. 0 at or above the ground surface and
// outside the layers. `nodes` is work space; the shared threshold and Pi
// are left as they were. Statuses as GenerateSoilModuli.
[[nodiscard]] RunStatus UltimateResistanceAt(ModelStore& store, PileNodes& nodes, int g, double x,
                                             double width, const PyLoading& loading,
                                             Diagnostics& out, double& pu);

// A one-node pile of group g at coordinate X for curve mode: the node
// spacing of the group's property is kept (the node after it lies h
// below), and the node is the first and last node of the first layer that
// holds X (none when no layer does).
void SetUpCurveNode(const ModelStore& store, int g, double x, PileNodes& nodes);

}  // namespace zanto
