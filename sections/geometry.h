#pragma once

#include <utility>
#include <vector>

// The plane figures a section is made of: polygons and circles of one
// material (or holes cut from it), and bars as points. Coordinates are the
// pile's local y and z (L). Every property is exact for the figure: the
// fibres of the analysis are slices of these figures, not a mesh of them.
namespace zanto::sections {

struct Point {
  double y = 0.0;
  double z = 0.0;
};

// The bending axis. About z the strain varies along y (the deflection of the
// pile along y); about y it varies along z. `u` below is that coordinate.
enum class Axis : int { kZ = 0, kY = 1 };
inline constexpr Axis kAxes[] = {Axis::kZ, Axis::kY};
inline double U(const Point& p, Axis a) {
  return a == Axis::kZ ? p.y : p.z;
}

enum class PatchShape { kPolygon, kCircle };

struct Patch {
  PatchShape shape = PatchShape::kPolygon;
  std::vector<Point> vertices;  // polygon, either orientation
  Point centre;                 // circle
  double radius = 0.0;          // circle
  double sign = 1.0;            // -1: a hole, cut from what the patches before it hold
  int material = 0;
};

// A bar (or strand) at a point. `host` is the concrete it displaces (its
// area is taken out of that material's fibres), or -1. `locked` is the
// tensile strain locked in a strand by its prestress.
struct Bar {
  Point at;
  double area = 0.0;
  int material = 0;
  int host = -1;
  double locked = 0.0;
};

// Area integrals about the origin: A, the first moments and the second
// moments (syy = integral of y^2 dA, syz of y z dA).
struct AreaIntegrals {
  double a = 0.0;
  double sy = 0.0;
  double sz = 0.0;
  double syy = 0.0;
  double szz = 0.0;
  double syz = 0.0;
  AreaIntegrals& operator+=(const AreaIntegrals& o);
};
AreaIntegrals Integrals(const Patch& p);  // times its sign
AreaIntegrals Integrals(const Bar& b);    // a point area

// The part of a patch with u1 <= u <= u2: its area and first moment about
// u = 0, both times the patch's sign.
struct Slice {
  double area = 0.0;
  double moment = 0.0;
};
Slice SliceOf(const Patch& p, Axis axis, double u1, double u2);

// The least and largest u of a patch (of its outline, also for a hole).
std::pair<double, double> Extent(const Patch& p, Axis axis);

// The vertices of a rectangle b (along z) by h (along y) centred at c.
std::vector<Point> Rectangle(Point c, double h, double b);

}  // namespace zanto::sections
