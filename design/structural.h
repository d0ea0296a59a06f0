#pragma once

#include <string_view>

#include "sections/section_analysis.h"

// The structural checks of one pile node: the axial force with the bending
// moments against the section's design interaction, the shear against
// phi Vn and, for structural steel, the extreme fibre stress against Fy.
namespace zanto::design {

// A utilization is demand / capacity; beyond the diagram (a load the
// section cannot carry at any scale) it is held at this value so that no
// Infinity is ever written.
inline constexpr double kUtilizationCap = 1000.0;

struct Utilization {
  bool checked = false;
  double demand = 0.0;
  double capacity = 0.0;
  double utilization = 0.0;
  std::string_view rule;  // which formula gave it, e.g. "H1-1a"
};

// The forces at a node in pile axes: p compression positive, moments about
// the pile's z and y axes, shears along y and z.
struct NodeForces {
  double p = 0.0;
  double mz = 0.0;
  double my = 0.0;
  double vy = 0.0;
  double vz = 0.0;
};

struct NodeChecks {
  Utilization interaction;
  Utilization shear;
  Utilization stress;
};

// AISC H1-1a (Pr/Pc >= 0.2): Pr/Pc + 8/9 (Mrz/Mcz + Mry/Mcy); H1-1b
// otherwise: Pr/(2 Pc) + Mrz/Mcz + Mry/Mcy. Magnitudes; `second` is set
// when H1-1b applies.
double SteelInteraction(double pr, double pc, double mrz, double mcz, double mry, double mcy,
                        bool& second);

// ACI biaxial bending of a section that is not round: the load contour
// Mz/phi Mnz(Pu) + My/phi Mny(Pu), linear (Bresler's exponent 1), which
// lies inside every convex contour through the same two points.
double LoadContour(double mz, double phi_mnz, double my, double phi_mny);

// Checks one node. A round section takes the resultant moment and shear
// against its diagram and shear strength about z; other sections combine
// the two directions (AISC H1.1, ACI load contour; shear the larger of the
// two ratios). Interaction of ACI sections: along the ray of constant
// eccentricity to the design diagram.
NodeChecks CheckNode(const sections::SectionResults& s, const NodeForces& f);

}  // namespace zanto::design
