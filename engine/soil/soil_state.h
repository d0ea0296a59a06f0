#pragma once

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

  // R(L): integral of the ultimate resistance over the part of layer L that
  // the current pile passes through, built during one walk of the layers.
  Array1<double, limits::kSoilLayers> r;

  // Group p- and y-multipliers pm(G), ym(G) for closely spaced piles,
  // applied by every generator; 1.0 unless the group reduction sets them.
  Array1<double, limits::kPileGroups + 1> pm;
  Array1<double, limits::kPileGroups + 1> ym;
};

}  // namespace zanto
