#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

// The parameters of the standard section shapes and of the materials of a
// general section: one catalogue per shape or material kind, with each
// parameter's name, kind, unit, whether it must be given, and its meaning.
// Front ends (the JSON reader, the command-line flags) fill a Params map
// from what the user wrote; CheckParams holds it against the catalogue, and
// the shape builders read it.
namespace zanto::sections {

enum class ParamKind {
  kNumber,  // a real
  kCount,   // a whole number of at least 1
  kChoice,  // one word of `choices` ("spiral|ties|none")
  kFlag,    // 0 or 1 (true or false)
};

struct ParamSpec {
  std::string_view name;
  ParamKind kind;
  std::string_view unit;  // "L", "L2", "F/L2", "" for none
  bool required;
  std::string_view choices;
  std::string_view meaning;  // with the default when there is one
};

struct ParamValue {
  double number = 0.0;
  std::string text;      // kChoice only
  bool is_text = false;  // given as a word (a choice), not as a number
};

using Params = std::map<std::string, ParamValue, std::less<>>;

// The groups of parameters a shape shares with others.
enum ParamGroup : unsigned {
  kConcreteGroup = 1u << 0,    // f'c and the concrete's law
  kRebarGroup = 1u << 1,       // fy and the law of longitudinal bars
  kTransverseGroup = 1u << 2,  // spiral or ties: phi, confinement, shear
  kStrandGroup = 1u << 3,      // prestressing strand
  kSteelGroup = 1u << 4,       // structural steel (E, fy, hardening)
  kAnalysisGroup = 1u << 5,    // fibres of the analysis
};

struct Catalogue {
  std::string_view name;     // "rc_circular"
  std::string_view summary;  // one line
  std::span<const ParamSpec> own;
  unsigned groups = 0;
};

// The catalogue of a shape by its name, or nullptr.
const Catalogue* ShapeCatalogue(std::string_view name);
// Every shape's catalogue, in the order of the documentation.
std::span<const Catalogue> ShapeCatalogues();
// The catalogue of a general section's top level and of its materials.
const Catalogue& GeneralCatalogue();
const Catalogue* MaterialCatalogue(std::string_view kind);  // concrete, steel, strand
// The parameters of one group.
std::span<const ParamSpec> GroupParams(ParamGroup group);

// The parameter entry of `name` in catalogue `c` (its own and its groups'), or nullptr.
const ParamSpec* FindParam(const Catalogue& c, std::string_view name);

// True when `given` names only parameters of `c`, of their kinds, and holds
// every required one; otherwise false with a message naming `where` and
// the parameter.
[[nodiscard]] bool CheckParams(const Catalogue& c, const Params& given, std::string_view where,
                               std::string& error);

// Typed reads of a checked map.
bool Has(const Params& p, std::string_view name);
double Number(const Params& p, std::string_view name, double fallback = 0.0);
std::string Text(const Params& p, std::string_view name, std::string_view fallback);

}  // namespace zanto::sections
