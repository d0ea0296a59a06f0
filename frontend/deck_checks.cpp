#include "frontend/deck_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <span>
#include <utility>

#include "engine/model/field_reader.h"
#include "frontend/deck_fields.h"

namespace zanto::frontend {

namespace {

// The engine replaces a moment of inertia below this (a single-precision
// literal) by that of a solid circle, 0.0491 D^4.
constexpr double kSmallestInertia = static_cast<double>(1.0e-10f);
constexpr double kSolidCircleFactor = static_cast<double>(0.0491f);
// An axial or torsional rigidity at or below this makes the generated
// curves treat the pile as rigid.
constexpr double kSmallestRigidity = 1.0e-6;
// The engine's pile-length check lets a tip pass that lies on the deepest
// layer bottom within rounding.
constexpr double kTipRounding = 1.0e-9;
// Load steps of one analysis beyond which zanto check warns of a long run.
constexpr double kManySteps = 1.0e5;

constexpr int kArea = 10;
constexpr int kIz = 11;
constexpr int kIy = 12;
constexpr int kGJ = 14;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool EndsValue(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

// A computed value in a message: four significant digits.
std::string Short(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string Place(int i, std::string_view what, int k) {
  return std::string(what) + " " + std::to_string(i) + ", record " + std::to_string(k);
}

class Checker {
 public:
  explicit Checker(const Deck& deck) : deck_(deck) {}

  std::vector<DeckWarning> Run() {
    for (const DeckField& f : deck_.fields) {
      if (f.kind != FieldKind::kInteger && f.kind != FieldKind::kReal) continue;
      ThousandsSeparator(f);
      if (f.kind == FieldKind::kInteger) CodeRange(f);
      if (f.kind == FieldKind::kReal) LoadSteps(f);
    }
    if (deck_.Read()) {
      SectionProperties();
      PileLengths();
      LoadsOfCases();
      PlanarEmbedment();
    }
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const DeckWarning& a, const DeckWarning& b) { return a.line < b.line; });
    return std::move(warnings_);
  }

 private:
  void Warn(int line, std::string text) { warnings_.push_back({line, std::move(text)}); }

  // The line of a field, or of the record's first field when the field is
  // not there (0 when neither is).
  int LineOf(std::string_view section, const std::string& place, std::string_view field) const {
    if (const DeckField* f = deck_.Find(section, place, field)) return f->line;
    for (const DeckField& f : deck_.fields)
      if (f.section == section && f.place == place) return f.line;
    return 0;
  }

  // "2,000.0": the comma ends the value, so the reader takes 2 and then
  // 000.0 as the next value (or skips it as the end of the record).
  void ThousandsSeparator(const DeckField& f) {
    if (!seen_.insert({f.line, f.column}).second) return;  // a repeat count's copies
    const std::string_view line = deck_.Line(f.line);
    const std::size_t start = static_cast<std::size_t>(f.column - 1);
    if (line.substr(start, f.text.size()) != f.text) return;  // written as r*v
    const std::size_t comma = start + f.text.size();
    if (comma + 4 > line.size() || line[comma] != ',') return;
    for (std::size_t k = comma + 1; k <= comma + 3; ++k)
      if (!IsDigit(line[k])) return;
    if (comma + 4 < line.size() && IsDigit(line[comma + 4])) return;
    std::size_t end = comma + 4;
    while (end < line.size() && !EndsValue(line[end])) ++end;
    const std::string_view written = line.substr(start, end - start);
    std::string meant(written);
    // "0,125" is a decimal comma; "2,000.0" a thousands separator.
    const bool decimal = f.text == "0" || f.text == "-0" || f.text == "+0";
    if (decimal) {
      meant[f.text.size()] = '.';
    } else {
      meant.erase(f.text.size(), 1);
    }
    Warn(f.line, Quoted(written) + " is read as two values, because a comma separates values: " +
                     Quoted(f.field) + " is " + f.text + " and the digits after the comma go to " +
                     "the next value; write " + meant);
  }

  void CodeRange(const DeckField& f) {
    const CodeField* code = DescribeField(f.section, f.field).code;
    if (code == nullptr) return;
    int v = 0;
    if (ParseInteger(f.text, v) != ParseResult::kOk) return;
    if (v >= code->lo && v <= code->hi) return;
    std::string range = std::to_string(code->lo);
    range += code->hi == code->lo + 1 ? " or " : " to ";
    range += std::to_string(code->hi);
    Warn(f.line, Quoted(f.field) + " is " + f.text + ", outside its documented values " + range +
                     ": " + std::string(code->otherwise));
  }

  // Zero moments of inertia make the engine take a solid circle; a zero
  // area or torsional rigidity makes the generated curves take the pile as
  // rigid.
  void SectionProperties() {
    const ModelStore& m = *deck_.store;
    const bool three_d = m.header.analysis_type == 3;
    for (int i = 1; i <= m.cross_sections.count; ++i) {
      const CrossSection& cs = m.cross_sections[i];
      SectionSet(i, "top", cs.top, Place(i, "cross section", 4), three_d);
      if (cs.tapered >= 1)
        SectionSet(i, "bottom", cs.bottom, Place(i, "cross section", 6), three_d);
    }
  }

  void SectionSet(int i, std::string_view end, const SectionValues& v, const std::string& place,
                  bool three_d) {
    const std::string head = "cross section " + std::to_string(i) + ": ";
    const auto name = [&](int k) { return std::string(end) + " value " + std::to_string(k); };
    const double d = v[1];
    for (int k : {kIz, kIy}) {
      if (k == kIy && !three_d) continue;
      if (v[k] >= kSmallestInertia) continue;
      const std::string what = k == kIz ? (three_d ? "Iz" : "I") : "Iy";
      Warn(LineOf("CROSS SECTIONS", place, name(k)),
           head + what + " (" + name(k) + ") is " + RealForMessage(v[k]) +
               ", so the engine takes a solid circular section of diameter " + RealForMessage(d) +
               ": " + what + " = 0.0491 D^4 = " + Short(kSolidCircleFactor * std::pow(d, 4)) + " " +
               UnitText(Unit::kInertia, deck_.store->header.units_system) +
               " (a pipe's is much smaller)");
    }
    if (!(v[kArea] > kSmallestRigidity)) {
      Warn(LineOf("CROSS SECTIONS", place, name(kArea)),
           head + "the area (" + name(kArea) + ") is " + RealForMessage(v[kArea]) +
               ": a generated load-settlement curve takes the pile as axially rigid, with no tip "
               "area in compression");
    }
    if (three_d && !(v[kGJ] > kSmallestRigidity)) {
      Warn(LineOf("CROSS SECTIONS", place, name(kGJ)),
           head + "GJ (" + name(kGJ) + ") is " + RealForMessage(v[kGJ]) +
               ": a generated torque-rotation curve takes the pile as torsionally rigid");
    }
  }

  // A legal increment factor of 1E-09 means 10^9 load steps, weeks of
  // computing that nobody expects; the minimum factor bounds the steps the
  // halving of a failed step may take.
  void LoadSteps(const DeckField& f) {
    const bool increment = f.field == "load increment factor";
    if (!increment && f.field != "minimum increment factor") return;
    double v = 0.0;
    if (ParseReal(f.text, v) != ParseResult::kOk || !(v > 0.0)) return;
    const double steps = std::ceil(1.0 / v);
    if (!(steps > kManySteps)) return;
    Warn(f.line, "\"" + f.field + "\" is " + RealForMessage(v) + (increment ? ": " : ": up to ") +
                     RealForMessage(steps) + " load steps per analysis" +
                     (increment ? "" : " when its steps are halved") + ", more than " +
                     RealForMessage(kManySteps) +
                     ": such a run may take days (a stop request ends it)");
  }

  // The engine stops the run when a pile node lies below the deepest soil
  // layer: with status 3 (13 in two dimensions) from the pile's length check
  // in the analysis, but before that, with status 23, when the input's echo
  // generates a load-settlement or torque-rotation curve for the group and
  // reads the soil's strength down to its tip.
  void PileLengths() {
    const ModelStore& m = *deck_.store;
    if (m.layers.count < 1) return;
    const bool planar = m.header.analysis_type == 2;
    const double bottom = m.layers[m.layers.count].x_bottom;
    const int bottom_line =
        LineOf("SOIL LAYERS", Place(m.layers.count, "layer", 2), "X coordinate of the bottom");
    for (int g = 1; g <= m.groups.count; ++g) {
      const PileGroup& pg = m.groups[g];
      const PileProperty& p = m.properties[pg.property];
      const double tip = pg.x + p.length;
      if (tip <= bottom + kTipRounding * std::fmax(1.0, std::fabs(bottom))) continue;
      const int length_line =
          LineOf("PILE PROPERTIES", Place(pg.property, "property", 2), "length");
      Warn(LineOf("PILE GROUPS", Place(g, "group", 3),
                  planar ? "vertical coordinate" : "head coordinate X"),
           "pile group " + std::to_string(g) + " reaches X = " + RealForMessage(tip) + " (head X " +
               RealForMessage(pg.x) + " + length " + RealForMessage(p.length) +
               " of pile property " + std::to_string(pg.property) + ", line " +
               std::to_string(length_line) + "), below the bottom of the deepest soil layer, X = " +
               RealForMessage(bottom) + " (line " + std::to_string(bottom_line) +
               "): the run stops before any analysis with status " +
               (GeneratesCurves(pg, planar)
                    ? std::string("23 (the soil's strength is read below the deepest layer as"
                                  " the group's generated curves are made)")
                    : std::string(planar ? "13" : "3")));
    }
  }

  // A group whose load-settlement curve (or, in three dimensions, its
  // torque-rotation curve) is generated rather than given.
  static bool GeneratesCurves(const PileGroup& pg, bool planar) {
    return pg.ls_curve <= 0 || (!planar && pg.tr_curve <= 0);
  }

  bool CaseHasLoad(const LoadCase& lc, bool three_d) const {
    if (lc.scale_factor == 0.0) return false;
    for (int j = 1; j <= lc.concentrated.count; ++j) {
      const ConcentratedLoad& p = lc.concentrated[j];
      const double planar[] = {p.fx, p.fy, p.mz};
      const double all[] = {p.fx, p.fy, p.mz, p.fz, p.my, p.mx};
      for (double v : three_d ? std::span<const double>(all) : std::span<const double>(planar))
        if (v != 0.0) return true;
    }
    for (int j = 1; j <= lc.distributed.count; ++j) {
      const DistributedLoad& d = lc.distributed[j];
      if (SetHasLoad(d.set_y) && d.factor_y != 0.0) return true;
      if (three_d && SetHasLoad(d.set_z) && d.factor_z != 0.0) return true;
    }
    return false;
  }

  bool SetHasLoad(int set) const {
    const ModelStore& m = *deck_.store;
    if (set < 1 || set > m.load_sets.count) return false;
    const DistributedLoadSet& s = m.load_sets[set];
    // A set of fewer than two points gives no load along the pile.
    if (s.count < 2) return false;
    for (int k = 1; k <= s.count; ++k)
      if (s[k].load != 0.0) return true;
    return false;
  }

  // An analysis without load runs and reports a cap at rest: most likely a
  // load record was left out or zeroed.
  void LoadsOfCases() {
    const ModelStore& m = *deck_.store;
    const bool three_d = m.header.analysis_type == 3;
    std::vector<bool> loaded(static_cast<std::size_t>(m.cases.count) + 1, false);
    for (int i = 1; i <= m.cases.count; ++i) {
      const LoadCase& lc = m.cases[i];
      loaded[static_cast<std::size_t>(i)] = CaseHasLoad(lc, three_d);
      if (loaded[static_cast<std::size_t>(i)] || lc.controls.not_analysed == 1) continue;
      Warn(LineOf("LOAD CASES", Place(i, "case", 3), "case name"),
           "load case " + std::to_string(i) + " has no load: no concentrated load with a force " +
               "or moment, no distributed load" +
               (lc.scale_factor == 0.0 ? std::string(", or a scale factor of 0") : std::string()));
    }
    for (int i = 1; i <= m.combinations.count; ++i) {
      const LoadCombination& c = m.combinations[i];
      if (c.controls.not_analysed == 1) continue;
      bool any = false;
      for (int j = 1; j <= c.members.count; ++j) {
        const CombinationMember& member = c.members[j];
        any = any || (member.factor != 0.0 && loaded[static_cast<std::size_t>(member.load_case)]);
      }
      if (any) continue;
      Warn(LineOf("LOAD COMBINATIONS", Place(i, "combination", 3), "combination name"),
           "load combination " + std::to_string(i) +
               " has no load: none of its member cases has a load and a factor other than 0");
    }
  }

  // The two-dimensional model has the passive resistance of option 1 only.
  void PlanarEmbedment() {
    const ModelHeader& h = deck_.store->header;
    if (h.analysis_type != 2 || h.cap_embedment < 2) return;
    Warn(LineOf("CONTROL", "control record", "cap embedment option"),
         "\"cap embedment option\" is " + std::to_string(h.cap_embedment) +
             ": the two-dimensional model takes passive resistance in front of the cap only with "
             "option 1, so this cap has none");
  }

  const Deck& deck_;
  std::vector<DeckWarning> warnings_;
  std::set<std::pair<int, int>> seen_;
};

}  // namespace

std::vector<DeckWarning> CheckDeck(const Deck& deck) {
  return Checker(deck).Run();
}

}  // namespace zanto::frontend
