#pragma once

#include "engine/capplate/plate_model.h"
#include "engine/io/channel.h"
#include "engine/io/run_status.h"

// The external loads of the plate model.
namespace zanto {

// The load factor of the current pseudo-time: (TCUR - TINI) / (TEND - TINI),
// or 1 when TEND = TINI.
double PlateLoadFactor(const PlateControl& control, double tcur);

// Adds the external loads at the load factor `lambda` to the element
// right-hand sides:
//   nodal loads         at the node, in the first element (in element order)
//                       that holds it;
//   distributed loads   q N(i) dA at every Gauss point of their element;
//   concentrated loads  P N(i) at the located point (an unlocated load is
//                       not applied);
//   edge loads          q(s) N(i) w |dX/ds| at the Gauss points of the side,
//                       on the record's freedom (they follow lambda like the
//                       other loads).
// Values whose product with lambda is below 1.0E-30 in magnitude are passed
// over. Returns RunStatus::PlateNonPositiveJacobian (halt on `report`) when
// an element with a distributed load folds over.
[[nodiscard]] RunStatus AddPlateLoads(const PlateModel& model, PlateWork& work, double lambda,
                                      Channel& report);

}  // namespace zanto
