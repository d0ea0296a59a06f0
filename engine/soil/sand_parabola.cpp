#include "engine/soil/sand_parabola.h"

#include <algorithm>
#include <cmath>

namespace zanto {

SandParabola SandParabolaOf(double pu, double pm, double b, double kx, double x) {
  SandParabola s;
  s.pu = pu;
  s.pm = pm;
  s.kx = kx;
  s.yu = 3.0 * b / 80.0;
  s.ym = b / 60.0;
  s.m = (pu - pm) / (s.yu - s.ym);
  s.n = pm / (s.m * s.ym);
  s.cbar = pm / std::pow(s.ym, 1.0 / s.n);
  s.yk = x <= 0.0 ? 2.0 * b : std::pow(s.cbar / kx, s.n / (s.n - 1.0));
  return s;
}

double SandParabolaResistance(const SandParabola& s, double y, bool line_only_below_ym) {
  // No resistance at all (zero unit weight or friction angle): the parabola
  // is undefined, the curve is zero.
  if (!(s.pm > 0.0)) return 0.0;
  double p;
  if (y <= s.yk && (!line_only_below_ym || y < s.ym)) {
    p = s.kx * y;
  } else if (y < s.ym) {
    p = s.cbar * std::pow(y, 1.0 / s.n);
  } else if (y < s.yu) {
    p = s.pm + s.m * (y - s.ym);
  } else {
    p = s.pu;
  }
  return std::min(p, s.kx * y);
}

void SandCurvePoints(double b, std::span<double, kPyModelCurvePoints> y) {
  const double d = b / 720.0;  // ym / 12
  for (int i = 0; i <= 12; ++i) y[static_cast<std::size_t>(i)] = i * d;
  const double yu = 3.0 * b / 80.0;
  for (int j = 0; j < 4; ++j) y[static_cast<std::size_t>(13 + j)] = yu + j * b;
}

}  // namespace zanto
