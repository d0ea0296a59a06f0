#pragma once

#include "sections/section.h"

// Elastic properties of a section from its exact figures: the gross section
// (the outline, bars inside concrete not added), and the uncracked section
// with every material at its initial modulus (the transformed section).
namespace zanto::sections {

struct AxisProperties {
  double inertia = 0.0;   // I of the gross section about its centroid
  double ei_gross = 0.0;  // concrete sections: Ec Ig (ACI's gross rigidity); others as uncracked
  double ei_uncracked = 0.0;  // sum of E I of every material about the elastic centroid
  double centroid = 0.0;      // gross centroid along the axis's coordinate (y or z)
  double elastic_centroid = 0.0;
};

struct SectionProperties {
  double area = 0.0;                // gross area
  double ea = 0.0;                  // uncracked axial rigidity
  double equivalent_modulus = 0.0;  // EA / area: the deck's E
  double concrete_area = 0.0;
  double steel_area = 0.0;  // bars and steel figures
  double strand_area = 0.0;
  double reinforcement_ratio = 0.0;  // (steel + strand) / gross area, concrete sections
  AxisProperties axis[2];            // by Axis
};

SectionProperties ComputeProperties(const SectionDefinition& s);

}  // namespace zanto::sections
