#include "engine/soil/py_model.h"

#include <array>

namespace zanto {

namespace {

// Soil model codes 1..11 in order; index 0 and any other code: soft clay.
constexpr std::array<const PyModel*, 12> kPyModels = {
    &kSoftClayPy, &kSoftClayPy,   &kStiffClayFreeWaterPy, &kStiffClayPy,
    &kSandPy,     &kUserCurvesPy, &kVuggyLimestonePy,     &kSiltPy,
    &kApiSandPy,  &kWeakRockPy,   &kStiffClayInitialKPy,  &kLiquefiedSandPy,
};

}  // namespace

const PyModel& PyModelFor(int code) {
  if (code < 1 || code >= static_cast<int>(kPyModels.size())) return kSoftClayPy;
  return *kPyModels[static_cast<std::size_t>(code)];
}

double EquivalentDepth(const PyNodeParams& q, double f) {
  return PyModelFor(q.model).EquivalentDepth(q, f);
}

}  // namespace zanto
