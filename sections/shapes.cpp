// The shapes by name: the catalogue checks the parameters, the shape's
// builder makes the section.
#include "sections/shapes.h"

#include <cstdio>

#include "sections/shape_parts.h"
#include "sections/shapes_builders.h"

namespace zanto::sections {

namespace {

// Strips across the bending direction: the default keeps the error of the
// curves' strains below 0.1 %; the bounds keep a curve's time in reason.
constexpr int kDefaultStrips = 200;
// BuildSection refuses any strips count outside kFewestStrips to kMostStrips and names both bounds
// in the message.
constexpr int kFewestStrips = 10;
constexpr int kMostStrips = 5000;

// Formats a value the builder recorded into the section's parameters with %g, which keeps six
// significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 1200 as "1200".
std::string Dim(const SectionDefinition& s, std::string_view name) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", Number(s.parameters, name));
  return buf;
}

// A name from the shape and its main dimensions, as the report shows it.
std::string DefaultName(const SectionDefinition& s) {
  // Reads s.type and the recorded dimensions, so it only gives the right name once the builder has
  // run and the type has been set.
  switch (s.type) {
    case SectionType::kRcCircular:
      return "RC CIRCLE " + Dim(s, "diameter");
    case SectionType::kHollowCircular:
      return "HOLLOW RC CIRCLE " + Dim(s, "diameter") + " / " + Dim(s, "inner_diameter");
    case SectionType::kRcRectangular:
      return "RC RECTANGLE " + Dim(s, "width") + " x " + Dim(s, "depth");
    case SectionType::kPrestressedSquare:
      return "PRESTRESSED SQUARE " + Dim(s, "width");
    case SectionType::kSteelPipe:
      return "STEEL PIPE " + Dim(s, "diameter") + " x " + Dim(s, "thickness");
    case SectionType::kFilledPipe:
      return "FILLED PIPE " + Dim(s, "diameter") + " x " + Dim(s, "thickness");
    case SectionType::kSteelH:
      return "H " + Dim(s, "depth") + " x " + Dim(s, "width");
    case SectionType::kGeneral:
      return "GENERAL SECTION";
  }
  // Reached only for an enumerator value that none of the cases names.
  return "SECTION";
}

}  // namespace

bool BuildSection(const SectionInput& in, SectionDefinition& s, std::string& error) {
  // Starts from an empty definition, so nothing from an earlier build stays in a reused output,
  // even when this build fails.
  s = SectionDefinition();
  // The units come first because the builders read unit-dependent defaults through s.units.
  if (!UnitsFromCode(in.units_system, s.units)) {
    error =
        "units_system must be 1 (pounds and inches) or 2 (kilonewtons and metres): the code "
        "formulas need known units";
    return false;
  }
  // "general" has its own catalogue; every other name is looked up among the shape catalogues, and
  // the lookup gives null for a name it does not know.
  const bool general = in.type == "general";
  const Catalogue* c = general ? &GeneralCatalogue() : ShapeCatalogue(in.type);
  if (c == nullptr) {
    std::string names;
    // The message lists each shape catalogue's name and then "general", e.g. "type 'x'; allowed:
    // rc_circular, ..., general".
    for (const Catalogue& k : ShapeCatalogues()) names += std::string(k.name) + ", ";
    error = "type '" + in.type + "'; allowed: " + names + "general";
    return false;
  }
  // The parameters are checked against the catalogue before the general-only lists are looked at
  // or any builder runs.
  if (!CheckParams(*c, in.params, in.type, error)) return false;
  if (!general &&
      (!in.materials.empty() || !in.patches.empty() || !in.layers.empty() || !in.bars.empty())) {
    error = in.type + ": materials, patches, layers and bars belong to a general section";
    return false;
  }
  // A fractional count is truncated, so 200.7 gives 200; 200 is used when strips is not given.
  s.strips = static_cast<int>(Number(in.params, "strips", kDefaultStrips));
  if (s.strips < kFewestStrips || s.strips > kMostStrips) {
    error = in.type + ": strips must be from " + std::to_string(kFewestStrips) + " to " +
            std::to_string(kMostStrips);
    return false;
  }
  // Each branch compares in.type, and ok stays false if none of them matches.
  bool ok = false;
  if (in.type == "rc_circular") ok = BuildRound(in.params, false, s, error);
  if (in.type == "hollow_circular") ok = BuildRound(in.params, true, s, error);
  if (in.type == "rc_rectangular") ok = BuildRectangular(in.params, s, error);
  if (in.type == "prestressed_square") ok = BuildPrestressedSquare(in.params, s, error);
  if (in.type == "steel_pipe") ok = BuildSteelPipe(in.params, false, s, error);
  if (in.type == "filled_pipe") ok = BuildSteelPipe(in.params, true, s, error);
  if (in.type == "steel_h") ok = BuildSteelH(in.params, s, error);
  if (general) ok = BuildGeneral(in, s, error);
  if (!ok) return false;
  // This runs only after a successful build, so in.type is one of the names tried above and the
  // last arm covers steel_h.
  s.type = general                           ? SectionType::kGeneral
           : in.type == "rc_circular"        ? SectionType::kRcCircular
           : in.type == "hollow_circular"    ? SectionType::kHollowCircular
           : in.type == "rc_rectangular"     ? SectionType::kRcRectangular
           : in.type == "prestressed_square" ? SectionType::kPrestressedSquare
           : in.type == "steel_pipe"         ? SectionType::kSteelPipe
           : in.type == "filled_pipe"        ? SectionType::kFilledPipe
                                             : SectionType::kSteelH;
  // strips is recorded after the builder's own records, as a double.
  parts::Record(s, "strips", s.strips);
  // DefaultName needs both the type and the recorded dimensions, so it has to come after both are
  // set.
  s.name = in.name.empty() ? DefaultName(s) : in.name;
  return true;
}

std::string_view TypeName(SectionType t) {
  switch (t) {
    case SectionType::kRcCircular:
      return "rc_circular";
    case SectionType::kRcRectangular:
      return "rc_rectangular";
    case SectionType::kSteelPipe:
      return "steel_pipe";
    case SectionType::kSteelH:
      return "steel_h";
    case SectionType::kFilledPipe:
      return "filled_pipe";
    case SectionType::kHollowCircular:
      return "hollow_circular";
    case SectionType::kPrestressedSquare:
      return "prestressed_square";
    case SectionType::kGeneral:
      return "general";
  }
  // Reached only for an enumerator value that none of the cases names.
  return "general";
}

std::string_view CodeName(DesignCode c) {
  switch (c) {
    case DesignCode::kAci318:
      return "ACI 318-19";
    case DesignCode::kAisc360:
      return "AISC 360-16";
    case DesignCode::kNone:
      return "none";
  }
  // Reached only for an enumerator value that none of the cases names.
  return "none";
}

}  // namespace zanto::sections
