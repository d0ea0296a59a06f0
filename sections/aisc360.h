#pragma once

#include <string>
#include <vector>

#include "sections/aci318.h"
#include "sections/interaction.h"
#include "sections/section.h"

// The rules of AISC 360-16 for steel pipes and H sections (chapters D, E, F,
// G and H1) and for concrete-filled pipes (chapter I: I2.2, I3.4, I4.1 and
// I5 by the interaction of H1.1). Clause numbers are AISC 360-16's.
namespace zanto::sections {

struct AiscAxis {
  double mn = 0.0;               // nominal flexural strength
  double plastic_modulus = 0.0;  // Z of the steel
  double elastic_modulus = 0.0;  // S of the steel
  std::string clause;            // e.g. "F8-1 (compact)"
};

struct AiscStrength {
  bool composite = false;
  double pn_compression = 0.0;  // Pn (E3/E7, or I2.2b)
  double pn_tension = 0.0;      // Pn (D2(a), or I2.2c)
  double phi_c = 0.90;
  double phi_t = 0.90;
  double phi_b = 0.90;
  double steel_area = 0.0;
  AiscAxis axis[2];  // by Axis
  std::string compression_clause;
  std::string tension_clause;
  std::vector<std::string> notes;
};

// The strengths of an AISC section. `plastic_moment` and `first_yield` are
// the section's Mp and first-yield moment at zero axial load by axis, from
// its fibres (the plastic stress distribution, and the moment-curvature
// curve); they serve the composite and general sections. False with a
// message for a section outside the standard's limits (a pipe with
// D/t beyond 0.45 E/Fy, a filled pipe beyond 0.31 E/Fy).
[[nodiscard]] bool AiscStrengths(const SectionDefinition& s, const double plastic_moment[2],
                                 const double first_yield[2], AiscStrength& out,
                                 std::string& error);

// The H1.1 interaction: Pr/Pc + 8/9 Mr/Mc = 1 from Pr/Pc = 0.2 up, else
// Pr/2Pc + Mr/Mc = 1; nominal (phi = 1) and design (Pc = phi Pn, Mc = phi Mn).
Interaction AiscInteraction(const AiscStrength& a, Axis axis);

// Shear strength along y (Axis::kZ) or z: G5 (pipes), G2.1 and G6 (H),
// I4.1(a) (filled pipes: the steel pipe alone), G2.1 with Cv1 = 1 (general).
ShearStrength AiscShear(const SectionDefinition& s, Axis axis);

}  // namespace zanto::sections
