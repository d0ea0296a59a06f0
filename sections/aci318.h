#pragma once

#include <string>

#include "sections/section.h"

// The rules of ACI 318-19 the section library applies to concrete sections:
// the equivalent stress block, the axial strength limits, the strength
// reduction factor phi and the one-way shear strength. Clause numbers are
// those of ACI 318-19; SI sections use the SI edition's coefficients.
namespace zanto::sections {

// 22.2.2.4.1: the block's stress is 0.85 f'c.
inline constexpr double kAciBlockStress = 0.85;
// 22.2.2.1: the largest strain at the extreme compression fibre.
inline constexpr double kAciCrushingStrain = 0.003;
// 21.2.2.1: the net tensile strain of tension-controlled sections exceeds
// eps_ty by 0.003; eps_ty of prestressed reinforcement is 0.002.
inline constexpr double kAciTensionControlMargin = 0.003;
inline constexpr double kAciPrestressedYieldStrain = 0.002;

// beta1 of the block, 22.2.2.4.3 (Table 22.2.2.4.3).
double Beta1(Units units, double fc);

// phi by Table 21.2.2: compression-controlled (0.75 spiral, 0.65 other) up to
// eps_ty, tension-controlled (0.90) from eps_ty + 0.003, linear between.
struct AciPhiLimits {
  double compression = 0.65;
  double tension = 0.90;
  double eps_ty = 0.0;
};
AciPhiLimits PhiLimits(const SectionDefinition& s, int tension_material);
double Phi(const AciPhiLimits& l, double eps_t);

// Axial strength: Po (22.4.2.2, with prestress 22.4.2.3), the largest
// design load phi Pn,max = 0.85 (spiral) or 0.80 (ties) phi Po (22.4.2.1),
// and the tensile strength Pnt (22.4.3.1, strands at fpy) with phi = 0.90.
struct AciAxial {
  double po = 0.0;
  double pnt = 0.0;
  double phi_compression = 0.65;
  double max_factor = 0.80;
  double phi_pn_max = 0.0;
  double phi_pnt = 0.0;
};
AciAxial AxialStrength(const SectionDefinition& s, const AciPhiLimits& phi);

// One-way shear along y (bending about z, Axis::kZ) or z at the axial load
// `nu` (compression positive).
struct ShearStrength {
  bool given = false;  // false: the section gives no shear data
  double vc = 0.0;
  double vs = 0.0;
  double vn = 0.0;
  double phi = 0.0;
  double phi_vn = 0.0;
  std::string clause;  // the clauses followed
};
ShearStrength AciShear(const SectionDefinition& s, Axis axis, double nu);

// The net area of each concrete (its figures less the bars it hosts).
double ConcreteNetArea(const SectionDefinition& s, int material);

}  // namespace zanto::sections
