#include "frontend/deck_fields.h"

#include <array>
#include <charconv>
#include <climits>

namespace zanto::frontend {

namespace {

// ---- Codes ----------------------------------------------------------------

constexpr CodeMeaning kUnitsSystems[] = {
    {1, "pounds and inches"}, {2, "kilonewtons and metres"}, {3, "open units"}};
constexpr CodeMeaning kAnalysisTypes[] = {{2, "two-dimensional"}, {3, "three-dimensional"}};
constexpr CodeMeaning kEmbedment[] = {{0, "cap not embedded"},
                                      {1, "embedded: passive resistance in front of the cap"},
                                      {2, "embedded, with the passive resistance record"}};
constexpr CodeMeaning kFlexibleCap[] = {{0, "rigid cap"},
                                        {1, "flexible cap: plate analysis"},
                                        {2, "flexible cap: write the plate model files"}};
constexpr CodeMeaning kPresent[] = {{0, "absent"}, {1, "present"}};
constexpr CodeMeaning kNoYes[] = {{0, "no"}, {1, "yes"}};
constexpr CodeMeaning kGroupReduction[] = {{0, "no reduction"},
                                           {1, "computed from the pile positions"},
                                           {2, "given per pile group"},
                                           {3, "computed, with a given movement direction"}};
constexpr CodeMeaning kCurveFile[] = {{0, "text"}, {1, "binary"}};
constexpr CodeMeaning kInteractionMethods[] = {{0, "off"}, {1, "Randolph-Wroth factors"}};
constexpr CodeMeaning kLateralMode[] = {{0, "equivalent lateral load"},
                                        {1, "equivalent lateral springs"}};
constexpr CodeMeaning kPassiveModel[] = {{0, "soil model from the soil data"},
                                         {1, "model based on the soil data"},
                                         {2, "model with K50, F ULT and Y MAX"}};
constexpr CodeMeaning kLoadingKinds[] = {{0, "cyclic"}, {1, "static"}};
constexpr CodeMeaning kLoadTypes[] = {
    {0, "dead"},  {1, "live"},         {2, "seismic"}, {3, "impact"},    {4, "wind"},
    {5, "water"}, {6, "ice"},          {7, "soils"},   {8, "roof live"}, {9, "rain"},
    {10, "snow"}, {11, "temperature"}, {12, "special"}};
constexpr CodeMeaning kStiffnessOptions[] = {{0, "no stiffness estimation"},
                                             {1, "cap flexibility estimation"},
                                             {11, "foundation stiffness estimation"}};
constexpr CodeMeaning kPrintOptions[] = {
    {0, "results at the pile cap"},
    {1, "results at the pile cap and pile heads"},
    {2, "results at the pile cap, pile heads and along piles"}};
constexpr CodeMeaning kEnvelopes[] = {{0, "no envelopes"}, {1, "envelopes written"}};
constexpr CodeMeaning kAxes[] = {{0, "local (pile axes)"}, {1, "global"}};
constexpr CodeMeaning kConnections[] = {
    {1, "pinned (PIN)"}, {2, "fixed (FIX)"}, {3, "elastically restrained (RES)"}};
constexpr CodeMeaning kPileTypes[] = {{1, "driven pile"}, {2, "drilled shaft"}};
constexpr CodeMeaning kSectionTypes[] = {{0, "general section"},
                                         {1, "circular pipe"},
                                         {2, "rectangular pipe"},
                                         {3, "I section"},
                                         {4, "H section"}};
constexpr CodeMeaning kTapered[] = {{0, "not tapered"}, {1, "tapered"}};
constexpr CodeMeaning kSoilModels[] = {{1, "soft clay"},
                                       {2, "stiff clay with free water"},
                                       {3, "stiff clay without free water"},
                                       {4, "sand"},
                                       {5, "p-y curves given by the user"},
                                       {6, "vuggy limestone"},
                                       {7, "silt"},
                                       {8, "sand, API criteria"},
                                       {9, "weak rock"},
                                       {10, "stiff clay without free water, initial k"},
                                       {11, "liquefied sand"}};

constexpr std::string_view kOnlyOne = "only 1 puts the section in the file: it is taken as 0";

constexpr std::array kCodeFields = {
    CodeField{"units system", kUnitsSystems, 1, 3, "the reader refuses it"},
    CodeField{"analysis type", kAnalysisTypes, 2, 3, "the reader refuses it"},
    CodeField{"cap embedment option", kEmbedment, 0, 2,
              "a value above 2 acts as 2, one below 0 as 0"},
    CodeField{"flexible cap option", kFlexibleCap, 0, 2,
              "a value above 2 acts as 1, one below 0 as 0"},
    CodeField{"user p-y curves present", kPresent, 0, 1, kOnlyOne},
    CodeField{"user load-settlement curves present", kPresent, 0, 1, kOnlyOne},
    CodeField{"user torque-rotation curves present", kPresent, 0, 1, kOnlyOne},
    CodeField{"group reduction option", kGroupReduction, 0, 3,
              "it is not one of the reduction methods"},
    CodeField{"moment-curvature sets present", kPresent, 0, 1, kOnlyOne},
    CodeField{"axial load factor column", kNoYes, 0, 1, "any value but 0 acts as 1"},
    CodeField{"printed p-y curves present", kPresent, 0, 1, kOnlyOne},
    CodeField{"reduction factors along depth present", kPresent, 0, 1, kOnlyOne},
    CodeField{"soil movement present", kPresent, 0, 1, kOnlyOne},
    CodeField{"curve output present", kPresent, 0, 1, kOnlyOne},
    CodeField{"curve data file binary", kCurveFile, 0, 1, "any value but 0 acts as 1"},
    CodeField{"lateral-resistance mode", kLateralMode, 0, 1, "any value but 0 acts as 1"},
    CodeField{"passive soil model", kPassiveModel, 0, 2, "it acts as 2"},
    CodeField{"loading kind", kLoadingKinds, 0, 1, "the loading is taken as static"},
    CodeField{"load type", kLoadTypes, 0, 12, "it is taken as 12, special"},
    CodeField{"stiffness estimation option", kStiffnessOptions, 0, INT_MAX,
              "it is taken as 0, no estimation", true},
    CodeField{"stiffness estimation parameter 1", kNoYes, 0, 1, "only 1 switches it on"},
    CodeField{"stiffness estimation parameter 2", kNoYes, 0, 1, "only 1 switches it on"},
    CodeField{"global axial option", kNoYes, 0, 1, "only 1 switches it on"},
    CodeField{"print option", kPrintOptions, 0, 2, "a value above 2 acts as 1, one below 0 as 0"},
    CodeField{"envelope print option", kPrintOptions, 0, 2,
              "a value above 2 acts as 1, one below 0 as 0"},
    CodeField{"envelope count", kEnvelopes, 0, INT_MAX, "it is taken as 0, no envelopes", true},
    CodeField{"alternative tolerance flag", kNoYes, 0, 1, "any value but 0 acts as 1"},
    CodeField{"axial load variation", kNoYes, 0, 1, "a value above 1 acts as 1, one below 0 as 0"},
    CodeField{"not analysed", kNoYes, 0, 1, "only 1 skips the analysis: it is analysed"},
    CodeField{"axis", kAxes, 0, 1, "any value but 1 acts as 0, local"},
    CodeField{"connection", kConnections, 1, 3, "it acts as 3, elastically restrained"},
    CodeField{"connection about y", kConnections, 1, 3, "it acts as 3, elastically restrained"},
    CodeField{"connection about z", kConnections, 1, 3, "it acts as 3, elastically restrained"},
    CodeField{"pile type", kPileTypes, 1, 2, "it acts as 1, a driven pile"},
    CodeField{"section type", kSectionTypes, 0, 4, "it acts as 4, an H section"},
    CodeField{"tapered flag", kTapered, 0, 1, "a value above 1 acts as 1, one below 0 as 0"},
    CodeField{"soil model code", kSoilModels, 1, 11, "it is taken as 1, soft clay"},
    CodeField{"number of values per row", {}, 0, 9, "a value below 0 counts as 0: no values"},
    CodeField{"list 1 present", kPresent, 0, 1,
              "only 1 puts the list in the file: it is taken as 0"},
    CodeField{"list 2 present", kPresent, 0, 1,
              "only 1 puts the list in the file: it is taken as 0"},
    CodeField{"interaction method", kInteractionMethods, 0, 1, "the reader refuses it"},
};

// ---- Units and notes of the fields -------------------------------------------

struct FieldUnit {
  std::string_view section;  // "" = any section
  std::string_view name;
  Unit unit;
};

constexpr std::string_view kLoadSets = "DISTRIBUTED LOAD SETS";

constexpr std::array kFieldUnits = {
    FieldUnit{"", "cap length along Y", Unit::kLength},
    FieldUnit{"AXIAL INTERACTION", "row spacing", Unit::kLength},
    FieldUnit{"", "cap width along Z", Unit::kLength},
    FieldUnit{"", "cap thickness along X", Unit::kLength},
    FieldUnit{"", "K50", Unit::kStress},
    FieldUnit{"", "F ULT", Unit::kForcePerLength},
    FieldUnit{"", "Y MAX", Unit::kLength},
    FieldUnit{"", "xc", Unit::kLength},
    FieldUnit{"", "yc", Unit::kLength},
    FieldUnit{"", "E", Unit::kStress},
    FieldUnit{"", "pile deflection tolerance", Unit::kLength},
    FieldUnit{"", "alternative deflection tolerance", Unit::kLength},
    FieldUnit{"", "alternative rotation tolerance", Unit::kRadians},
    FieldUnit{"", "vertical force Fx", Unit::kForce},
    FieldUnit{"", "horizontal force Fy", Unit::kForce},
    FieldUnit{"", "horizontal force Fz", Unit::kForce},
    FieldUnit{"", "moment Mx", Unit::kMoment},
    FieldUnit{"", "moment My", Unit::kMoment},
    FieldUnit{"", "moment Mz", Unit::kMoment},
    FieldUnit{"", "X coordinate", Unit::kLength},
    FieldUnit{"", "Y coordinate", Unit::kLength},
    FieldUnit{"", "Z coordinate", Unit::kLength},
    FieldUnit{kLoadSets, "load", Unit::kForcePerLength},
    FieldUnit{"", "depth", Unit::kLength},
    FieldUnit{"", "rotational spring", Unit::kRotationalSpring},
    FieldUnit{"", "rotational spring about y", Unit::kRotationalSpring},
    FieldUnit{"", "rotational spring about z", Unit::kRotationalSpring},
    FieldUnit{"", "pile spacing", Unit::kLength},
    FieldUnit{"", "vertical coordinate", Unit::kLength},
    FieldUnit{"", "horizontal coordinate", Unit::kLength},
    FieldUnit{"", "head coordinate X", Unit::kLength},
    FieldUnit{"", "head coordinate Y", Unit::kLength},
    FieldUnit{"", "head coordinate Z", Unit::kLength},
    FieldUnit{"", "batter angle", Unit::kDegrees},
    FieldUnit{"", "batter angle ALPHA", Unit::kDegrees},
    FieldUnit{"", "batter angle BETA", Unit::kDegrees},
    FieldUnit{"", "ground", Unit::kLength},
    FieldUnit{"", "length", Unit::kLength},
    FieldUnit{"", "FROM", Unit::kLength},
    FieldUnit{"", "TO", Unit::kLength},
    FieldUnit{"", "X coordinate of the top", Unit::kLength},
    FieldUnit{"", "X coordinate of the bottom", Unit::kLength},
    FieldUnit{"", "X coordinate of the curve", Unit::kLength},
    FieldUnit{"", "p", Unit::kForcePerLength},
    FieldUnit{"", "y", Unit::kLength},
    FieldUnit{"", "displacement", Unit::kLength},
    FieldUnit{"", "axial load", Unit::kForce},
    FieldUnit{"", "rotation", Unit::kRadians},
    FieldUnit{"", "torsional moment", Unit::kMoment},
    FieldUnit{"", "moment", Unit::kMoment},
    FieldUnit{"", "curvature", Unit::kCurvature},
    FieldUnit{"", "movement in Y", Unit::kLength},
    FieldUnit{"", "movement in Z", Unit::kLength},
};

struct IndexedValue {
  std::string_view note;
  Unit unit;
};

// The 18 values of a cross-section set (top or bottom).
constexpr std::array<IndexedValue, 18> kSectionValues = {{
    {"diameter", Unit::kLength},
    {"internal diameter", Unit::kLength},
    {"external width", Unit::kLength},
    {"external depth", Unit::kLength},
    {"internal width", Unit::kLength},
    {"internal depth", Unit::kLength},
    {"flange thickness", Unit::kLength},
    {"web thickness", Unit::kLength},
    {"shear modulus", Unit::kStress},
    {"area", Unit::kArea},
    {"Iz (I in 2D)", Unit::kInertia},
    {"Iy", Unit::kInertia},
    {"not used", Unit::kNone},
    {"GJ", Unit::kTorsionalRigidity},
    {"Mn, nominal moment capacity", Unit::kMoment},
    {"Vn, nominal shear capacity", Unit::kForce},
    {"not used", Unit::kNone},
    {"not used", Unit::kNone},
}};

// The 9 values of a soil layer row.
constexpr std::array<IndexedValue, 9> kSoilValues = {{
    {"effective unit weight", Unit::kUnitWeight},
    {"cohesion c (rock: compressive strength)", Unit::kStress},
    {"friction angle", Unit::kDegrees},
    {"p-y subgrade modulus k", Unit::kUnitWeight},
    {"rock modulus Er", Unit::kStress},
    {"E50 (weak rock: krm)", Unit::kNone},
    {"RQD", Unit::kPercent},
    {"ultimate unit side friction", Unit::kStress},
    {"ultimate unit tip resistance", Unit::kStress},
}};

// The 25 result columns, as the switches name them.
constexpr std::array<std::string_view, 25> kResultColumns = {"displacement x (axial)",
                                                             "displacement y",
                                                             "displacement z",
                                                             "displacement y-z",
                                                             "displacement X",
                                                             "displacement Y",
                                                             "displacement Z",
                                                             "displacement Y-Z",
                                                             "moment about z",
                                                             "moment about y",
                                                             "moment y-z",
                                                             "shear y",
                                                             "shear z",
                                                             "shear y-z",
                                                             "soil reaction y",
                                                             "soil reaction z",
                                                             "soil reaction y-z",
                                                             "axial force",
                                                             "total stress",
                                                             "flexural rigidity z",
                                                             "flexural rigidity y",
                                                             "distributed load y",
                                                             "distributed load z",
                                                             "demand/capacity moment",
                                                             "demand/capacity shear"};

// Splits "top value 11" into "top value" and 11; index 0 when there is none.
std::string_view Stem(std::string_view name, int& index) {
  index = 0;
  const std::size_t blank = name.rfind(' ');
  if (blank == std::string_view::npos) return name;
  const std::string_view digits = name.substr(blank + 1);
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return name;
  index = n;
  return name.substr(0, blank);
}

template <std::size_t N>
const IndexedValue* At(const std::array<IndexedValue, N>& values, int index) {
  if (index < 1 || index > static_cast<int>(N)) return nullptr;
  return &values[static_cast<std::size_t>(index - 1)];
}

}  // namespace

std::string UnitText(Unit unit, int units_system) {
  const std::string l = units_system == 1 ? "in" : units_system == 2 ? "m" : "L";
  const std::string f = units_system == 1 ? "lb" : units_system == 2 ? "kN" : "F";
  switch (unit) {
    case Unit::kNone:
      return "";
    case Unit::kLength:
      return l;
    case Unit::kForce:
      return f;
    case Unit::kMoment:
      return f + "-" + l;
    case Unit::kForcePerLength:
      return f + "/" + l;
    case Unit::kStress:
      return f + "/" + l + "2";
    case Unit::kUnitWeight:
      return f + "/" + l + "3";
    case Unit::kArea:
      return l + "2";
    case Unit::kInertia:
      return l + "4";
    case Unit::kTorsionalRigidity:
      return f + "-" + l + "2";
    case Unit::kDegrees:
      return "deg";
    case Unit::kRadians:
      return "rad";
    case Unit::kRotationalSpring:
      return f + "-" + l + "/rad";
    case Unit::kCurvature:
      return "rad/" + l;
    case Unit::kPercent:
      return "%";
  }
  return "";
}

FieldInfo DescribeField(std::string_view section, std::string_view field) {
  FieldInfo info;
  for (const CodeField& c : kCodeFields) {
    if (c.name == field) {
      info.code = &c;
      return info;
    }
  }
  for (const FieldUnit& u : kFieldUnits) {
    if (u.name == field && (u.section.empty() || u.section == section)) {
      info.unit = u.unit;
      return info;
    }
  }
  int index = 0;
  const std::string_view stem = Stem(field, index);
  const IndexedValue* v = nullptr;
  if (stem == "top value" || stem == "bottom value") {
    v = At(kSectionValues, index);
  } else if (stem == "value" && section == "SOIL LAYERS") {
    v = At(kSoilValues, index);
  } else if (stem == "value" && section == "PRINTED P-Y CURVES") {
    info.unit = Unit::kLength;
    info.note = "deflection";
  } else if (stem == "result column switch" && index >= 1 && index <= 25) {
    info.note = kResultColumns[static_cast<std::size_t>(index - 1)];
  } else if (stem == "group reduction value") {
    info.note = index == 1 ? "movement direction, Y component" : "movement direction, Z component";
  }
  if (v != nullptr) {
    info.unit = v->unit;
    info.note = v->note;
  }
  return info;
}

std::string_view CodeMeaningOf(const CodeField& field, int value) {
  if (value < field.lo || value > field.hi) return {};
  std::string_view meaning;
  for (const CodeMeaning& m : field.codes) {
    if (m.code == value) return m.meaning;
    if (field.bands && m.code < value) meaning = m.meaning;
  }
  return meaning;
}

}  // namespace zanto::frontend
