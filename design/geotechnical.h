#pragma once

// The geotechnical checks: the axial load at a pile head against the
// pile's capacity, the block failure of a group in clay, and displacements
// against the user's limits. Forces and lengths in the model's units.
namespace zanto::design {

// How the axial capacities are reduced: a factor of safety on the ultimate
// (allowable = Qult / FS) or a resistance factor (phi Qn). The defaults
// follow the usual highway-bridge practice for static analysis of driven
// piles and drilled shafts: phi 0.45 in compression, 0.35 in uplift, 0.60
// for the block failure of a group in clay; FS 2.5, 3.0 and 3.0.
enum class AxialMethod { kSafetyFactor, kResistanceFactors };

struct AxialFactors {
  AxialMethod method = AxialMethod::kSafetyFactor;
  double fs_compression = 2.5;
  double fs_uplift = 3.0;
  double fs_block = 3.0;
  double phi_compression = 0.45;
  double phi_uplift = 0.35;
  double phi_block = 0.60;
};

enum class AxialSense { kCompression, kUplift, kBlock };

// The capacity the demand is held against: Qult / FS or phi Qult.
double DesignCapacity(double ultimate, AxialSense sense, const AxialFactors& f);

// The block of a group in clay (plan B <= L, depth D): the shear on its
// sides 2 D (B + L) c_side and the bearing of its base Nc c_base B L with
// Skempton's Nc = 5 (1 + 0.2 D/B) (1 + 0.2 B/L), D/B taken at most 2.5 (so
// Nc at most 9).
struct Block {
  double width = 0.0;          // B
  double length = 0.0;         // L
  double depth = 0.0;          // D, the embedded length
  double side_cohesion = 0.0;  // average undrained shear strength along the depth
  double base_cohesion = 0.0;  // at the base of the block
};
double SkemptonNc(const Block& b);
double BlockCapacity(const Block& b);

}  // namespace zanto::design
