/*
 * Computes exact properties of the section figures: area and first and second moments of polygons
 * by shoelace sums, of circles in closed form and of bars as points, each multiplied by the patch
 * sign so that holes subtract. SliceOf gives the area and first moment of the band u1 <= u <= u2
 * of a patch. For a polygon it clips against both cut lines, and for a circle it subtracts two
 * closed-form disk segments.
 */
#include "sections/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zanto::sections {

namespace {

constexpr double kPi = std::numbers::pi;

// Polygon integrals by the shoelace sums over its edges.
AreaIntegrals PolygonIntegrals(const std::vector<Point>& v) {
  AreaIntegrals r;
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p = v[i];
    const Point& q = v[(i + 1) % n];
    const double c = p.y * q.z - q.y * p.z;
    r.a += c / 2.0;
    r.sy += (p.y + q.y) * c / 6.0;
    r.sz += (p.z + q.z) * c / 6.0;
    r.syy += (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12.0;
    r.szz += (p.z * p.z + p.z * q.z + q.z * q.z) * c / 12.0;
    r.syz += (p.y * q.z + 2.0 * p.y * p.z + 2.0 * q.y * q.z + q.y * p.z) * c / 24.0;
  }
  // A clockwise polygon gives every sum negated, so flipping them all makes orientation
  // irrelevant. Only the patch sign, applied later, can make an area negative.
  if (r.a < 0.0) {  // clockwise: the same figure
    r.a = -r.a;
    r.sy = -r.sy;
    r.sz = -r.sz;
    r.syy = -r.syy;
    r.szz = -r.szz;
    r.syz = -r.syz;
  }
  return r;
}

// Keeps the part of a polygon on one side of u = cut (keep_above: u >= cut).
std::vector<Point> Clip(const std::vector<Point>& in, Axis axis, double cut, bool keep_above) {
  std::vector<Point> out;
  const std::size_t n = in.size();
  // A vertex exactly on the cut counts as inside for either side kept.
  auto inside = [&](const Point& p) { return keep_above ? U(p, axis) >= cut : U(p, axis) <= cut; };
  for (std::size_t i = 0; i < n; ++i) {
    const Point& p = in[i];
    const Point& q = in[(i + 1) % n];
    const bool pin = inside(p), qin = inside(q);
    if (pin) out.push_back(p);
    if (pin != qin) {
      // The two ends lie on opposite sides, so the denominator is nonzero and t falls in [0, 1].
      // The crossing point is added on every edge that changes side.
      const double t = (cut - U(p, axis)) / (U(q, axis) - U(p, axis));
      out.push_back({p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)});
    }
  }
  return out;
}

// Area and first moment (about the centre) of the part of a disk of radius
// r below s (s measured from the centre).
Slice DiskBelow(double r, double s) {
  // The clamp turns a cut beyond the disk into none or all of it. With s = 0, t = 0 and root = 1,
  // which gives area pi r^2 / 2 and moment -2/3 r^3. With s = r, it gives pi r^2 and 0.
  const double t = std::clamp(s / r, -1.0, 1.0);
  const double root = std::sqrt(std::max(0.0, 1.0 - t * t));
  return {r * r * (t * root + std::asin(t) + kPi / 2.0),
          -2.0 / 3.0 * r * r * r * root * root * root};
}

}  // namespace

AreaIntegrals& AreaIntegrals::operator+=(const AreaIntegrals& o) {
  a += o.a;
  sy += o.sy;
  sz += o.sz;
  syy += o.syy;
  szz += o.szz;
  syz += o.syz;
  return *this;
}

AreaIntegrals Integrals(const Patch& p) {
  AreaIntegrals r;
  if (p.shape == PatchShape::kPolygon) {
    r = PolygonIntegrals(p.vertices);
  } else {
    const double a = kPi * p.radius * p.radius;
    // This is the disk's own second moment about its centre, added by the parallel-axis rule. By
    // symmetry, syz gets no such term.
    const double own = kPi * std::pow(p.radius, 4) / 4.0;
    r = {a,
         a * p.centre.y,
         a * p.centre.z,
         a * p.centre.y * p.centre.y + own,
         a * p.centre.z * p.centre.z + own,
         a * p.centre.y * p.centre.z};
  }
  r.a *= p.sign;
  r.sy *= p.sign;
  r.sz *= p.sign;
  r.syy *= p.sign;
  r.szz *= p.sign;
  r.syz *= p.sign;
  return r;
}

AreaIntegrals Integrals(const Bar& b) {
  return {b.area,
          b.area * b.at.y,
          b.area * b.at.z,
          b.area * b.at.y * b.at.y,
          b.area * b.at.z * b.at.z,
          b.area * b.at.y * b.at.z};
}

Slice SliceOf(const Patch& p, Axis axis, double u1, double u2) {
  Slice s;
  if (p.shape == PatchShape::kPolygon) {
    const auto lo = std::minmax_element(
        p.vertices.begin(), p.vertices.end(),
        [&](const Point& a, const Point& b) { return U(a, axis) < U(b, axis); });
    // A polygon that lies wholly outside the band, or only touches one of its edges, has no slice.
    if (U(*lo.second, axis) <= u1 || U(*lo.first, axis) >= u2) return s;
    const std::vector<Point> part = Clip(Clip(p.vertices, axis, u1, true), axis, u2, false);
    // Clipping can leave fewer than three vertices, which encloses no area.
    if (part.size() < 3) return s;
    const AreaIntegrals r = PolygonIntegrals(part);
    // About kZ, u is y, so the first moment about u = 0 is sy.
    s = {r.a, axis == Axis::kZ ? r.sy : r.sz};
  } else {
    const double c = U(p.centre, axis);
    const Slice hi = DiskBelow(p.radius, u2 - c), lo = DiskBelow(p.radius, u1 - c);
    const double a = hi.area - lo.area;
    // DiskBelow's moments are taken about the centre, and c times the area moves them to u = 0.
    s = {a, hi.moment - lo.moment + c * a};
  }
  s.area *= p.sign;
  s.moment *= p.sign;
  return s;
}

std::pair<double, double> Extent(const Patch& p, Axis axis) {
  if (p.shape == PatchShape::kCircle) {
    const double c = U(p.centre, axis);
    return {c - p.radius, c + p.radius};
  }
  // This is the outline's range, and the patch sign is not applied to it. front() requires at
  // least one vertex.
  double lo = U(p.vertices.front(), axis), hi = lo;
  for (const Point& v : p.vertices) {
    lo = std::min(lo, U(v, axis));
    hi = std::max(hi, U(v, axis));
  }
  return {lo, hi};
}

std::vector<Point> Rectangle(Point c, double h, double b) {
  return {{c.y - h / 2, c.z - b / 2},
          {c.y + h / 2, c.z - b / 2},
          {c.y + h / 2, c.z + b / 2},
          {c.y - h / 2, c.z + b / 2}};
}

}  // namespace zanto::sections
