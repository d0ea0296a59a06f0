#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/py_curve_records.h"
#include "engine/model/soil_state.h"
#include "engine/soil/soil_profile.h"

// The uniform interface of the p-y generators. The node frame (dispatcher)
// gathers everything a soil model reads at one node into PyNodeParams; the
// model's record says which properties to look up and supplies its pure
// functions of those parameters: p(y), the initial modulus, the curve
// points, the resistance it adds to the layer sum, its equivalent depth and
// its printed header. One record per soil model code, picked from one table.
namespace zanto {

struct PyNodeParams {
  int model = 1;           // soil model code (3 and 10 share formulas)
  double X = 0.0;          // node coordinate, length
  double z = 0.0;          // depth below the ground surface, length
  double x = 0.0;          // depth of the resistance formulas: z in layer 1,
                           // XEQ(L) + (X - top of L) in a lower layer L, length
  double b = 0.0;          // pile diameter, length
  double gamma = 0.0;      // effective unit weight averaged from the surface, F/L^3
  double cu = 0.0;         // cohesion; rock: uniaxial compressive strength, F/L^2
  double ca = 0.0;         // average cohesion, F/L^2
  double phi = 0.0;        // friction angle, radians
  double k = 0.0;          // p-y subgrade modulus, F/L^3
  double e50 = 0.0;        // strain at 50 % stress; weak rock: krm
  double er = 0.0;         // rock mass modulus, F/L^2
  double rqd = 0.0;        // rock quality designation, percent
  double layer_top = 0.0;  // X of the top of the node's layer
  bool cyclic = false;     // loading of the case being solved
  int cycles = 1;          // number of load cycles N (codes 3 and 10)
  int units_system = 1;    // 1 lb and in, 2 kN and m, 3 open
  double pi = 0.0;         // the run's Pi
  double pmul = 1.0;       // p-multiplier of the printed curve, pm(G) pf
  double ymul = 1.0;       // y-multiplier of the printed curve, ym(G) yf
};

// Properties the frame looks up at a node for a model, beyond the average
// unit weight that every model reads.
enum PyNeeds : unsigned {
  kNeedsStrength = 1u << 0,         // cu (StrengthAt, status 23)
  kNeedsAverageCohesion = 1u << 1,  // ca
  kNeedsFriction = 1u << 2,         // phi (FrictionAngleAt, status 24)
  kNeedsSubgrade = 1u << 3,         // k
  kNeedsE50 = 1u << 4,              // E50 or krm
  kNeedsRock = 1u << 5,             // Er and RQD
};

// How a generator sets the shared small-deflection threshold.
enum class ThresholdRule {
  Keep,                  // leaves it as the last generator set it
  ResetAtStart,          // 1.0E-14 when the generator starts on a layer
  ResetSingleAtStart,    // 1.0E-14 as a single-precision literal, likewise
  TwiceDiameterE5AtNode  // 2.0E-5 b at every node
};

// How a node's resistance enters the layer resistance sum R(L).
enum class LayerSumRule {
  Rectangle,  // h pu
  Trapezoid   // 0.5 (pu + pu of the previous node) h
};

struct PyWalk;  // the dispatcher's state of one walk of the layers

struct PyModel {
  int code;
  unsigned needs;
  ThresholdRule threshold;
  LayerSumRule layer_sum;
  bool resets_pi;               // sets Pi to 4 atan(1) when it starts on a layer
  bool small_modulus_over_ym;   // small-deflection modulus is Ei / ym(G)
  bool warns_small_deflection;  // whole curves warn at y below 1.0E-14
  // Status checks at a node (nullptr: none); a failed check adds its
  // warning to the diagnostics.
  RunStatus (*Check)(const PyNodeParams&, bool first_node_of_layer, Diagnostics&);
  // p(y), force per length, for y at or above the small-deflection threshold:
  // Evaluate on the constants of Prepare, so that both ways give the same
  // double.
  double (*Resistance)(const PyNodeParams&, double y);
  // The constants of the node's curve (nullptr: user curves, which have a
  // walk of their own).
  void (*Prepare)(const PyNodeParams&, PyShape&);
  // p(y) from the constants, with the very operations of Resistance.
  double (*Evaluate)(const PyShape&, double y);
  // Ei, force per length squared: the modulus below the threshold.
  double (*InitialModulus)(const PyNodeParams&);
  // Resistance per length that the model integrates into R(L).
  double (*LayerResistance)(const PyNodeParams&);
  // Layer 1 while the pile head lies below the ground surface (nullptr:
  // the common rule): R(1) is set to this times the thickness of layer 1.
  double (*BuriedHeadResistance)(const PyNodeParams&);
  // XEQ of the layer from the resistance F of the layers above.
  double (*EquivalentDepth)(const PyNodeParams&, double f);
  // The model's own 17 deflections of a whole curve.
  void (*CurvePoints)(const PyNodeParams&, std::span<double, kPyModelCurvePoints> y);
  void (*Header)(const PyNodeParams&, PyCurveHeader&);
  // A model that replaces the node frame by a walk of its own (user
  // curves); nullptr for the others.
  RunStatus (*OwnWalk)(PyWalk&, int layer, int first, int last);
};

// The record of a soil model code; any code outside 1..11 gets soft clay.
const PyModel& PyModelFor(int code);

// The equivalent depth of a layer whose model is `q.model`, from the
// resistance sum F of the layers above it.
double EquivalentDepth(const PyNodeParams& q, double f);

// One record per soil model, each defined beside its formulas.
extern const PyModel kSoftClayPy;            // 1
extern const PyModel kStiffClayFreeWaterPy;  // 2
extern const PyModel kStiffClayPy;           // 3
extern const PyModel kSandPy;                // 4
extern const PyModel kUserCurvesPy;          // 5
extern const PyModel kVuggyLimestonePy;      // 6
extern const PyModel kSiltPy;                // 7
extern const PyModel kApiSandPy;             // 8
extern const PyModel kWeakRockPy;            // 9
extern const PyModel kStiffClayInitialKPy;   // 10
extern const PyModel kLiquefiedSandPy;       // 11

// Header items are added in printing order.
inline void AddHeaderItem(PyCurveHeader& h, std::string_view label, PyQuantity quantity,
                          double value) {
  if (h.count < kPyHeaderItems)
    h.items[static_cast<std::size_t>(h.count++)] = {label, quantity, value};
}

}  // namespace zanto
