#pragma once

#include "engine/cap/cap_solver_3d.h"
#include "engine/capplate/plate_jacobian.h"
#include "engine/capplate/plate_model.h"
#include "engine/capplate/plate_shape.h"
#include "engine/capplate/plate_vectors.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// The coupling of the plate with the nonlinear pile groups.
namespace zanto {

// T: from the pile groups' axes (X along a vertical pile, Y, Z) to the
// plate's freedoms: (UX, UY, UZ, ROTX, ROTY, ROTZ) = (Z, Y, -X, -RY, RZ, -RX).
// The plate lies in the group axes' Y-Z plane with its x along Z, y along Y
// and z upwards (-X); its slopes ROTX = dUZ/dx and ROTY = dUZ/dy are the
// turns about its -y and x axes, so that a rigid motion of the plate gives
// each pile head the displacement of a rigid cap. Its transpose maps plate to
// group axes.
Mat6 PlateGroupAxes();

// The plate at a located point: its shape functions and their Cartesian
// derivatives there.
struct PlatePointMap {
  PlateShape shape;
  PlateJacobianResult derivatives;
};

// Maps point p in its element. RunStatus::PlateNonPositiveJacobian (halt on
// `report`) when the element folds over at the point.
[[nodiscard]] RunStatus MapPlatePoint(const PlateModel& model, const PlatePoint& p, Channel& report,
                                      PlatePointMap& map);

// The plate's displacement at a mapped point from its element's values ue:
// UX, UY, UZ, ROTX and ROTY interpolated, and in place of ROTZ the plate's
// in-plane rotation w = (dUY/dx - dUX/dy) / 2. A pile head turns about the
// vertical with the plate itself: the ROTZ freedom is held to the ground by
// the element's own in-plane rotation term, so that a cap twisted as a
// whole would leave its piles untwisted.
Vec6 PlatePointDisplacement(const PlatePointMap& map, const PlateElementVector& ue);

// The pile groups whose head points lie in element e: for point g (pile group
// g) the plate displacement d at the point (PlatePointDisplacement), the
// head displacement h = T^T d, the group's tangent KG at h
// (GroupTangentStiffness) and forces F at h (`forces`, the single-pile
// analysis in a run), then with K_p = T KG T^T and F_p = T F:
//   K(i,a; i,b) -= N(i) K_p(a,b)   a, b the five interpolated freedoms: the
//                                  node's own 6 x 6 block only
//   r(i,a)      += N(i) F_p(a)
// and for the twist, through the in-plane rotation's weights c (c(i, UX) =
// -N(i),y / 2, c(i, UY) = N(i),x / 2) and the interpolated freedoms n:
//   K -= c K_p(6,6) c^T + c K_p(6,b) n^T + n K_p(a,6) c^T,  r += c F_p(6).
// Terms below 1.0E-30 in magnitude are passed over. Traces d, h, the rows of
// T KG and of T KG T^T on `trace`. Pile warnings are counted in the force
// evaluation only. A non-zero status of a group analysis is returned at once.
[[nodiscard]] RunStatus AddPileCoupling(ModelStore& store, Channels& io, GroupForcesFn forces,
                                        const PlateModel& model, int e,
                                        const PlateElementVector& ue, Channel& report,
                                        Channel& trace, double* ke, double* re);

}  // namespace zanto
