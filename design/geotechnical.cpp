/*
 * Reduces ultimate axial capacities to design values and computes the block capacity of a pile
 * group in clay. SkemptonNc gives the base bearing factor, BlockCapacity adds side shear to base
 * bearing, and DesignCapacity either divides by a factor of safety or multiplies by a resistance
 * factor.
 */
#include "design/geotechnical.h"

#include <algorithm>

namespace zanto::design {

namespace {
// Nc of a strip at the surface, and the depth ratio beyond which it grows
// no more.
constexpr double kNcSurfaceStrip = 5.0;
constexpr double kNcShapeDepth = 0.2;
constexpr double kNcDepthRatioLimit = 2.5;
}  // namespace

double DesignCapacity(double ultimate, AxialSense sense, const AxialFactors& f) {
  const bool fs = f.method == AxialMethod::kSafetyFactor;
  switch (sense) {
    case AxialSense::kCompression:
      return fs ? ultimate / f.fs_compression : f.phi_compression * ultimate;
    case AxialSense::kUplift:
      return fs ? ultimate / f.fs_uplift : f.phi_uplift * ultimate;
    case AxialSense::kBlock:
      return fs ? ultimate / f.fs_block : f.phi_block * ultimate;
  }
  // Reached only for a sense outside the three enumerators.
  return 0.0;
}

double SkemptonNc(const Block& b) {
  const double B = std::min(b.width, b.length), L = std::max(b.width, b.length);
  // A zero or negative plan width gives Nc 0, which also keeps B from being a divisor.
  if (B <= 0.0) return 0.0;
  // For B 4, L 8, D 12, D/B is 3 and is capped at 2.5, so Nc = 5 × 1.5 × 1.1 = 8.25.
  const double depth_ratio = std::min(b.depth / B, kNcDepthRatioLimit);
  return kNcSurfaceStrip * (1.0 + kNcShapeDepth * depth_ratio) * (1.0 + kNcShapeDepth * B / L);
}

double BlockCapacity(const Block& b) {
  return 2.0 * b.depth * (b.width + b.length) * b.side_cohesion +
         SkemptonNc(b) * b.base_cohesion * b.width * b.length;
}

}  // namespace zanto::design
