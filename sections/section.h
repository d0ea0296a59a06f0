#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sections/geometry.h"
#include "sections/materials.h"
#include "sections/parameters.h"
#include "sections/units.h"

// A pile section as the analyses see it: its materials, the figures and
// bars they fill, and what the design codes need beyond the geometry. The
// shape builders (shapes.h) make one from a shape's parameters.
namespace zanto::sections {

enum class SectionType {
  kRcCircular,
  kRcRectangular,
  kSteelPipe,
  kSteelH,
  kFilledPipe,
  kHollowCircular,
  kPrestressedSquare,
  kGeneral,
};
std::string_view TypeName(SectionType t);

enum class DesignCode { kAci318, kAisc360, kNone };
std::string_view CodeName(DesignCode c);  // "ACI 318-19", "AISC 360-16", "none"

enum class Transverse { kNone, kSpiral, kTies };

// ACI shear of one direction: web width, effective depth and the shear
// reinforcement crossing it (area of all legs at spacing s).
struct AciShearData {
  bool given = false;
  double bw = 0.0;
  double d = 0.0;
  double av = 0.0;
  double s = 0.0;
  double fyt = 0.0;
  bool circular = false;     // 22.5.2.2: d = 0.8 D; two legs of a hoop
  bool prestressed = false;  // 22.5.6
};

// The steel shape of an AISC section (structural steel and filled pipes).
enum class SteelShapeKind { kNone, kPipe, kH, kFilledPipe, kGeneral };
struct SteelShapeData {
  SteelShapeKind kind = SteelShapeKind::kNone;
  double d = 0.0;   // outer diameter (pipes) or depth (H)
  double t = 0.0;   // wall (pipes)
  double bf = 0.0;  // flange width (H)
  double tf = 0.0;
  double tw = 0.0;
  bool strong_about_z = true;  // H: the strong axis is z
  double fy = 0.0;
  double e = 0.0;
  double effective_length = 0.0;  // Lc
  double shear_length = 0.0;      // Lv (pipes)
  double shear_area = 0.0;        // general: Aw
  int steel_material = -1;
  int concrete_material = -1;  // filled pipe
};

// What the input data file's cross-section record takes from the shape.
struct DeckShape {
  int section_type = 0;   // 0 general, 1 circular pipe, 4 H section
  double diameter = 0.0;  // the width the soil sees
  double inner_diameter = 0.0;
  double width = 0.0;
  double depth = 0.0;
  double flange = 0.0;
  double web = 0.0;
};

struct SectionDefinition {
  std::string name;
  SectionType type = SectionType::kGeneral;
  Units units = Units::kKilonewtonMetre;
  DesignCode code = DesignCode::kAci318;
  Transverse transverse = Transverse::kNone;
  std::vector<Material> materials;
  std::vector<Patch> patches;
  std::vector<Bar> bars;
  int strips = 200;
  double lambda = 1.0;    // ACI lightweight factor
  AciShearData shear[2];  // by Axis: shear along y (bending about z), along z
  SteelShapeData steel;
  DeckShape deck;
  double shear_modulus = 0.0;       // G of the reference material
  double torsional_rigidity = 0.0;  // GJ
  bool axisymmetric = false;        // the same about every axis through the centroid
  Params parameters;                // every parameter with the value used (defaults filled)
};

}  // namespace zanto::sections
