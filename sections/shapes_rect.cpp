// Rectangular concrete sections: the reinforced-concrete rectangle with bars
// along its faces, and the prestressed square with its strands.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sections/shape_parts.h"
#include "sections/shapes_builders.h"

namespace zanto::sections {

namespace {

constexpr double kPi = std::numbers::pi;
// BuildPrestressedSquare sets the shear depth to this factor times the width, e.g. 0.8 x 500 =
// 400.
constexpr double kPrestressedShearDepth = 0.8;  // ACI 22.5.6: d need not be less than 0.8 h

// Saint-Venant's torsion constant of a solid rectangle a >= b:
// J = a b^3 [1/3 - 0.21 (b/a)(1 - b^4 / 12 a^4)].
double RectangleTorsion(double a, double b) {
  // The swap makes the argument order irrelevant. For a square q = 1, so J = a^4 (1/3 - 0.21 x
  // 11/12), about 0.1408 a^4.
  if (a < b) std::swap(a, b);
  const double q = b / a;
  return a * b * b * b * (1.0 / 3.0 - 0.21 * q * (1.0 - std::pow(q, 4) / 12.0));
}

// n bars evenly from a to b, both included.
void BarsAlong(SectionDefinition& s, Point a, Point b, int n, double area, int material, int host,
               bool ends) {
  for (int i = 0; i < n; ++i) {
    // With ends false the first and last points are skipped, which leaves n - 2 inner bars; the
    // side rows use this because the face rows already hold the corners. For n = 4, t = 1/3 and
    // 2/3 are kept.
    if (!ends && (i == 0 || i == n - 1)) continue;
    // With one bar, n - 1 would be zero, so the bar goes to the middle of the line instead.
    const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    s.bars.push_back({{a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)}, area, material, host, 0.0});
  }
}

// The figures of a section with an optionally confined rectangular core of
// bc by dc: cover (material 0) around the core (material `core`).
void CoveredRectangle(SectionDefinition& s, double h, double b, bool confined, double dc, double bc,
                      int core) {
  // The fifth field is the sign. The whole rectangle is added in cover material 0; when it is
  // confined, the core is taken out of material 0 (-1.0) and added back as material `core`.
  // Rectangle takes the extent along y first.
  s.patches.push_back({PatchShape::kPolygon, Rectangle({0, 0}, h, b), {}, 0.0, 1.0, 0});
  if (!confined) return;
  s.patches.push_back({PatchShape::kPolygon, Rectangle({0, 0}, dc, bc), {}, 0.0, -1.0, 0});
  s.patches.push_back({PatchShape::kPolygon, Rectangle({0, 0}, dc, bc), {}, 0.0, 1.0, core});
}

}  // namespace

bool BuildRectangular(const Params& p, SectionDefinition& s, std::string& error) {
  const std::string where = "rc_rectangular";
  double b = 0.0, h = 0.0, db = 0.0, area = 0.0, cover = 0.0;
  if (!parts::Positive(p, "width", where, b, error) ||
      !parts::Positive(p, "depth", where, h, error) ||
      !parts::Positive(p, "bar_diameter", where, db, error))
    return false;
  if (!parts::Optional(p, "bar_area", where, parts::BarArea(db), 0.0, area, error) ||
      !parts::Optional(p, "cover", where, 0.0, 0.0, cover, error))
    return false;
  // Counts are truncated to int; bars_per_side falls back to bars_per_face.
  const int nf = static_cast<int>(Number(p, "bars_per_face"));
  const int ns = static_cast<int>(Number(p, "bars_per_side", nf));
  if (nf < 2 || ns < 2 || area <= 0.0) {
    error = where +
            ": bars_per_face and bars_per_side must be at least 2 (the corners), bar_area "
            "above 0";
    return false;
  }
  Material concrete, steel;
  concrete.name = "cover concrete";
  steel.name = "bars";
  if (!parts::ConcreteFrom(p, where, s, concrete, error) ||
      !parts::SteelFrom(p, where, "Es", s, steel, error))
    return false;
  parts::TransverseSteel t;
  if (!parts::TransverseFrom(p, where, Transverse::kTies, steel.steel.fy, s, t, error))
    return false;
  // With cover_to "bar" the cover is the distance from a face to the bar centres. With
  // "transverse" it is measured to the outside of the ties.
  const std::string to = Text(p, "cover_to", "bar");
  if (to == "transverse" && !t.detailed) {
    error = where + ": cover_to transverse needs transverse_diameter";
    return false;
  }
  // Bar centres at `edge` from the faces; tie centre lines at `tie`.
  const double edge = to == "bar" ? cover : cover + t.diameter + db / 2.0;
  const double tie = edge - db / 2.0 - t.diameter / 2.0;
  // These checks are, in order: the bars clear the faces, the tie centre line is inside the
  // section, and the bars on opposite faces stay apart.
  if (edge - db / 2.0 <= 0.0 || tie < 0.0 || 2.0 * edge >= std::min(b, h)) {
    error = where + ": the bars and ties do not fit in the section with this cover";
    return false;
  }
  // Centre-to-centre spacing along each face. Example: b = 400, edge 50, nf = 4 gives sb = 100. A
  // spacing no larger than db means neighbouring bars touch.
  const double sb = (b - 2.0 * edge) / (nf - 1), sh = (h - 2.0 * edge) / (ns - 1);
  if (sb <= db || sh <= db) {
    error = where + ": the bars of a face overlap";
    return false;
  }
  // Defaults to 2 legs. The upper bound is the smaller of bars_per_face and bars_per_side.
  const int legs = static_cast<int>(Number(p, "tie_legs", 2));
  if (legs < 2 || legs > std::min(nf, ns)) {
    error = where + ": tie_legs must be from 2 to the bars of the shorter face";
    return false;
  }
  // The core is measured to the tie centre lines on each side.
  const double bc = b - 2.0 * tie, dc = h - 2.0 * tie;
  // Counts each corner bar once. Example: nf = 4, ns = 3 gives 8 + 2 = 10 bars.
  const int total = 2 * nf + 2 * (ns - 2);
  // Material indices: 0 is the cover concrete and 1 the bars; when confined, the core is pushed as
  // index 2 and the bars are hosted in it.
  s.materials = {concrete, steel};
  int host = 0;
  if (t.confined) {
    Material core;
    if (!parts::RectangularCore(concrete, t, bc, dc, total * area, legs, db, core, error)) {
      error = where + ": " + error;
      return false;
    }
    s.materials.push_back(core);
    host = 2;
  }
  // Index 2 is passed even when unconfined; CoveredRectangle then returns before using it.
  CoveredRectangle(s, h, b, t.confined, dc, bc, 2);
  // The two face rows run along z at y = +-y and hold nf bars each with their corners. The two
  // side rows run along y at z = +-z and hold ns - 2 bars each.
  const double y = h / 2.0 - edge, z = b / 2.0 - edge;
  BarsAlong(s, {y, -z}, {y, z}, nf, area, 1, host, true);
  BarsAlong(s, {-y, -z}, {-y, z}, nf, area, 1, host, true);
  BarsAlong(s, {-y, -z}, {y, -z}, ns, area, 1, host, false);
  BarsAlong(s, {-y, z}, {y, z}, ns, area, 1, host, false);

  // Shear along y: web b, depth to the extreme layer; along z the same turned.
  for (Axis a : kAxes) {
    // For the z axis the web is b and the depth h - edge; for the other axis, h and b - edge.
    AciShearData& d = s.shear[static_cast<int>(a)];
    d.given = true;
    d.bw = a == Axis::kZ ? b : h;
    d.d = (a == Axis::kZ ? h : b) - edge;
    if (t.detailed) {
      // Each tie leg counts as one bar of transverse_diameter.
      d.av = legs * parts::BarArea(t.diameter);
      d.s = t.spacing;
      d.fyt = t.fyt;
    }
  }
  parts::Record(s, "width", b);
  parts::Record(s, "depth", h);
  parts::Record(s, "bars_per_face", nf);
  parts::Record(s, "bars_per_side", ns);
  parts::Record(s, "bar_diameter", db);
  parts::Record(s, "bar_area", area);
  parts::Record(s, "cover", cover);
  parts::RecordText(s, "cover_to", to);
  parts::Record(s, "tie_legs", legs);
  s.code = DesignCode::kAci318;
  s.deck = {0, b, 0.0, b, h, 0.0, 0.0};
  s.shear_modulus = parts::ConcreteShearModulus(concrete.concrete.ec);
  // The order of the sides does not matter, because RectangleTorsion swaps them.
  s.torsional_rigidity = s.shear_modulus * RectangleTorsion(h, b);
  return true;
}

bool BuildPrestressedSquare(const Params& p, SectionDefinition& s, std::string& error) {
  const std::string where = "prestressed_square";
  double w = 0.0, ap = 0.0, cover = 0.0, hole = 0.0;
  if (!parts::Positive(p, "width", where, w, error) ||
      !parts::Positive(p, "strand_area", where, ap, error) ||
      !parts::Positive(p, "cover", where, cover, error) ||
      !parts::Optional(p, "void_diameter", where, 0.0, 0.0, hole, error))
    return false;
  // A fractional count is truncated. Only the square pattern needs a multiple of 4.
  const int n = static_cast<int>(Number(p, "strands"));
  const std::string pattern = Text(p, "strand_pattern", "square");
  if (pattern == "square" && n % 4 != 0) {
    error = where + ": a square pattern needs a multiple of 4 strands (or strand_pattern circle)";
    return false;
  }
  Material concrete, strand;
  concrete.name = "cover concrete";
  strand.name = "strands";
  if (!parts::ConcreteFrom(p, where, s, concrete, error) ||
      !parts::StrandFrom(p, where, s, strand, error))
    return false;
  parts::TransverseSteel t;
  // transverse_diameter without fyt is refused. Otherwise Number's fallback of 1.0 goes to
  // TransverseFrom as the fy argument.
  if (!Has(p, "fyt") && Has(p, "transverse_diameter")) {
    error = where + ": give fyt, the yield strength of the spiral or ties";
    return false;
  }
  if (!parts::TransverseFrom(p, where, Transverse::kSpiral, Number(p, "fyt", 1.0), s, t, error))
    return false;
  // Example: ap = 100 gives ds = sqrt(400 / pi), about 11.28.
  const double ds = std::sqrt(4.0 * ap / kPi);  // a round strand of the same area
  // The distance from the centre to the strand centre lines, which are half a side for the square
  // pattern and the radius for the circle.
  const double half = w / 2.0 - cover;
  // The strands must clear the void, and the transverse steel must fit between the strands and the
  // faces.
  if (half - ds / 2.0 <= hole / 2.0 || cover - ds / 2.0 - t.diameter < 0.0) {
    error = where +
            ": the strands and the transverse steel do not fit between the faces and the "
            "void with this cover";
    return false;
  }
  if (hole > 0.0 && t.confined && Has(p, "confined")) {
    error = where + ": a section with a void is not confined; give confined 0";
    return false;
  }
  if (hole > 0.0) t.confined = false;
  parts::Record(s, "confined", t.confined ? 1.0 : 0.0);

  s.materials = {concrete, strand};
  int host = 0;
  // Example: half 200, ds 11.28, spiral 10 gives a centre line at 200 + 5.64 + 5 = 210.64.
  const double tie = half + ds / 2.0 + t.diameter / 2.0;  // centre line of the transverse steel
  if (t.confined) {
    Material core;
    // The circle pattern confines a round core of diameter 2 x tie. The square pattern confines a
    // square core of that side, with two legs and ds as the bar diameter.
    const bool ok =
        pattern == "circle"
            ? parts::RoundCore(concrete, t, 2.0 * tie, n * ap, core, error)
            : parts::RectangularCore(concrete, t, 2.0 * tie, 2.0 * tie, n * ap, 2, ds, core, error);
    if (!ok) {
      error = where + ": " + error;
      return false;
    }
    s.materials.push_back(core);
    host = 2;
    // The whole square is added in cover material; the core figure is then taken out of material 0
    // and added back as the core material 2.
    s.patches.push_back({PatchShape::kPolygon, Rectangle({0, 0}, w, w), {}, 0.0, 1.0, 0});
    if (pattern == "circle") {
      s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, tie, -1.0, 0});
      s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, tie, 1.0, 2});
    } else {
      s.patches.push_back(
          {PatchShape::kPolygon, Rectangle({0, 0}, 2 * tie, 2 * tie), {}, 0.0, -1.0, 0});
      s.patches.push_back(
          {PatchShape::kPolygon, Rectangle({0, 0}, 2 * tie, 2 * tie), {}, 0.0, 1.0, 2});
    }
  } else {
    s.patches.push_back({PatchShape::kPolygon, Rectangle({0, 0}, w, w), {}, 0.0, 1.0, 0});
    if (hole > 0.0) s.patches.push_back({PatchShape::kCircle, {}, {0, 0}, hole / 2.0, -1.0, 0});
  }
  if (pattern == "circle") {
    parts::BarsOnCircle(s, {0, 0}, half, n, ap, 1, host);
  } else {
    // Evenly around the square, a strand at every corner: n / 4 per side.
    const int per_side = n / 4;
    // The corners are given as (y, z) and walked in order around the perimeter.
    const Point corners[4] = {{half, -half}, {half, half}, {-half, half}, {-half, -half}};
    for (int c = 0; c < 4; ++c) {
      const Point a = corners[c], b = corners[(c + 1) % 4];
      for (int i = 0; i < per_side; ++i) {
        const double f = static_cast<double>(i) / per_side;
        s.bars.push_back({{a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)}, ap, 1, host, 0.0});
      }
    }
  }
  // This has to come after every strand and figure is placed, because the elastic shortening is
  // computed from the whole section and all the prestressing forces.
  parts::LockPrestress(s);

  for (AciShearData& d : s.shear) {
    d.given = true;
    d.prestressed = true;
    // The web is the width less the void; the depth is 0.8 of the width on both axes.
    d.bw = w - hole;
    d.d = kPrestressedShearDepth * w;
    if (t.detailed) {
      // Two legs of the spiral or ties cross a section.
      d.av = 2.0 * parts::BarArea(t.diameter);
      d.s = t.spacing;
      d.fyt = t.fyt;
    }
  }
  parts::Record(s, "width", w);
  parts::Record(s, "strands", n);
  parts::Record(s, "strand_area", ap);
  parts::Record(s, "cover", cover);
  parts::RecordText(s, "strand_pattern", pattern);
  parts::Record(s, "void_diameter", hole);
  s.code = DesignCode::kAci318;
  s.deck = {0, w, hole, w, w, 0.0, 0.0};
  s.shear_modulus = parts::ConcreteShearModulus(concrete.concrete.ec);
  s.torsional_rigidity =
      s.shear_modulus * (RectangleTorsion(w, w) - kPi * std::pow(hole, 4) / 32.0);
  return true;
}

}  // namespace zanto::sections
