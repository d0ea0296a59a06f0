#pragma once

#include <span>

#include "engine/capplate/plate_model.h"
#include "engine/io/channel.h"

// Stress resultants of the plate after a converged step.
namespace zanto {

// From the D B products that the last formation pass kept (work.gauss) and
// the total displacements `u`: at every Gauss point the membrane stresses
// SIGMA_XX, SIGMA_YY, SIGMA_XY (not multiplied by the thickness) and, per
// unit width, the moments X, Y, XY and the shear forces XZ, YZ. Writes to
// `report` the stress table of every element and the tables of the maxima
// and minima (the first point that reaches a value keeps it); averages the
// eight values at every node with inverse-distance-squared weights (a node
// on which a Gauss point lies takes that point's values) and writes the node
// table for plotting of step `step` to `node_table` (with its column line
// and heading at step 1).
void RecoverPlateStresses(const PlateModel& model, PlateWork& work, std::span<const double> u,
                          int step, Channel& report, Channel& node_table);

}  // namespace zanto
