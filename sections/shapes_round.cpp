// Round concrete sections: the reinforced-concrete circle and the hollow
// circle, bars evenly on a circle with the first on +y.
#include <cmath>
#include <numbers>

#include "sections/shape_parts.h"
#include "sections/shapes_builders.h"

namespace zanto::sections {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRoundShearDepth = 0.8;  // ACI 22.5.2.2: d = 0.8 D

struct RoundBars {
  int count = 0;
  double diameter = 0.0;
  double area = 0.0;
  double radius = 0.0;      // of the circle through the bar centres
  double transverse = 0.0;  // radius of the centre line of the spiral or ties
};

bool BarsFrom(const Params& p, std::string_view where, double outer_radius,
              const parts::TransverseSteel& t, SectionDefinition& s, RoundBars& b,
              std::string& error) {
  // A fractional count is truncated.
  b.count = static_cast<int>(Number(p, "bars"));
  double cover = 0.0;
  if (!parts::Positive(p, "bar_diameter", where, b.diameter, error)) return false;
  if (!parts::Optional(p, "bar_area", where, parts::BarArea(b.diameter), 0.0, b.area, error))
    return false;
  if (!parts::Optional(p, "cover", where, 0.0, 0.0, cover, error)) return false;
  if (b.area <= 0.0) {
    error = std::string(where) + ": bar_area must be above 0";
    return false;
  }
  const std::string to = Text(p, "cover_to", "bar");
  if (to == "transverse" && t.kind == Transverse::kNone) {
    error = std::string(where) + ": cover_to transverse needs transverse reinforcement";
    return false;
  }
  if (to == "transverse" && !t.detailed) {
    error = std::string(where) + ": cover_to transverse needs transverse_diameter";
    return false;
  }
  // With cover_to bar the cover is taken to the bar centres. Example: r = 300, cover 50, bars 20,
  // spiral 10 gives a bar radius of 250 and a spiral centre line at 265. With cover_to transverse
  // and cover 40, the values are 240 and 255.
  if (to == "bar") {
    b.radius = outer_radius - cover;
    b.transverse = b.radius + b.diameter / 2.0 + t.diameter / 2.0;
  } else {
    b.radius = outer_radius - cover - t.diameter - b.diameter / 2.0;
    b.transverse = outer_radius - cover - t.diameter / 2.0;
  }
  // These checks are, in order: the bars stay clear of the centre, the bars stay inside the outer
  // face, and the transverse steel stays inside the outer face.
  if (b.radius - b.diameter / 2.0 <= 0.0 || b.radius + b.diameter / 2.0 > outer_radius ||
      b.transverse + t.diameter / 2.0 > outer_radius) {
    error = std::string(where) +
            ": the bars and the transverse steel do not fit in the section "
            "with this cover";
    return false;
  }
  // Bars side by side on their circle at least touch-free.
  if (b.count > 1 && 2.0 * b.radius * std::sin(kPi / b.count) <= b.diameter) {
    error = std::string(where) + ": " + std::to_string(b.count) +
            " bars of this diameter overlap on their circle";
    return false;
  }
  // The values are recorded only once every check has passed.
  parts::Record(s, "bars", b.count);
  parts::Record(s, "bar_diameter", b.diameter);
  parts::Record(s, "bar_area", b.area);
  parts::Record(s, "cover", cover);
  parts::RecordText(s, "cover_to", to);
  return true;
}

void RoundShear(SectionDefinition& s, double diameter, double web,
                const parts::TransverseSteel& t) {
  for (AciShearData& d : s.shear) {
    d.given = true;
    d.circular = true;
    d.bw = web;
    // Both axes take 0.8 D as the depth, and the web is as the caller gives it.
    d.d = kRoundShearDepth * diameter;
    if (t.detailed) {
      d.av = 2.0 * parts::BarArea(t.diameter);  // the two legs of a hoop crossing a section
      d.s = t.spacing;
      d.fyt = t.fyt;
    }
  }
}

}  // namespace

bool BuildRound(const Params& p, bool hollow, SectionDefinition& s, std::string& error) {
  const std::string where(hollow ? "hollow_circular" : "rc_circular");
  double diameter = 0.0, inner = 0.0;
  if (!parts::Positive(p, "diameter", where, diameter, error)) return false;
  if (hollow) {
    if (!parts::Positive(p, "inner_diameter", where, inner, error)) return false;
    if (inner >= diameter) {
      error = where + ": inner_diameter must be less than diameter";
      return false;
    }
  }
  const double r = diameter / 2.0;
  Material concrete, steel;
  concrete.name = hollow ? "concrete" : "cover concrete";
  steel.name = "bars";
  if (!parts::ConcreteFrom(p, where, s, concrete, error) ||
      !parts::SteelFrom(p, where, "Es", s, steel, error))
    return false;
  parts::TransverseSteel t;
  if (!parts::TransverseFrom(p, where, Transverse::kSpiral, steel.steel.fy, s, t, error))
    return false;
  RoundBars b;
  if (!BarsFrom(p, where, r, t, s, b, error)) return false;
  // The inner face of the bars must lie outside the void.
  if (hollow && b.radius - b.diameter / 2.0 <= inner / 2.0) {
    error = where + ": the bars do not fit in the wall outside the void";
    return false;
  }
  // Mander's curve presumes a solid core pressed from all round; the wall of
  // a hollow section is not confined on its inner face.
  if (hollow && t.confined && Has(p, "confined")) {
    error = where + ": a hollow section's core is not confined; give confined 0";
    return false;
  }
  // Confinement given by default is dropped quietly for a hollow section; only an explicit
  // confined value was refused above.
  if (hollow) t.confined = false;
  parts::Record(s, "confined", t.confined ? 1.0 : 0.0);

  s.materials = {concrete, steel};
  int host = 0;
  if (t.confined) {
    Material core;
    // The core diameter is measured to the centre line of the spiral, and ast is the area of all
    // the bars.
    if (!parts::RoundCore(concrete, t, 2.0 * b.transverse, b.count * b.area, core, error)) {
      error = where + ": " + error;
      return false;
    }
    s.materials.push_back(core);
    host = 2;
    // The full circle is added as cover, then the core circle is taken out of material 0 and added
    // back as core material 2.
    s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, r, 1.0, 0});
    s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, b.transverse, -1.0, 0});
    s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, b.transverse, 1.0, 2});
  } else {
    s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, r, 1.0, 0});
    if (hollow) s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, inner / 2.0, -1.0, 0});
  }
  parts::BarsOnCircle(s, {0, 0}, b.radius, b.count, b.area, 1, host);
  // A hollow section's web is the wall width taken across the diameter, D - inner.
  RoundShear(s, diameter, hollow ? diameter - inner : diameter, t);

  parts::Record(s, "diameter", diameter);
  if (hollow) parts::Record(s, "inner_diameter", inner);
  s.code = DesignCode::kAci318;
  s.axisymmetric = true;
  s.deck = {0, diameter, hollow ? inner : 0.0, 0.0, 0.0, 0.0, 0.0};
  s.shear_modulus = parts::ConcreteShearModulus(concrete.concrete.ec);
  // The polar moment of the annulus; inner is 0 for a solid circle, which gives pi D^4 / 32.
  s.torsional_rigidity =
      s.shear_modulus * kPi * (std::pow(diameter, 4) - std::pow(inner, 4)) / 32.0;
  return true;
}

}  // namespace zanto::sections
