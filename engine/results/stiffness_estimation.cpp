#include "engine/results/stiffness_estimation.h"

#include <cmath>

// The tables and matrices of the estimations are not built yet: these
// routines write nothing. The skip decision of a cap degree of freedom is
// already the real one, so that the estimation loops run as they will.
namespace zanto {

void PrepareFlexibilityDof(ModelStore&, Channels&, int, int dof, int, int, int,
                           const CapVector& reference_load, bool& skip) {
  skip = !(std::fabs(reference_load[dof]) >= kSmallestFlexibilityLoad);
}

RunStatus EvaluateFlexibility(ModelStore&, Channels&, int, int, int, int, int, bool&) {
  return RunStatus::Ok;
}

RunStatus CapStiffnessFromFlexibility(ModelStore&, Channels&, int, int, int, int,
                                      const Array1<double, limits::kStiffnessValues>&) {
  return RunStatus::Ok;
}

void PrepareFoundationStiffness(ModelStore&, Channels&, int) {}

RunStatus ReadPileResponse(ModelStore&, Channels&) {
  return RunStatus::Ok;
}

RunStatus EquivalentFoundationStiffness(ModelStore&, Channels&, int, int, int, double,
                                        const CapVector&, const CapVector&, Array1<double, 36>&) {
  return RunStatus::Ok;
}

}  // namespace zanto
