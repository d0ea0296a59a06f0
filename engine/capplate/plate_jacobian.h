#pragma once

#include <array>

#include "engine/capplate/plate_model.h"
#include "engine/capplate/plate_shape.h"
#include "engine/io/channel.h"
#include "engine/io/run_status.h"

// The isoparametric map of a plate element at one point.
namespace zanto {

struct PlateJacobianResult {
  double x = 0.0, y = 0.0;                    // the point's coordinates
  double det = 0.0;                           // det J = dx/dxi dy/deta - dy/dxi dx/deta
  std::array<double, kPlateMaxNodes> dNdx{};  // Cartesian derivatives J^-1 (dN/dxi, dN/deta)
  std::array<double, kPlateMaxNodes> dNdy{};
};

// The map of element e (1-based) at the point whose shape functions are
// `shape`. A determinant of zero or less is a mesh that folds over itself:
// the halt is written to `report` and the status is
// RunStatus::PlateNonPositiveJacobian.
[[nodiscard]] RunStatus PlateJacobian(const PlateModel& model, int e, const PlateShape& shape,
                                      Channel& report, PlateJacobianResult& out);

// x and y of element e's nodes, in its local order.
struct PlateElementCoordinates {
  std::array<double, kPlateMaxNodes> x{}, y{};
};
PlateElementCoordinates ElementCoordinates(const PlateModel& model, int e);

// The isoparametric map at a point: x, y and
// J = [[dx/dxi, dy/dxi], [dx/deta, dy/deta]] = [[j11, j12], [j21, j22]].
struct PlateMap {
  double x = 0.0, y = 0.0;
  double j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
};
PlateMap MapAt(const PlateShape& shape, const PlateElementCoordinates& c);

}  // namespace zanto
