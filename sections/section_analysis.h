#pragma once

#include <string>
#include <vector>

#include "sections/aci318.h"
#include "sections/aisc360.h"
#include "sections/interaction.h"
#include "sections/moment_curvature.h"
#include "sections/properties.h"
#include "sections/section.h"

// Everything the section library finds for a section, by bending axis: its
// properties, moment-curvature curves, interaction diagrams and capacities,
// and the values and moment-curvature sets of the input data file's cross
// section. This is the record the command line and the design checks read.
namespace zanto::sections {

struct AnalysisOptions {
  std::vector<double> axial_loads;     // moment-curvature curves at these loads
  std::vector<double> capacity_loads;  // Mn, phi Mn and Vn at these loads
  std::vector<double> moments;         // secant EI of each curve at these moments
  int points = 100;                    // per moment-curvature curve, 4 to 150
  int deck_levels = 0;                 // moment-curvature sets for the deck: levels (0: none)
  int deck_points = 100;
};

// Mn, phi Mn and Vn at one axial load.
struct CapacityRow {
  double p = 0.0;
  bool inside = false;         // p lies within the nominal diagram
  double mn = 0.0;             // nominal moment at p
  bool design_inside = false;  // p lies within the design diagram
  double phi_mn = 0.0;         // design moment at the design axial load p
  double phi = 0.0;            // phi there (ACI; phi_b for AISC)
  bool has_plastic = false;
  double mp = 0.0;  // plastic moment at p (steel and composite sections)
  ShearStrength shear;
};

struct SecantRow {
  double moment = 0.0;
  bool reached = false;
  double ei = 0.0;
};

struct CurveResult {
  MomentCurvature curve;
  std::vector<SecantRow> secants;  // at AnalysisOptions::moments
  bool ok = false;
  std::string error;  // why there is no curve at this load
};

struct AxisResults {
  Axis axis = Axis::kZ;
  bool same_as_z = false;  // axisymmetric: the results about z serve for y
  FibreModel fibres;
  AciPhiLimits phi;         // ACI: phi by the extreme tension reinforcement of this axis
  MomentCurvature at_zero;  // the curve at P = 0: cracking, first yield, EI
  bool at_zero_ok = false;
  Interaction diagram;              // nominal and design, positive bending
  Interaction negative;             // the other sense, for a section not symmetric about the axis
  Interaction plastic;              // the plastic section strength (steel and composite)
  double mn = 0.0;                  // nominal moment at P = 0
  double phi_mn = 0.0;              // design moment at P = 0
  double plastic_moment = 0.0;      // Mp at P = 0 (plastic stress distribution)
  ShearStrength shear;              // at P = 0
  std::vector<CurveResult> curves;  // at AnalysisOptions::axial_loads
  std::vector<CurveResult> deck_curves;  // at SectionResults::deck_levels
  std::vector<CapacityRow> capacities;   // at AnalysisOptions::capacity_loads
};

// What the input data file's cross section and pile section take.
struct DeckValues {
  double modulus = 0.0;  // E = EA / A: EA and EI of the section with the gross area
  double area = 0.0;
  double iz = 0.0;  // EI uncracked / E
  double iy = 0.0;
  double shear_modulus = 0.0;
  double torsional_rigidity = 0.0;
  double mn = 0.0;  // nominal moment at P = 0 about z
  double vn = 0.0;  // nominal shear at P = 0 along y
};

struct SectionResults {
  SectionDefinition section;
  SectionProperties properties;
  AciPhiLimits phi;  // ACI sections
  AciAxial aci;
  AiscStrength aisc;  // AISC sections
  AxisResults axis[2];
  std::vector<double> deck_levels;  // axial loads of the deck's sets, ascending
  DeckValues deck;
  std::vector<std::string> notes;
};

[[nodiscard]] bool AnalyseSection(const SectionDefinition& s, const AnalysisOptions& options,
                                  SectionResults& out, std::string& error);

// The moment and design moment at an axial load by the section's code
// (Mn(P) on the nominal diagram, phi Mn on the design diagram).
CapacityRow CapacityAt(const SectionResults& r, Axis axis, double p);

// Axial loads of the figures' moment-curvature curves: -30 %, 0, 10, 20, 40
// and 60 % of the section's tensile and compressive range.
std::vector<double> PlotLevels(const SectionDefinition& s);

// Axial load levels of the deck's moment-curvature sets: `levels` loads from
// 90 % of the section's tensile to 90 % of its compressive range, 0 among
// them, shared out between the two sides by their sizes.
std::vector<double> DeckLevels(const FibreModel& f, std::span<const Material> materials,
                               int levels);

inline constexpr int kMinCurvePoints = 4;  // points of a curve: the first, cracking, yield, failure
inline constexpr int kMaxCurvePoints = 150;  // points of a deck curve
inline constexpr int kMaxDeckLevels = 20;    // curves of a deck set

}  // namespace zanto::sections
