#include "sections/units.h"

namespace zanto::sections {

namespace {

// 1 MPa = 1000 kN/m2.
constexpr double kKpaPerMpa = 1000.0;
constexpr double kMmPerM = 1000.0;

constexpr UnitDefaults kPoundInchDefaults = {
    29.0e6,   // psi, ACI 20.2.2.2 and AISC 360-16 (E = 29,000 ksi)
    11.2e6,   // psi, AISC 360-16 (G = 11,200 ksi)
    28.5e6,   // psi, seven-wire strand (28,500 ksi)
    270.0e3,  // psi, ASTM A416 Grade 270
    60.0e3,   // psi, ACI 20.2.2.4(a), shear reinforcement
};
constexpr UnitDefaults kKilonewtonMetreDefaults = {
    200.0e6,   // kN/m2, ACI 318M 20.2.2.2 (200,000 MPa)
    77.0e6,    // kN/m2, G = 77,000 MPa
    196.5e6,   // kN/m2, seven-wire strand (196,500 MPa)
    1860.0e3,  // kN/m2, ASTM A416 Grade 1860
    420.0e3,   // kN/m2, ACI 318M 20.2.2.4(a)
};

constexpr AciCoefficients kAciUs = {57000.0, 7.5,  2.0,  8.0,  5.0,    8.0,
                                    100.0,   0.75, 50.0, 10.0, 4000.0, 1000.0};
constexpr AciCoefficients kAciSi = {4700.0, 0.62,  0.17, 0.66,  0.42, 0.66,
                                    8.3,    0.062, 0.35, 250.0, 28.0, 7.0};
// size_d: the US formula has d/10 with d in inches; the SI edition writes
// 1 + 0.004 d with d in mm, that is d / 250; kept as the edition has it.
}  // namespace

bool UnitsFromCode(int code, Units& units) {
  if (code == 1) {
    units = Units::kPoundInch;
    return true;
  }
  if (code == 2) {
    units = Units::kKilonewtonMetre;
    return true;
  }
  return false;
}

UnitLabels Labels(Units units) {
  if (units == Units::kPoundInch) return {"lb", "in", "lb/in2", "lb-in", "1/in"};
  return {"kN", "m", "kN/m2", "kN-m", "1/m"};
}

double ToCodeStress(Units units, double stress) {
  return units == Units::kPoundInch ? stress : stress / kKpaPerMpa;
}

double FromCodeStress(Units units, double code_stress) {
  return units == Units::kPoundInch ? code_stress : code_stress * kKpaPerMpa;
}

double ToCodeLength(Units units, double length) {
  return units == Units::kPoundInch ? length : length * kMmPerM;
}

const UnitDefaults& Defaults(Units units) {
  return units == Units::kPoundInch ? kPoundInchDefaults : kKilonewtonMetreDefaults;
}

const AciCoefficients& Aci(Units units) {
  return units == Units::kPoundInch ? kAciUs : kAciSi;
}

}  // namespace zanto::sections
