#pragma once

#include <array>
#include <span>

#include "engine/capplate/plate_model.h"
#include "engine/io/channel.h"
#include "engine/io/run_status.h"

// Nodal vectors of the plate model and the checks that make its records safe
// to follow.
namespace zanto {

// The Euclidean norms of freedoms 1 to 3 (translations) and 4 to 6
// (rotations) over all nodes of a nodal vector.
struct PlateNorms {
  double translations = 0.0;
  double rotations = 0.0;
};
PlateNorms PlateVectorNorms(std::span<const double> v);

// The nodal vector (NPOIN x 6) that is the sum, over the elements, of each
// element's right-hand side at its nodes.
void GatherPlateVector(const PlateModel& model, const PlateWork& work, std::span<double> out);

// The values of (U + dU) at element e's freedoms, in element order.
using PlateElementVector = std::array<double, kPlateMaxEvab>;
void ElementTrialValues(const PlateModel& model, int e, std::span<const double> u,
                        std::span<const double> du, PlateElementVector& ue);
// The values of u at element e's freedoms.
void ElementValues(const PlateModel& model, int e, std::span<const double> u,
                   PlateElementVector& ue);

// Checks that every record of `model` refers only to what exists: NNODE is
// 4, 8 or 9 and NGAUS 1 to 3; every element's property and nodes, every
// nodal and distributed record's node or element, every edge record's
// element, side (1 to 4) and freedom (1 to 6) are in range; the tables hold
// as many records as their counts say; with the pile springs switched on,
// every pile-group point is one of the `groups` pile groups. The first fault
// is named on `report` and gives RunStatus::PlateModelOutOfRange.
[[nodiscard]] RunStatus CheckPlateReferences(const PlateModel& model, int groups, Channel& report);

}  // namespace zanto
