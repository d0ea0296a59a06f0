#pragma once

#include <vector>

#include "engine/model/model_store.h"
#include "engine/model/transforms.h"

// Axial pile-soil-pile interaction under a shared cap. A pile head settles
// on its own load-settlement curve under its own load, and further by the
// elastic settlement that the loads of the other piles cause where it
// stands:
//   w_i = w_i(P_i) + sum_j f_ij P_j / K_j
// with K_j the initial stiffness of pile j's curve in compression (its
// first segment above zero settlement). Between two piles at
// centre distance s, the factor is ln(r_m / s) / ln(r_m / r_0) up to the
// radius r_m = 2.5 rho L (1 - nu) of the loaded pile (L its length, r_0 its
// radius) and 0 beyond it.
//
// In three dimensions a pile group is one pile at its head. In two, a group
// is a row of identical piles along the out-of-plane axis, spaced by the
// row spacing (or, without one, the row's own pile spacing) and centred
// on the plane: the factor of row i on row j is
// the mean over the piles of i of the sum over the piles of j (the pile
// itself left out), so a row also settles under its own neighbours.
//
// The coupled forces are solved at every evaluation of the groups from the
// curves alone, before any pile is analysed: each pile analysis then sees
// only its own settlement. The tangent's coupling is added to whatever the
// per-group part is, so the solver may form that part as it likes.
namespace zanto {

// The factor of a pile at centre distance `s` from a loaded pile of radius
// `r0` whose influence ends at `rm`; 1 at or inside r0, 0 from rm on.
double InteractionFactor(double s, double r0, double rm);

// r_m for a pile of length `length`.
double InfluenceRadius(const AxialInteractionInput& input, double length);

// Length and radius of the piles of a group (from its pile property).
double GroupPileLength(const ModelStore& store, int group);
double GroupPileRadius(const ModelStore& store, int group);

// The n by n factors f_ij of the model's groups, row-major, for
// `two_dimensional` models by rows as above.
void InteractionFactors(const ModelStore& store, bool two_dimensional, std::vector<double>& f);

// Sizes the coupled state of the case (n = 0 when the option is off).
void StartAxialCoupling(ModelStore& store, bool two_dimensional);

// Solves the coupled axial forces of the groups at cap displacement `dv`
// and leaves, per group, the settlement the other piles cause for the
// pile analyses to take off their head settlement. Nothing when off.
// False when the forces found do not balance the curves (the state is that
// of the last step).
[[nodiscard]] bool CoupleAxialForces(ModelStore& store, const Vec6& dv);

// Adds to SS the part of dRV/dDV that the coupling brings beyond the
// groups' own axial stiffness at the state of the last CoupleAxialForces.
void AddAxialCoupling(ModelStore& store, Mat6& ss);

// The settlement on a group's own curve at an average axial load per pile
// `load` (inverse of the curve, clamped to its ends).
double OwnSettlementAt(const ModelStore& store, int group, double load);

}  // namespace zanto
