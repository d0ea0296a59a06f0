// A general section: named materials, figures (rectangles, circles and rings,
// polygons, holes), straight or circular layers of bars and single bars.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sections/shape_parts.h"
#include "sections/shapes_builders.h"

namespace zanto::sections {

namespace {

constexpr double kPi = std::numbers::pi;
// Turns a layer's start_angle from degrees into radians.
constexpr double kDegree = kPi / 180.0;
// Priestley's ultimate strain with the pressure given: rho_s fyh = 2 f'l (ke = 1)
// and esu = 0.09 of the transverse steel.
constexpr double kDefaultTransverseStrain = 0.09;

// A circle holds each point at most its radius from the centre, rim included. A polygon uses the
// even-odd rule, toggling for each edge that straddles q.z and crosses the line through q at a
// larger y. The patch's sign plays no part.
bool Inside(const Patch& p, Point q) {
  if (p.shape == PatchShape::kCircle)
    return std::hypot(q.y - p.centre.y, q.z - p.centre.z) <= p.radius;
  bool in = false;
  const std::size_t n = p.vertices.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = p.vertices[i];
    const Point& b = p.vertices[j];
    // The division runs only for a straddling edge, where a.z and b.z differ, so it never divides
    // by 0; an empty vertex list gives false.
    if ((a.z > q.z) != (b.z > q.z) && q.y < (b.y - a.y) * (q.z - a.z) / (b.z - a.z) + a.y) in = !in;
  }
  return in;
}

// Returns the first match, which is the only one because BuildGeneral refuses duplicate names. The
// error is prefixed with the place, such as patch 2.
bool MaterialOf(const std::string& name, const SectionDefinition& s, std::string_view where,
                int& index, std::string& error) {
  for (std::size_t i = 0; i < s.materials.size(); ++i) {
    if (s.materials[i].name == name) {
      index = static_cast<int>(i);
      return true;
    }
  }
  error = std::string(where) + ": no material named '" + name + "'";
  return false;
}

// The kind selects a parameter catalogue to check against; any kind it knows besides steel and
// strand is read as concrete, and only concrete sets lambda.
bool GeneralMaterialOf(const GeneralMaterial& g, Units units, Material& m, double& lambda,
                       std::string& error) {
  const std::string where = "material '" + g.name + "'";
  const Catalogue* c = MaterialCatalogue(g.kind);
  if (c == nullptr) {
    error = where + ": type '" + g.kind + "'; allowed: concrete, steel, strand";
    return false;
  }
  if (!CheckParams(*c, g.params, where, error)) return false;
  // The parts readers record values into, and set lambda on, the definition they receive. A
  // throwaway one carrying only the units stops one material from overwriting another's record.
  SectionDefinition scratch;
  scratch.units = units;
  if (g.kind == "steel") {
    if (!parts::SteelFrom(g.params, where, "E", scratch, m, error, "strain_limit")) return false;
  } else if (g.kind == "strand") {
    if (!parts::StrandFrom(g.params, where, scratch, m, error)) return false;
  } else {
    if (!parts::ConcreteFrom(g.params, where, scratch, m, error, "strain_limit")) return false;
    lambda = scratch.lambda;
    if (Text(g.params, "model", "hognestad") == "mander") {
      double fl = 0.0;
      if (!parts::Positive(g.params, "confining_pressure", where, fl, error)) return false;
      const ConcreteLaw u = m.concrete;
      // An interim ultimate strain of 1.0 yields f'cc for the default ultimate strain, and then
      // the curve is rebuilt. A ratio of 1 times a stress of 2 f'l gives the product 2 f'l, so f'l
      // = 5 gives 10.
      const double fcc = Mander(u.fc, u.ec, u.fr, fl, 1.0).peak;
      double ecu = 0.0;
      const double fallback = ConfinedUltimateStrain(1.0, 2.0 * fl, kDefaultTransverseStrain, fcc);
      if (!parts::Optional(g.params, "confined_strain_limit", where, fallback, 0.0, ecu, error))
        return false;
      m.concrete = Mander(u.fc, u.ec, u.fr, fl, ecu);
      // Mander returns a new law, so the tension stiffening read by ConcreteFrom is carried over.
      m.concrete.tension_stiffening = u.tension_stiffening;
      if (!(m.concrete.mander_r > 1.0) || !(ecu > m.concrete.eps_peak)) {
        error = where +
                ": no Mander curve: Ec must exceed f'cc / ecc and the ultimate strain "
                "the peak strain";
        return false;
      }
    } else if (Has(g.params, "confining_pressure") || Has(g.params, "confined_strain_limit")) {
      error = where + ": confining_pressure and confined_strain_limit belong to model mander";
      return false;
    }
  }
  m.name = g.name;
  return true;
}

// index is 1-based and only labels errors. A subtracted figure gets sign -1, making it a hole in
// what came before it.
bool PatchOf(const GeneralPatch& g, int index, SectionDefinition& s, std::string& error) {
  const std::string where = "patch " + std::to_string(index);
  int m = 0;
  if (!MaterialOf(g.material, s, where, m, error)) return false;
  const double sign = g.subtract ? -1.0 : 1.0;
  if (g.shape == "rectangle") {
    if (!(g.width > 0.0 && g.depth > 0.0)) {
      error = where + ": a rectangle needs width and depth above 0";
      return false;
    }
    s.patches.push_back(
        {PatchShape::kPolygon, Rectangle(g.centre, g.depth, g.width), {}, 0.0, sign, m});
  } else if (g.shape == "circle") {
    if (!(g.diameter > 0.0) || g.inner_diameter < 0.0 || g.inner_diameter >= g.diameter) {
      error = where + ": a circle needs a diameter above 0 and an inner_diameter below it";
      return false;
    }
    s.patches.push_back({PatchShape::kCircle, {}, g.centre, g.diameter / 2.0, sign, m});
    // The inner circle is pushed after the outer one, so HostOf, scanning backwards, meets the
    // hole first.
    if (g.inner_diameter > 0.0)
      s.patches.push_back({PatchShape::kCircle, {}, g.centre, g.inner_diameter / 2.0, -sign, m});
  } else if (g.shape == "polygon") {
    Patch p{PatchShape::kPolygon, g.points, {}, 0.0, sign, m};
    // The area Integrals gives, times the sign, must be above 0, which refuses points enclosing
    // nothing.
    if (g.points.size() < 3 || !(Integrals(p).a * sign > 0.0)) {
      error = where + ": a polygon needs at least 3 points enclosing an area";
      return false;
    }
    s.patches.push_back(p);
  } else {
    error = where + ": shape '" + g.shape + "'; allowed: rectangle, circle, polygon";
    return false;
  }
  return true;
}

// The material a bar at `q` displaces: the last figure holding it, unless a
// hole cut after it takes the point away again.
int HostOf(const SectionDefinition& s, Point q) {
  // Also returns -1 when no figure holds the point.
  for (std::size_t i = s.patches.size(); i-- > 0;) {
    const Patch& p = s.patches[i];
    if (!Inside(p, q)) continue;
    if (p.sign < 0.0) return -1;
    return p.material;
  }
  return -1;
}

// host records the material the bar displaces, which LockPrestress subtracts. The locked strain
// starts at 0, and LockPrestress sets it for strands.
bool AddBar(SectionDefinition& s, const std::string& material, double area, Point at,
            const std::string& where, std::string& error) {
  int m = 0;
  if (!MaterialOf(material, s, where, m, error)) return false;
  if (!(area > 0.0)) {
    error = where + ": the bar area must be above 0";
    return false;
  }
  if (s.materials[static_cast<std::size_t>(m)].kind == MaterialKind::kConcrete) {
    error = where + ": a bar must be of steel or strand";
    return false;
  }
  s.bars.push_back({at, area, m, HostOf(s, at), 0.0});
  return true;
}

}  // namespace

// Runs in a fixed order: materials, figures, and then bars, since HostOf needs every figure.
// LockPrestress follows, then the code, shear data, deck width and torsion. It stops at the first
// bad input, leaving s partly filled.
bool BuildGeneral(const SectionInput& in, SectionDefinition& s, std::string& error) {
  const Params& p = in.params;
  if (in.materials.empty() || in.patches.empty()) {
    error = "general: a general section needs materials and at least one patch";
    return false;
  }
  bool concrete = false, steel = false;
  for (const GeneralMaterial& g : in.materials) {
    for (const Material& m : s.materials)
      if (m.name == g.name) {
        error = "general: two materials are named '" + g.name + "'";
        return false;
      }
    Material m;
    double lambda = 1.0;
    if (!GeneralMaterialOf(g, s.units, m, lambda, error)) return false;
    if (m.kind == MaterialKind::kConcrete) {
      concrete = true;
      // s.lambda ends at the smallest of its value at entry and each concrete lambda.
      s.lambda = std::min(s.lambda, lambda);
    }
    steel = steel || m.kind == MaterialKind::kSteel;
    s.materials.push_back(m);
  }
  for (std::size_t i = 0; i < in.patches.size(); ++i)
    if (!PatchOf(in.patches[i], static_cast<int>(i + 1), s, error)) return false;
  for (std::size_t i = 0; i < in.layers.size(); ++i) {
    const GeneralLayer& l = in.layers[i];
    const std::string where = "layer " + std::to_string(i + 1);
    if (l.count < 1) {
      error = where + ": count must be at least 1";
      return false;
    }
    if (l.on_circle && !(l.radius > 0.0)) {
      error = where + ": radius must be above 0";
      return false;
    }
    for (int k = 0; k < l.count; ++k) {
      Point at;
      if (l.on_circle) {
        // count 4 with start 45 places bars at 45, 135, 225 and 315 degrees.
        const double th = l.start_angle * kDegree + 2.0 * kPi * k / l.count;
        at = {l.centre.y + l.radius * std::cos(th), l.centre.z + l.radius * std::sin(th)};
      } else {
        // Both ends are included, so count 3 gives t = 0, 0.5 and 1; a single bar sits at the
        // midpoint.
        const double t = l.count == 1 ? 0.5 : static_cast<double>(k) / (l.count - 1);
        at = {l.from.y + t * (l.to.y - l.from.y), l.from.z + t * (l.to.z - l.from.z)};
      }
      if (!AddBar(s, l.material, l.bar_area, at, where, error)) return false;
    }
  }
  for (std::size_t i = 0; i < in.bars.size(); ++i)
    if (!AddBar(s, in.bars[i].material, in.bars[i].area, in.bars[i].at,
                "bar " + std::to_string(i + 1), error))
      return false;
  AreaIntegrals total;
  for (const Patch& q : s.patches) total += Integrals(q);
  if (!(total.a > 0.0)) {
    error = "general: the patches enclose no area";
    return false;
  }
  parts::LockPrestress(s);

  // Any text but aci or aisc yields no design code without an error.
  const std::string code = Text(p, "code", concrete ? "aci" : "aisc");
  s.code = code == "aci"    ? DesignCode::kAci318
           : code == "aisc" ? DesignCode::kAisc360
                            : DesignCode::kNone;
  if (s.code == DesignCode::kAisc360 && !steel) {
    error = "general: code aisc needs a steel material";
    return false;
  }
  if (s.code == DesignCode::kAci318 && !concrete) {
    error = "general: code aci needs a concrete material";
    return false;
  }
  const std::string tr = Text(p, "transverse", "ties");
  s.transverse = tr == "spiral" ? Transverse::kSpiral
                 : tr == "ties" ? Transverse::kTies
                                : Transverse::kNone;
  parts::RecordText(s, "code", code);
  parts::RecordText(s, "transverse", tr);
  if (s.code == DesignCode::kAisc360) {
    s.steel.kind = SteelShapeKind::kGeneral;
    // While the slots are still negative, the first steel and the first concrete in input order
    // are taken, and fy and E come from that steel.
    for (std::size_t i = 0; i < s.materials.size(); ++i) {
      const Material& m = s.materials[i];
      if (m.kind == MaterialKind::kSteel && s.steel.steel_material < 0) {
        s.steel.steel_material = static_cast<int>(i);
        s.steel.fy = m.steel.fy;
        s.steel.e = m.steel.es;
      }
      if (m.kind == MaterialKind::kConcrete && s.steel.concrete_material < 0)
        s.steel.concrete_material = static_cast<int>(i);
    }
    s.steel.shear_area = Number(p, "shear_area");
  }
  if (s.code == DesignCode::kAci318 && Has(p, "shear_width") != Has(p, "shear_depth")) {
    error = "general: give shear_width and shear_depth together";
    return false;
  }
  if (s.code == DesignCode::kAci318 && Has(p, "shear_width")) {
    const double fyt = Number(p, "fyt");
    const bool stirrups = Has(p, "stirrup_area") && Has(p, "stirrup_spacing");
    if (stirrups && !(fyt > 0.0)) {
      error = "general: stirrup_area needs fyt above 0";
      return false;
    }
    for (Axis a : kAxes) {
      AciShearData& d = s.shear[static_cast<int>(a)];
      const bool z = a == Axis::kZ;
      d.given = true;
      // The other axis reads shear_width_z and shear_depth_z, falling back to the z values.
      d.bw = z ? Number(p, "shear_width") : Number(p, "shear_width_z", Number(p, "shear_width"));
      d.d = z ? Number(p, "shear_depth") : Number(p, "shear_depth_z", Number(p, "shear_depth"));
      if (!(d.bw > 0.0 && d.d > 0.0)) {
        error = "general: shear widths and depths must be above 0";
        return false;
      }
      if (stirrups) {
        d.av = Number(p, "stirrup_area");
        d.s = Number(p, "stirrup_spacing");
        d.fyt = fyt;
      }
    }
  }
  // The deck's width: as given, else the larger extent of the figures.
  double extent = 0.0;
  // Holes are ignored and the larger span wins, so a 300 by 500 rectangle gives 500.
  for (Axis a : kAxes) {
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const Patch& q : s.patches) {
      if (q.sign < 0.0) continue;
      const auto [l, h] = Extent(q, a);
      lo = any ? std::min(lo, l) : l;
      hi = any ? std::max(hi, h) : h;
      any = true;
    }
    extent = std::max(extent, hi - lo);
  }
  s.deck = {0, Number(p, "diameter", extent), 0.0, 0.0, 0.0, 0.0, 0.0};
  if (!(s.deck.diameter > 0.0)) {
    error = "general: diameter must be above 0";
    return false;
  }
  parts::Record(s, "diameter", s.deck.diameter);
  // Torsion: Saint-Venant's estimate J = A^4 / (4 pi^2 Ip) of a compact solid
  // section, with the shear modulus of the material of the largest area.
  const double cy = total.sy / total.a, cz = total.sz / total.a;
  // The parallel-axis rule moves the polar moment from the origin to the centroid.
  const double ip = total.syy + total.szz - total.a * (cy * cy + cz * cz);
  double largest = 0.0;
  // Strict > means a tie keeps the earlier material. Concrete gives Ec / 2.4, and steel scales the
  // default shear modulus by its E over the default E.
  for (std::size_t m = 0; m < s.materials.size(); ++m) {
    double a = 0.0;
    for (const Patch& q : s.patches)
      if (q.material == static_cast<int>(m)) a += Integrals(q).a;
    if (a > largest) {
      largest = a;
      const Material& mat = s.materials[m];
      s.shear_modulus =
          mat.kind == MaterialKind::kConcrete
              ? parts::ConcreteShearModulus(mat.concrete.ec)
              : Defaults(s.units).steel_shear * mat.steel.es / Defaults(s.units).steel_modulus;
    }
  }
  // For a solid circle of radius r this is exactly pi r^4 / 2, its Ip. The stored value is G J,
  // and a non-positive Ip gives 0.
  s.torsional_rigidity =
      ip > 0.0 ? s.shear_modulus * std::pow(total.a, 4) / (4.0 * kPi * kPi * ip) : 0.0;
  return true;
}

}  // namespace zanto::sections
