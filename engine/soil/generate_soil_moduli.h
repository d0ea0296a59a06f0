#pragma once

#include <span>

#include "engine/pile/pile_nodes.h"
#include "engine/run/run_status.h"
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

// Loading of the case being solved.
struct PyLoading {
  bool cyclic = false;  // static (false) or cyclic loading
  int cycles = 1;       // number of load cycles N
};

enum class PyMode { Solution, Curve };

struct PyEvaluation {
  PyMode mode = PyMode::Solution;
  PyLoading loading;
  // Curve mode: a diameter above 0 replaces the section diameter.
  double diameter = 0.0;
  // Curve mode: the printing request's own deflections (up to 25); empty
  // for the model's 17 points.
  std::span<const double> y_values;
};

// One walk of the layers: what the frame and a model with a walk of its
// own (user curves) work on.
struct PyWalk {
  ModelStore& store;
  PileNodes& nodes;
  const PyEvaluation& eval;
  SoilWarningChannels out;
};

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
// takes its modulus from that set instead of the layer walk.
// Statuses: 21, 22, 23, 24, 28, 29, 30, which end the walk at once.
[[nodiscard]] RunStatus GenerateSoilModuli(ModelStore& store, PileNodes& nodes,
                                           const PyEvaluation& eval, SoilWarningChannels out);

// A one-node pile of group g at coordinate X for curve mode: the node
// spacing of the group's property is kept (the node after it lies h
// below), and the node is the first and last node of the first layer that
// holds X (none when no layer does).
void SetUpCurveNode(const ModelStore& store, int g, double x, PileNodes& nodes);

}  // namespace zanto
