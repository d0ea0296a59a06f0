#pragma once

#include <string_view>

// Units of a section: those of the model it belongs to. Forces and lengths
// are the model's (pounds and inches, or kilonewtons and metres); stresses
// and moduli are force over length squared (psi, or kN/m2). The design codes
// write their empirical formulas in psi or MPa, so the code rules convert
// through the factors below and nothing else does.
namespace zanto::sections {

enum class Units : int {
  kPoundInch = 1,        // lb, in, psi
  kKilonewtonMetre = 2,  // kN, m, kN/m2
};

// The units system of a model's code, or false for any other (the open
// units system 3 has no known unit, and the code formulas need one).
[[nodiscard]] bool UnitsFromCode(int code, Units& units);

struct UnitLabels {
  std::string_view force;
  std::string_view length;
  std::string_view stress;
  std::string_view moment;
  std::string_view curvature;
};
UnitLabels Labels(Units units);

// A stress of the model's units in the units of the code's formulas: psi
// for the US customary edition, MPa for the SI edition; and back.
double ToCodeStress(Units units, double stress);
double FromCodeStress(Units units, double code_stress);
// A length in inches (US) or millimetres (SI), for the few formulas that
// take a length in the code's units.
double ToCodeLength(Units units, double length);

// Material values that the model's units fix; every one may be given
// instead. Sources beside each value in units.cpp.
struct UnitDefaults {
  double steel_modulus;    // Es of reinforcing and structural steel
  double steel_shear;      // G of structural steel
  double strand_modulus;   // Ep of seven-wire strand
  double strand_strength;  // fpu of Grade 270 (1860) strand
  double shear_yield_max;  // largest fyt of shear reinforcement (ACI 20.2.2.4)
};
const UnitDefaults& Defaults(Units units);

// The coefficients of the ACI 318-19 formulas with sqrt(f'c), in the code
// units of `units` (US: psi; SI: MPa, from the SI edition).
struct AciCoefficients {
  double ec;           // Ec = ec sqrt(f'c)                        19.2.2.1(b)
  double fr;           // fr = fr lambda sqrt(f'c)                 19.2.3.1
  double vc;           // Vc = (vc lambda sqrt(f'c) + Nu/6Ag) bw d  22.5.5.1(a)
  double vc_rho;       // Vc = vc_rho lambda_s lambda rho^(1/3)..  22.5.5.1(c)
  double vc_max;       // Vc <= vc_max lambda sqrt(f'c) bw d       22.5.5.1.1
  double vs_max;       // Vs <= vs_max sqrt(f'c) bw d              22.5.1.2
  double sqrt_fc_max;  // sqrt(f'c) <= sqrt_fc_max                22.5.3.1
  double av_min_a;     // Av,min/s >= av_min_a sqrt(f'c) bw / fyt 10.6.2.2(a)
  double av_min_b;     // Av,min/s >= av_min_b bw / fyt           10.6.2.2(b)
  double size_d;       // lambda_s = sqrt(2 / (1 + d / size_d)) (d in in or mm) 22.5.5.1.3
  double beta1_low;    // beta1 = 0.85 up to this f'c             22.2.2.4.3
  double beta1_step;   // beta1 falls by 0.05 per this much f'c above beta1_low
};
const AciCoefficients& Aci(Units units);

}  // namespace zanto::sections
