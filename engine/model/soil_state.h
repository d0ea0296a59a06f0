#pragma once

#include <array>
#include <string_view>

#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"

// Run state of the soil profile and the p-y generators: the flattened
// property profiles, the shared small-deflection threshold, the equivalent
// depths per pile group and layer, the layer resistance sums of the current
// walk and the group p- and y-multipliers.
namespace zanto {

// Two points per layer: point 2L-1 is the top of layer L and point 2L its
// bottom, so an interface between layers gives two points at the same X.
inline constexpr int kProfilePoints = 2 * limits::kSoilLayers;
using ProfileColumn = Array1<double, kProfilePoints>;

// The soil layer table flattened into point lists. One X list serves every
// property but the effective unit weight, which has an X list and a count
// of its own (the same points as built here).
struct SoilProfiles {
  int count = 0;           // points of the common X list
  ProfileColumn x;         // X coordinate, increasing downwards
  ProfileColumn strength;  // undrained cohesion, or uniaxial compressive strength of rock
  ProfileColumn friction;  // friction angle, radians
  ProfileColumn e50;       // strain at 50 % stress, or krm of weak rock
  ProfileColumn k;         // p-y subgrade modulus, force per length cubed
  ProfileColumn er;        // rock mass modulus, force per length squared
  ProfileColumn rqd;       // rock quality designation, percent
  int gamma_count = 0;     // points of the unit-weight list
  ProfileColumn gamma_x;   // X coordinate of the unit-weight points
  ProfileColumn gamma;     // effective unit weight, force per length cubed
};

// The small-deflection threshold at the start of a run, length.
inline constexpr double kSmallDeflection = 1.0e-14;

// What a printed header value measures, so that the printer can name its
// unit in the units system of the run.
enum class PyQuantity {
  Length,          // depth, diameter
  Stress,          // cohesion, strength: force per length squared
  UnitWeight,      // force per length cubed
  ForcePerLength,  // soil resistance
  Degrees,         // friction angle, converted from radians for printing
  Dimensionless,   // strain, coefficients, multipliers
};

struct PyHeaderItem {
  std::string_view label;  // as printed, e.g. "DEPTH BELOW GS"
  PyQuantity quantity = PyQuantity::Dimensionless;
  double value = 0.0;
};

// The header block of one printed p-y curve: the values the soil model
// names above its points.
inline constexpr int kPyHeaderItems = 8;
struct PyCurveHeader {
  std::string_view title;  // a line of its own above the items (empty: none)
  int count = 0;
  std::array<PyHeaderItem, kPyHeaderItems> items{};
  // Stiff clay with free water also prints "AS =" and "AC =" before the
  // column heads.
  bool has_as_ac = false;
  double as = 0.0, ac = 0.0;
};

// Points of a whole curve: the model's 17 or the printing request's own
// deflections (up to 25).
inline constexpr int kPyModelCurvePoints = 17;
inline constexpr int kPyCurveCapacity = limits::kPyPrintValues;

// A whole p-y curve produced in curve mode, as printed: each point is
// (y ym yf, p pm pf), the multipliers applied.
struct PyCurveBuffer {
  int layer = 0;  // layer of the node, 0 = no curve produced
  int model = 0;  // its soil model code
  int count = 0;  // points
  Array1<double, kPyCurveCapacity> y;
  Array1<double, kPyCurveCapacity> p;
  // Soft clay: the point's deflection is below 1.0E-14 (not the first
  // point), so the small-deflection warning naming `ei` goes before it.
  Array1<bool, kPyCurveCapacity> small_deflection;
  double ei = 0.0;  // initial modulus of the node, force per length squared
  PyCurveHeader header;
};

struct SoilState {
  SoilState() {
    pm.items.fill(1.0);
    ym.items.fill(1.0);
  }

  SoilProfiles profiles;

  // Below this deflection a generator uses its initial modulus. Shared by
  // all generators: a value one sets stays in force for every later one,
  // in any layer, pile or load case, until another sets it.
  double threshold = kSmallDeflection;

  // XEQ(G, L): equivalent depth of layer L for pile group G (one row past
  // the last group for the cap member); 0 = not yet computed.
  Array1<Array1<double, limits::kSoilLayers>, limits::kPileGroups + 1> xeq;
  // The loading (cyclic, and its number of cycles) of the analysis that
  // computed XEQ: the resistance of the layers above a lower layer, and
  // with it the layer's equivalent depth, depends on it. Unknown until the
  // first analysis.
  bool xeq_loading_known = false;
  bool xeq_cyclic = false;
  int xeq_cycles = 1;

  // R(L): integral of the ultimate resistance over the part of layer L that
  // the current pile passes through, built during one walk of the layers.
  Array1<double, limits::kSoilLayers> r;

  // Group p- and y-multipliers pm(G), ym(G) for closely spaced piles,
  // applied by every generator; 1.0 unless the group reduction sets them.
  Array1<double, limits::kPileGroups + 1> pm;
  Array1<double, limits::kPileGroups + 1> ym;

  // The last curve produced in curve mode, for the printer and the plot-data
  // writer.
  PyCurveBuffer curve;
};

}  // namespace zanto
