#pragma once

#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/pile/axial_curve_generation.h"

// Estimates of the ultimate unit side transfer and unit tip resistance of
// driven piles and drilled shafts from the soil strength, used where the
// input leaves FMAX or TIPMAX at zero. Force per area, in the model's units
// (psi in units system 1, kPa in units system 2; any other units system
// takes the constants of units system 1).
namespace zanto {

// Soil at one point of the shaft.
struct SideSoil {
  int code = 1;        // soil model code
  double cu = 0.0;     // cohesion or rock strength, force per area
  double gamma = 0.0;  // effective unit weight averaged from the soil surface
  double phi = 0.0;    // friction angle, radians
  double zg = 0.0;     // depth below the ground surface (sigma and adhesion ratio)
  double zb = 0.0;     // depth of the drilled-shaft beta, length
  int units_system = 1;
};

// Adhesion factor of a driven pile in clay: 0.5 / sqrt(psi) up to psi = 1,
// 0.5 / psi^0.25 beyond, with psi = cu / (gamma zg); 1.0 for soft clay
// whose factor falls below 0.5.
double AdhesionFactor(double cu, double zg, double gamma, int units_system);

// Drilled-shaft beta = 1.5 - 0.135 sqrt(z in feet), within 0.25..1.2.
double DrilledShaftBeta(double zb, int units_system);

// Estimated maximum unit side transfer of a driven pile (pile_type 1) or a
// drilled shaft (2). Never negative.
double EstimatedSideTransfer(const SideSoil& soil, int pile_type);

// Unit tip resistance of a drilled shaft in sand by the friction angle
// (radians): 222.2 psi (1530 kPa) from 30 degrees, 555.56 psi (3830 kPa)
// from 36 degrees. Below 30 degrees the tip carries the token force 0.1
// (not per area): `per_area` is then false.
double DrilledSandTipResistance(double phi, int units_system, bool& per_area);

}  // namespace zanto
