/*
 * Holds the parameter tables for each section shape, for the material groups that shapes share,
 * for the general section and for named materials. It looks up catalogues and single parameters by
 * name, checks a user's parameter map against a catalogue, and reads values with fallbacks. A
 * Catalogue pairs its own list of specs with a bit mask of groups. Lookup, name listing and the
 * required-parameter check all walk the own list first and then each group in kGroupOrder.
 * CheckParams is meant to run before the readers at the end, which assume checked input and do no
 * validation of their own.
 */
#include "sections/parameters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zanto::sections {

namespace {

using K = ParamKind;

// No quantity of either units system comes near this; products of a few
// such values stay finite.
constexpr double kLargestValue = 1.0e30;

// Each entry reads: name, kind, units ("F/L2" stress, "L" length, "L2" area, "" a pure number),
// required, the allowed choices separated by '|' (empty unless the kind is kChoice), and the
// meaning shown to the user. The defaults named in a meaning are text only; these tables hold no
// default value.
constexpr ParamSpec kConcrete[] = {
    {"fc", K::kNumber, "F/L2", true, "", "specified compressive strength f'c"},
    {"Ec", K::kNumber, "F/L2", false, "",
     "initial modulus; default 57000 sqrt(f'c) psi, 4700 sqrt(f'c) MPa (ACI 19.2.2.1(b))"},
    {"fr", K::kNumber, "F/L2", false, "",
     "modulus of rupture; default 7.5 lambda sqrt(f'c) psi, 0.62 lambda sqrt(f'c) MPa (ACI "
     "19.2.3.1)"},
    {"lambda", K::kNumber, "", false, "", "lightweight-concrete factor lambda; default 1"},
    {"peak_stress_ratio", K::kNumber, "", false, "",
     "peak of Hognestad's parabola over f'c (f''c / f'c); default 1"},
    {"concrete_strain_limit", K::kNumber, "", false, "",
     "crushing strain of unconfined concrete (ACI ecu; the end of an unconfined M-phi); "
     "default 0.003"},
    {"tension_stiffening", K::kFlag, "", false, "",
     "1: cracked concrete keeps fr (ecr / e)^0.4 in tension; default 0"},
};

// Shapes with kRebarGroup get these; kSteel uses the same names fy, hardening_ratio and so on, so
// no catalogue should combine both groups or the first in kGroupOrder would hide the other.
constexpr ParamSpec kRebar[] = {
    {"fy", K::kNumber, "F/L2", true, "", "yield strength of the longitudinal bars"},
    {"Es", K::kNumber, "F/L2", false, "",
     "modulus of the bars; default 29,000,000 psi, 200,000 MPa"},
    {"hardening_ratio", K::kNumber, "", false, "",
     "strain-hardening modulus over Es; default 0 (elastic, perfectly plastic)"},
    {"hardening_strain", K::kNumber, "", false, "",
     "strain where hardening starts; default fy / Es"},
    {"fu", K::kNumber, "F/L2", false, "", "largest stress with hardening; default 1.5 fy"},
    {"steel_strain_limit", K::kNumber, "", false, "",
     "strain of the bars (either sign) that ends the M-phi curve; default 0.05"},
};

// The "transverse" choice here and the one in kGeneral are separate specs; since kGeneralCatalogue
// takes no groups, the two never meet in one lookup.
constexpr ParamSpec kTransverse[] = {
    {"transverse", K::kChoice, "", false, "spiral|ties|none",
     "transverse reinforcement: spiral (phi 0.75, 0.85 Po) or ties (phi 0.65, 0.80 Po); "
     "default spiral for round sections, ties for rectangular"},
    {"transverse_diameter", K::kNumber, "L", false, "",
     "bar diameter of the spiral or ties (needed for confinement and Vs)"},
    {"transverse_spacing", K::kNumber, "L", false, "",
     "pitch of the spiral or spacing of the ties"},
    {"fyt", K::kNumber, "F/L2", false, "", "yield strength of the spiral or ties; default fy"},
    {"tie_legs", K::kCount, "", false, "",
     "rectangular ties: legs crossing each direction (restrained bars per face); default 2"},
    {"confined", K::kFlag, "", false, "",
     "1: the core inside the spiral or ties follows Mander's confined curve; default 1 with "
     "transverse_diameter and transverse_spacing"},
    {"transverse_strain_limit", K::kNumber, "", false, "",
     "strain of the spiral or ties at their largest stress, for the confined ultimate strain; "
     "default 0.09"},
};

// Only fpe is required here, unlike kStrandMaterial, where a named strand may leave fpe out.
constexpr ParamSpec kStrand[] = {
    {"fpe", K::kNumber, "F/L2", true, "", "effective prestress of the strands after all losses"},
    {"fpu", K::kNumber, "F/L2", false, "", "tensile strength; default 270,000 psi, 1860 MPa"},
    {"Ep", K::kNumber, "F/L2", false, "", "modulus; default 28,500,000 psi, 196,500 MPa"},
    {"strand_q", K::kNumber, "", false, "", "power formula Q; default 0.031"},
    {"strand_b", K::kNumber, "", false, "", "power formula B; default 112.4"},
    {"strand_r", K::kNumber, "", false, "", "power formula R; default 7.36"},
    {"strand_strain_limit", K::kNumber, "", false, "",
     "total tensile strain of a strand that ends the M-phi curve; default 0.035"},
};

constexpr ParamSpec kSteel[] = {
    {"fy", K::kNumber, "F/L2", true, "", "yield strength Fy"},
    {"E", K::kNumber, "F/L2", false, "", "modulus; default 29,000,000 psi, 200,000 MPa"},
    {"hardening_ratio", K::kNumber, "", false, "",
     "strain-hardening modulus over E; default 0 (elastic, perfectly plastic)"},
    {"hardening_strain", K::kNumber, "", false, "",
     "strain where hardening starts; default Fy / E"},
    {"fu", K::kNumber, "F/L2", false, "", "largest stress with hardening; default 1.5 Fy"},
    {"steel_strain_limit", K::kNumber, "", false, "",
     "strain (either sign) that ends the M-phi curve; default 0.05"},
    {"effective_length", K::kNumber, "L", false, "",
     "unbraced length Lc for flexural buckling (AISC E3, I2); default 0: braced by the soil"},
};

// Every shape catalogue includes this group, so each shape accepts "strips".
constexpr ParamSpec kAnalysis[] = {
    {"strips", K::kCount, "", false, "",
     "slices of the section across the bending direction; default 200"},
};

// Own parameters of a shape are searched before its groups, so a name placed here would shadow a
// group parameter of the same name.
constexpr ParamSpec kRcCircular[] = {
    {"diameter", K::kNumber, "L", true, "", "outer diameter"},
    {"bars", K::kCount, "", true, "", "number of longitudinal bars, evenly on a circle"},
    {"bar_diameter", K::kNumber, "L", true, "", "diameter of a bar"},
    {"bar_area", K::kNumber, "L2", false, "", "area of a bar; default pi d^2 / 4"},
    {"cover", K::kNumber, "L", true, "", "cover, to the bar centre or to the transverse steel"},
    {"cover_to", K::kChoice, "", false, "bar|transverse",
     "bar: cover to the centre of the bars; transverse: clear cover to the outside of the spiral "
     "or ties; default bar"},
};

constexpr ParamSpec kHollowCircular[] = {
    {"diameter", K::kNumber, "L", true, "", "outer diameter"},
    {"inner_diameter", K::kNumber, "L", true, "", "diameter of the void"},
    {"bars", K::kCount, "", true, "", "number of longitudinal bars, evenly on a circle"},
    {"bar_diameter", K::kNumber, "L", true, "", "diameter of a bar"},
    {"bar_area", K::kNumber, "L2", false, "", "area of a bar; default pi d^2 / 4"},
    {"cover", K::kNumber, "L", true, "", "cover, to the bar centre or to the transverse steel"},
    {"cover_to", K::kChoice, "", false, "bar|transverse", "as for rc_circular; default bar"},
};

constexpr ParamSpec kRcRectangular[] = {
    {"width", K::kNumber, "L", true, "", "width b, along z"},
    {"depth", K::kNumber, "L", true, "", "depth h, along y (bending about z)"},
    {"bars_per_face", K::kCount, "", true, "",
     "bars on each face of width b (the faces across y), corners included; at least 2"},
    {"bars_per_side", K::kCount, "", false, "",
     "bars on each face of depth h, corners included; default bars_per_face"},
    {"bar_diameter", K::kNumber, "L", true, "", "diameter of a bar"},
    {"bar_area", K::kNumber, "L2", false, "", "area of a bar; default pi d^2 / 4"},
    {"cover", K::kNumber, "L", true, "", "cover, to the bar centre or to the ties"},
    {"cover_to", K::kChoice, "", false, "bar|transverse", "as for rc_circular; default bar"},
};

constexpr ParamSpec kPrestressedSquare[] = {
    {"width", K::kNumber, "L", true, "", "side of the square"},
    {"strands", K::kCount, "", true, "", "number of strands"},
    {"strand_area", K::kNumber, "L2", true, "", "area of a strand"},
    {"cover", K::kNumber, "L", true, "", "cover to the centre of the strands"},
    {"strand_pattern", K::kChoice, "", false, "square|circle",
     "strands evenly around a square (corners first) or on a circle; default square"},
    {"void_diameter", K::kNumber, "L", false, "", "diameter of a round central void; default 0"},
};

constexpr ParamSpec kSteelPipe[] = {
    {"diameter", K::kNumber, "L", true, "", "outer diameter D"},
    {"thickness", K::kNumber, "L", true, "", "wall thickness t (the design thickness)"},
    {"shear_length", K::kNumber, "L", false, "",
     "distance Lv from the largest to zero shear (AISC G5); default 0: not used"},
};

constexpr ParamSpec kSteelH[] = {
    {"depth", K::kNumber, "L", true, "", "overall depth d"},
    {"width", K::kNumber, "L", true, "", "flange width bf"},
    {"flange", K::kNumber, "L", true, "", "flange thickness tf"},
    {"web", K::kNumber, "L", true, "", "web thickness tw"},
    {"strong_axis", K::kChoice, "", false, "z|y",
     "z: the web along y, strong-axis bending about z; y: turned a quarter; default z"},
};

constexpr ParamSpec kFilledPipe[] = {
    {"diameter", K::kNumber, "L", true, "", "outer diameter D"},
    {"thickness", K::kNumber, "L", true, "", "wall thickness t"},
    {"shear_length", K::kNumber, "L", false, "", "as for steel_pipe"},
};

// The general section carries its own fyt and strips because its catalogue takes no groups.
constexpr ParamSpec kGeneral[] = {
    {"code", K::kChoice, "", false, "aci|aisc|none",
     "design rules: aci (ACI 318-19), aisc (AISC 360-16 H1 with the plastic section), none; "
     "default aci with concrete, aisc without"},
    {"transverse", K::kChoice, "", false, "spiral|ties|none", "for ACI's phi; default ties"},
    {"diameter", K::kNumber, "L", false, "",
     "width the soil sees (the deck's diameter); default the larger extent"},
    {"shear_width", K::kNumber, "L", false, "", "ACI bw for shear along y; no Vn without it"},
    {"shear_depth", K::kNumber, "L", false, "", "ACI d for shear along y"},
    {"shear_width_z", K::kNumber, "L", false, "", "ACI bw for shear along z; default shear_width"},
    {"shear_depth_z", K::kNumber, "L", false, "", "ACI d for shear along z; default shear_depth"},
    {"shear_area", K::kNumber, "L2", false, "",
     "AISC: area Aw carrying shear, Vn = 0.6 Fy Aw (G2.1 with Cv1 = 1)"},
    {"stirrup_area", K::kNumber, "L2", false, "",
     "ACI Av: area of shear reinforcement per spacing"},
    {"stirrup_spacing", K::kNumber, "L", false, "", "ACI s of Av"},
    {"fyt", K::kNumber, "F/L2", false, "", "yield strength of Av"},
    {"strips", K::kCount, "", false, "", "slices across the bending direction; default 200"},
};

// Material catalogues use "strain_limit" rather than the prefixed names of the shape groups, since
// each material catalogue stands alone.
constexpr ParamSpec kConcreteMaterial[] = {
    {"fc", K::kNumber, "F/L2", true, "", "f'c"},
    {"Ec", K::kNumber, "F/L2", false, "", "default from f'c as for the shapes"},
    {"fr", K::kNumber, "F/L2", false, "", "default from f'c as for the shapes"},
    {"lambda", K::kNumber, "", false, "", "default 1"},
    {"peak_stress_ratio", K::kNumber, "", false, "", "f''c / f'c of Hognestad; default 1"},
    {"strain_limit", K::kNumber, "", false, "",
     "failure strain; default 0.003, Mander: the ultimate strain given or computed"},
    {"tension_stiffening", K::kFlag, "", false, "", "default 0"},
    {"model", K::kChoice, "", false, "hognestad|mander", "default hognestad"},
    {"confining_pressure", K::kNumber, "F/L2", false, "",
     "Mander: effective lateral confining pressure f'l = ke rho fyh"},
    {"confined_strain_limit", K::kNumber, "", false, "",
     "Mander: ultimate strain ecu; default 0.004 + 1.4 (2 f'l) 0.09 / f'cc (Priestley with ke = "
     "1)"},
};

constexpr ParamSpec kSteelMaterial[] = {
    {"fy", K::kNumber, "F/L2", true, "", "yield strength"},
    {"E", K::kNumber, "F/L2", false, "", "default 29,000,000 psi, 200,000 MPa"},
    {"hardening_ratio", K::kNumber, "", false, "", "default 0"},
    {"hardening_strain", K::kNumber, "", false, "", "default fy / E"},
    {"fu", K::kNumber, "F/L2", false, "", "default 1.5 fy"},
    {"strain_limit", K::kNumber, "", false, "", "default 0.05"},
};

constexpr ParamSpec kStrandMaterial[] = {
    {"fpe", K::kNumber, "F/L2", false, "",
     "effective prestress; default 0 (unbonded to prestress)"},
    {"fpu", K::kNumber, "F/L2", false, "", "default 270,000 psi, 1860 MPa"},
    {"Ep", K::kNumber, "F/L2", false, "", "default 28,500,000 psi, 196,500 MPa"},
    {"strand_q", K::kNumber, "", false, "", "default 0.031"},
    {"strand_b", K::kNumber, "", false, "", "default 112.4"},
    {"strand_r", K::kNumber, "", false, "", "default 7.36"},
    {"strain_limit", K::kNumber, "", false, "", "default 0.035"},
};

// Groups are single-bit flags, so a catalogue's mask is their bitwise OR; a bit that is not one of
// kGroupOrder's entries adds nothing.
constexpr unsigned kRcGroups = kConcreteGroup | kRebarGroup | kTransverseGroup | kAnalysisGroup;

// This order is the order ShapeCatalogues hands out.
constexpr std::array<Catalogue, 7> kShapes = {{
    {"rc_circular", "reinforced-concrete circle: bars on a circle, spiral or ties", kRcCircular,
     kRcGroups},
    {"rc_rectangular", "reinforced-concrete rectangle: bars along each face, ties", kRcRectangular,
     kRcGroups},
    {"steel_pipe", "steel pipe", kSteelPipe, kSteelGroup | kAnalysisGroup},
    {"steel_h", "steel H section, strong and weak axis", kSteelH, kSteelGroup | kAnalysisGroup},
    {"filled_pipe", "concrete-filled steel pipe", kFilledPipe,
     kSteelGroup | kConcreteGroup | kAnalysisGroup},
    {"hollow_circular", "hollow reinforced-concrete circle", kHollowCircular, kRcGroups},
    {"prestressed_square", "prestressed concrete square: strands with their effective prestress",
     kPrestressedSquare, kConcreteGroup | kStrandGroup | kTransverseGroup | kAnalysisGroup},
}};

// A zero mask: lookup, listing and required checks see only kGeneral.
constexpr Catalogue kGeneralCatalogue = {
    "general", "patches, layers and single bars of named materials", kGeneral, 0};
// Searched by kind name in MaterialCatalogue; each has no groups.
constexpr Catalogue kMaterialCatalogues[] = {
    {"concrete", "concrete", kConcreteMaterial, 0},
    {"steel", "reinforcing or structural steel", kSteelMaterial, 0},
    {"strand", "prestressing strand", kStrandMaterial, 0},
};

// Linear search returning the first spec with that name, or nullptr when none matches or the span
// is empty.
const ParamSpec* FindIn(std::span<const ParamSpec> specs, std::string_view name) {
  for (const ParamSpec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

// Defines the search order for FindParam, Names and the required check, so the first group here
// wins when two groups share a name.
constexpr std::array<ParamGroup, 6> kGroupOrder = {kConcreteGroup, kRebarGroup, kTransverseGroup,
                                                   kStrandGroup,   kSteelGroup, kAnalysisGroup};

// Builds the comma-separated list used in the unknown-parameter error: own names first, then each
// included group in kGroupOrder. For steel_pipe it starts "diameter, thickness, shear_length, fy,
// E, ..." and ends with "strips".
std::string Names(const Catalogue& c) {
  std::string out;
  auto add = [&](std::span<const ParamSpec> specs) {
    // The separator is left out only before the very first name, so an empty own list still gives
    // no leading comma.
    for (const ParamSpec& s : specs) out += (out.empty() ? "" : ", ") + std::string(s.name);
  };
  add(c.own);
  for (ParamGroup g : kGroupOrder)
    if (c.groups & g) add(GroupParams(g));
  return out;
}

}  // namespace

// Returns a pointer into the static kShapes table, valid for the program's life, or nullptr for an
// unknown name.
const Catalogue* ShapeCatalogue(std::string_view name) {
  for (const Catalogue& c : kShapes)
    if (c.name == name) return &c;
  return nullptr;
}

// A view of the static table; no copy is made.
std::span<const Catalogue> ShapeCatalogues() {
  return kShapes;
}

const Catalogue& GeneralCatalogue() {
  return kGeneralCatalogue;
}

// Same as ShapeCatalogue, over the three material catalogues.
const Catalogue* MaterialCatalogue(std::string_view kind) {
  for (const Catalogue& c : kMaterialCatalogues)
    if (c.name == kind) return &c;
  return nullptr;
}

// Maps exactly one group flag to its table; a combined mask or any other value falls through to an
// empty span, which then contributes no names and no matches.
std::span<const ParamSpec> GroupParams(ParamGroup group) {
  switch (group) {
    case kConcreteGroup:
      return kConcrete;
    case kRebarGroup:
      return kRebar;
    case kTransverseGroup:
      return kTransverse;
    case kStrandGroup:
      return kStrand;
    case kSteelGroup:
      return kSteel;
    case kAnalysisGroup:
      return kAnalysis;
  }
  return {};
}

// The own list is searched first, so an own spec shadows a group spec of the same name, then the
// groups in kGroupOrder.
const ParamSpec* FindParam(const Catalogue& c, std::string_view name) {
  if (const ParamSpec* s = FindIn(c.own, name)) return s;
  for (ParamGroup g : kGroupOrder)
    if (c.groups & g)
      if (const ParamSpec* s = FindIn(GroupParams(g), name)) return s;
  return nullptr;
}

// Stops at the first problem and writes one message prefixed by `where`. Unknown names and bad
// values are reported before any missing required parameter, in the iteration order of `given`. On
// success `error` is left unchanged.
bool CheckParams(const Catalogue& c, const Params& given, std::string_view where,
                 std::string& error) {
  // Built once so every message can start with it by string concatenation.
  const std::string at(where);
  for (const auto& [name, value] : given) {
    const ParamSpec* s = FindParam(c, name);
    if (s == nullptr) {
      // The message lists every accepted name so the user can spot a misspelling.
      error = at + ": no parameter '" + name + "'; the parameters are: " + Names(c);
      return false;
    }
    // Read before the kind is known; it is only used in the number, count and flag branches, where
    // the value is not text.
    const double v = value.number;
    // Text must go with kChoice and a number with every other kind; for example, "transverse"
    // given as 2, or "fc" given as a word, fails here.
    if (value.is_text != (s->kind == ParamKind::kChoice)) {
      error = at + ": " + name +
              (value.is_text ? " must be a number" : " must be one of " + std::string(s->choices));
      return false;
    }
    switch (s->kind) {
      case ParamKind::kNumber:
        // Rejects NaN, infinities and magnitudes above kLargestValue, so later products of a few
        // checked values stay finite.
        if (!std::isfinite(v) || std::fabs(v) > kLargestValue) {
          error = at + ": " + name + " must be a number of magnitude at most 1e30";
          return false;
        }
        break;
      case ParamKind::kCount:
        // Written as a negation so that NaN also fails. A count must be a whole number from 1 to
        // 1e6: 3 passes, while 2.5, 0 and 2e6 fail.
        if (!(v >= 1.0 && v <= 1.0e6 && v == std::floor(v))) {
          error = at + ": " + name + " must be a whole number of at least 1";
          return false;
        }
        break;
      case ParamKind::kFlag:
        // Only exact 0 or 1 is accepted; 0.5 or 2 fails.
        if (v != 0.0 && v != 1.0) {
          error = at + ": " + name + " must be 0 or 1 (false or true)";
          return false;
        }
        break;
      case ParamKind::kChoice: {
        bool found = false;
        // Splits the choices on '|' and compares each segment with the text exactly, with no case
        // folding. For "spiral|ties|none" it tests "spiral", then "ties", then "none".
        std::string_view rest = s->choices;
        while (!rest.empty()) {
          const std::size_t bar = rest.find('|');
          if (rest.substr(0, bar) == value.text) found = true;
          // When no '|' is left, the last segment has just been compared and the loop ends on an
          // empty view.
          rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
        if (!found) {
          error =
              at + ": " + name + " is '" + value.text + "'; allowed: " + std::string(s->choices);
          return false;
        }
        break;
      }
    }
  }
  // Runs after every given value has passed its checks, so a bad value is reported before a
  // missing one.
  auto required = [&](std::span<const ParamSpec> specs) {
    for (const ParamSpec& s : specs) {
      // Presence alone satisfies the requirement; its value was already checked above.
      if (s.required && !given.contains(s.name)) {
        error = at + ": " + std::string(s.name) + " is missing (" + std::string(s.meaning) + ")";
        return false;
      }
    }
    return true;
  };
  // Own required specs are checked before those of the groups, in kGroupOrder.
  if (!required(c.own)) return false;
  for (ParamGroup g : kGroupOrder)
    if ((c.groups & g) && !required(GroupParams(g))) return false;
  return true;
}

// Reports presence only, whatever the value.
bool Has(const Params& p, std::string_view name) {
  return p.find(name) != p.end();
}

// Returns the stored number, or `fallback` when the name is absent.
double Number(const Params& p, std::string_view name, double fallback) {
  const auto it = p.find(name);
  return it == p.end() ? fallback : it->second.number;
}

// Returns a copy of the stored text, or `fallback` as a new string when the name is absent.
std::string Text(const Params& p, std::string_view name, std::string_view fallback) {
  const auto it = p.find(name);
  return it == p.end() ? std::string(fallback) : it->second.text;
}

}  // namespace zanto::sections
