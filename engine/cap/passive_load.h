#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/pile/pile_analysis.h"
#include "engine/soil/generate_soil_moduli.h"

// The equivalent lateral load of an embedded cap: the soil's ultimate
// resistance in front of the cap, integrated over the embedded height of the
// cap and set against the cap's horizontal movement at the origin.
namespace zanto {

// The pressure resultant over the embedded height. X is positive downwards;
// the pile heads, and with them the cap bottom, lie at X_h.
struct PassiveResultant {
  bool embedded = false;  // the cap bottom lies below the ground surface
  double d = 0.0;         // embedded height: the depth D of the cap bottom, at most T (length)
  double a = 0.0;         // resistance at the top of the embedded height (force / length)
  double p = 0.0;         // resistance at the cap bottom (force / length)
  double f = 0.0;         // F = (a + p) d / 2 (force)
  double m = 0.0;         // M, the moment of the pressure about the origin (force length)
  double x_h = 0.0;       // X_h (length)
};

// The resultant for a ground offset (the ground surface relative to the pile
// heads along X: negative when they lie below it), the resistance p at the
// cap bottom, the cap thickness T and X_h. Not embedded (F = M = 0) unless
// the offset is below -1.0e-6; D = |offset|; D > T: d = T and
// a = p (D - T) / D (trapezoid), otherwise d = D and a = 0 (triangle);
// M = a d (d / 2 - X_h) + (p - a) d / 2 (d / 3 - X_h).
PassiveResultant PassiveResultantOf(double ground_offset, double p, double thickness, double x_h);

// The passive vector at the origin (three-dimensional components) for the
// cap displacement `dv`: F split linearly between Y and Z by |DV(2)| and
// |DV(3)|, each part against its movement (against +, also for a component
// at exactly 0), with the matching moments about Z and Y. Zero while
// |DV(2)| + |DV(3)| is not above 1.0e-14.
//
// The load is the soil's ultimate resistance: any movement mobilises it
// whole, so by itself it jumps from -F to F as the cap passes its rest
// position and no load smaller than F can be balanced (the cap's Newton
// iteration swings across the jump forever, also under a purely vertical
// load once round-off moves the cap sideways). Within a movement
// |DV(2)| + |DV(3)| below `mobilised` (length) the load therefore grows in
// proportion to the movement, as the tangent by central differences with
// that step sees it: the cap then stands still (to within that step) while
// the soil holds it, and moves once the load exceeds F. A movement of
// `mobilised` or more gets the whole of F; 0 gives the whole of F at once.
Vec6 PassiveVector3D(const PassiveResultant& r, const Vec6& dv, double mobilised);
// Two-dimensional (vertical, horizontal, rotation): F along the horizontal
// against the sign of DV(2) (negative when DV(2) is above 0) and its
// moment about Z, in components 2 and 3; mobilised by |DV(2)| as above, so
// that a cap at rest gets none.
Vec6 PassiveVector2D(const PassiveResultant& r, const Vec6& dv, double mobilised);

// The values of the report block: |component 2| and |component 3| of the
// passive vector, and the elevation of the resultant, component 6 over
// component 2 while the Y load is not 0, else X_h.
void KeepPassiveReport3D(const PassiveResultant& r, const Vec6& passive, PassiveState& kept);
// Two dimensions: the horizontal load and
// X_h - (a d d / 2 + (p - a) d d / 6) / |F| (X_h when F is 0).
void KeepPassiveReport2D(const PassiveResultant& r, const Vec6& passive, PassiveState& kept);

// The resultant of the model's cap: the ground offset and X_h (`CorX`) of
// the last pile group, T the cap thickness and p the ultimate resistance at
// the cap bottom for the cap's width, from the soil data in the frame of that
// group (UltimateResistanceAt). Not embedded without pile groups. Statuses:
// those of the soil look-ups.
[[nodiscard]] RunStatus CapPassiveResultant(ModelStore& store, Channels& io, PassiveResultant& r);

// Three-dimensional model: the passive vector at the origin for the cap
// displacement `dv` (PassiveLoad), and its 6 by 6 tangent by central
// differences at `dv` (PassiveLoadStiffness), both mobilised over the
// solver's smallest translation step; the differences take a hundredth of
// the smallest steps (PassiveSteps).
// Statuses: those of CapPassiveResultant.
[[nodiscard]] RunStatus PassiveLoad(ModelStore& store, Channels& io, const Vec6& dv, Vec6& passive);
[[nodiscard]] RunStatus PassiveLoadStiffness(ModelStore& store, Channels& io, const Vec6& dv,
                                             Mat6& k);
// Two-dimensional model: the passive forces (components 1 to 3) at `dv`,
// mobilised over `mobilised` (the solver's smallest translation step).
[[nodiscard]] RunStatus PassiveLoad2D(ModelStore& store, Channels& io, const Vec6& dv,
                                      double mobilised, Vec6& passive);

}  // namespace zanto
