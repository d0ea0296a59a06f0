// Steel sections and the concrete-filled pipe: the steel pipe, the H section
// about its strong and weak axes, and the filled pipe.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sections/shape_parts.h"
#include "sections/shapes_builders.h"

namespace zanto::sections {

namespace {

constexpr double kPi = std::numbers::pi;

// Reads the steel with its modulus from "E", copies fy and E into s.steel, and records
// effective_length, which defaults to 0.
bool SteelCommon(const Params& p, std::string_view where, SectionDefinition& s, Material& steel,
                 std::string& error) {
  steel.name = "steel";
  if (!parts::SteelFrom(p, where, "E", s, steel, error)) return false;
  if (!parts::Optional(p, "effective_length", where, 0.0, 0.0, s.steel.effective_length, error))
    return false;
  s.steel.fy = steel.steel.fy;
  s.steel.e = steel.steel.es;
  parts::Record(s, "effective_length", s.steel.effective_length);
  return true;
}

}  // namespace

bool BuildSteelPipe(const Params& p, bool filled, SectionDefinition& s, std::string& error) {
  const std::string where(filled ? "filled_pipe" : "steel_pipe");
  double d = 0.0, t = 0.0;
  if (!parts::Positive(p, "diameter", where, d, error) ||
      !parts::Positive(p, "thickness", where, t, error))
    return false;
  // This keeps the inner radius above zero, so the subtracted circle below is a real hole.
  if (2.0 * t >= d) {
    error = where + ": thickness must be less than half the diameter";
    return false;
  }
  Material steel;
  if (!SteelCommon(p, where, s, steel, error)) return false;
  if (!parts::Optional(p, "shear_length", where, 0.0, 0.0, s.steel.shear_length, error))
    return false;
  s.materials = {steel};
  // The ring is a full circle of steel less an inner circle of steel.
  s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, d / 2.0, 1.0, 0});
  s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, d / 2.0 - t, -1.0, 0});
  const double inner = d - 2.0 * t;
  // The shear modulus comes from the defaults for the units, not from the steel parameters.
  const double g = Defaults(s.units).steel_shear;
  s.shear_modulus = g;
  s.torsional_rigidity = g * kPi * (std::pow(d, 4) - std::pow(inner, 4)) / 32.0;
  if (filled) {
    Material concrete;
    concrete.name = "concrete";
    if (!parts::ConcreteFrom(p, where, s, concrete, error)) return false;
    s.materials.push_back(concrete);
    // The concrete fills the hole as material 1, and its J from the concrete's shear modulus is
    // added to the steel ring's.
    s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, d / 2.0 - t, 1.0, 1});
    s.steel.concrete_material = 1;
    s.torsional_rigidity +=
        parts::ConcreteShearModulus(concrete.concrete.ec) * kPi * std::pow(inner, 4) / 32.0;
  }
  s.steel.kind = filled ? SteelShapeKind::kFilledPipe : SteelShapeKind::kPipe;
  s.steel.d = d;
  s.steel.t = t;
  s.steel.steel_material = 0;
  parts::Record(s, "diameter", d);
  parts::Record(s, "thickness", t);
  parts::Record(s, "shear_length", s.steel.shear_length);
  s.code = DesignCode::kAisc360;
  s.axisymmetric = true;
  s.deck = {1, d, inner, 0.0, 0.0, 0.0, 0.0};
  return true;
}

bool BuildSteelH(const Params& p, SectionDefinition& s, std::string& error) {
  const std::string where = "steel_h";
  double d = 0.0, bf = 0.0, tf = 0.0, tw = 0.0;
  if (!parts::Positive(p, "depth", where, d, error) ||
      !parts::Positive(p, "width", where, bf, error) ||
      !parts::Positive(p, "flange", where, tf, error) ||
      !parts::Positive(p, "web", where, tw, error))
    return false;
  // 2 x flange must stay below the depth so that the web has a height; the web may equal, but not
  // exceed, the flange width.
  if (2.0 * tf >= d || tw > bf) {
    error = where +
            ": the flanges (2 x flange) must be thinner than the depth and the web no "
            "wider than the flanges";
    return false;
  }
  Material steel;
  if (!SteelCommon(p, where, s, steel, error)) return false;
  const std::string strong = Text(p, "strong_axis", "z");
  s.materials = {steel};
  // Web along y when the strong axis is z; the figures turned otherwise.
  auto place = [&](double cy, double h, double b) {
    // cy is the offset along the web. With strong_axis "z" it lies on y and the rectangle is h
    // along y; with any other value, centre and sides are turned onto z.
    const Point c = strong == "z" ? Point{cy, 0.0} : Point{0.0, cy};
    s.patches.push_back({PatchShape::kPolygon,
                         strong == "z" ? Rectangle(c, h, b) : Rectangle(c, b, h),
                         {},
                         0.0,
                         1.0,
                         0});
  };
  // Example: d = 300, tf = 15 puts the flanges at +-142.5 and leaves a web 270 high between them.
  place(d / 2.0 - tf / 2.0, tf, bf);
  place(-(d / 2.0 - tf / 2.0), tf, bf);
  place(0.0, d - 2.0 * tf, tw);
  s.steel.kind = SteelShapeKind::kH;
  s.steel.d = d;
  s.steel.bf = bf;
  s.steel.tf = tf;
  s.steel.tw = tw;
  s.steel.strong_about_z = strong == "z";
  s.steel.steel_material = 0;
  parts::Record(s, "depth", d);
  parts::Record(s, "width", bf);
  parts::Record(s, "flange", tf);
  parts::Record(s, "web", tw);
  parts::RecordText(s, "strong_axis", strong);
  s.code = DesignCode::kAisc360;
  s.deck = {4, bf, 0.0, bf, d, tf, tw};
  const double g = Defaults(s.units).steel_shear;
  s.shear_modulus = g;
  // Thin-walled open section: J = (2 bf tf^3 + (d - tf) tw^3) / 3.
  s.torsional_rigidity = g * (2.0 * bf * std::pow(tf, 3) + (d - tf) * std::pow(tw, 3)) / 3.0;
  return true;
}

}  // namespace zanto::sections
