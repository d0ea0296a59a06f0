#pragma once

#include "engine/cap/cap_state.h"
#include "engine/model/working_tables.h"

// The two transforms of a pile group: TOFF carries a cap displacement at the
// origin to the pile head (u_head = u + theta x r) and, transposed, a force
// at the head back to the origin; TROT turns global axes into pile axes.
namespace zanto {

// Rigid-arm matrix from the origin to the head at (x, y, z).
Mat6 BuildTOFF(double x, double y, double z);

// Block-diagonal rotation from global to pile axes for the batter angles
// alpha and beta (radians); alpha = 0 and beta = pi/2 give the identity.
Mat6 BuildTROT(double alpha, double beta);

// Both transforms of group row `row`, with the cosines and sines kept for the
// single-pile analysis.
void BuildGroupTransforms(const GroupRow& row, CapState& cap);

Vec6 Multiply(const Mat6& m, const Vec6& v);
Vec6 MultiplyTransposed(const Mat6& m, const Vec6& v);
// a^T b a
Mat6 Congruence(const Mat6& a, const Mat6& b);

}  // namespace zanto
