#include "engine/soil/group_reduction.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {
// Published pair factors, single-precision constants widened:
// side by side 0.64 s^0.34, leading 0.70 s^0.26, trailing 0.48 s^0.38.
constexpr double kSideA = static_cast<double>(0.64f), kSideB = static_cast<double>(0.34f);
constexpr double kLeadA = static_cast<double>(0.70f), kLeadB = static_cast<double>(0.26f);
constexpr double kTrailA = static_cast<double>(0.48f), kTrailB = static_cast<double>(0.38f);
constexpr double kSideBySide = 1.0e-5;  // |dL| below it: side by side
constexpr double kInLine = 1.0e-6;      // |dS| below it: in line
constexpr double kSideFree = 5.0;       // diameters beyond which side-by-side piles do not interact
constexpr double kLineFree = 8.0;       // the same in line or skewed

double Side(double s) {
  return std::min(kSideA * std::pow(s, kSideB), 1.0);
}
double Lead(double s) {
  return std::min(kLeadA * std::pow(s, kLeadB), 1.0);
}
double Trail(double s) {
  return std::min(kTrailA * std::pow(s, kTrailB), 1.0);
}

// The individual piles of the layout: group, along and across coordinates.
// In the two-dimensional model a row's n piles stand across the plane of
// loading centred on the row: 0, +s, -s, +2s, ... (odd n) or +s/2, -s/2,
// +1.5s, ... (even n); in three dimensions each group is one pile position.
int PilesOf(const ModelStore& store, int g) {
  if (store.header.analysis_type != 2) return 1;
  return std::max(1, static_cast<int>(store.work.groups[g].piles));
}

double RowOffset(int n, int m, double s) {
  // m counts the piles of the row from 0.
  if (n % 2 == 1) {
    if (m == 0) return 0.0;
    const int k = (m + 1) / 2;
    return (m % 2 == 1 ? 1.0 : -1.0) * k * s;
  }
  const int k = m / 2;
  return (m % 2 == 0 ? 1.0 : -1.0) * (k + 0.5) * s;
}

struct PilePosition {
  double along_y = 0.0;  // coordinate along Y (3D) or the row position (2D)
  double along_z = 0.0;  // coordinate along Z (3D) or the row offset (2D)
};

PilePosition Position(const ModelStore& store, int g, int m) {
  const GroupRow& row = store.work.groups[g];
  PilePosition p;
  if (store.header.analysis_type == 2) {
    p.along_y = row.y;
    p.along_z = RowOffset(PilesOf(store, g), m, row.spacing);
  } else {
    p.along_y = row.y;
    p.along_z = row.z;
  }
  return p;
}
}  // namespace

double PairReductionFactor(double dl, double ds, double f) {
  if (std::fabs(dl) < kSideBySide) {
    const double s = std::fabs(ds);
    return s > kSideFree ? 1.0 : Side(s);
  }
  if (std::fabs(ds) < kInLine) {
    const double s = std::fabs(dl);
    if (s > kLineFree) return 1.0;
    return dl * f > 0.0 ? Lead(s) : Trail(s);
  }
  const double s = std::sqrt(dl * dl + ds * ds);
  if (s > kLineFree) return 1.0;
  const double theta = std::atan(std::fabs(ds) / std::fabs(dl));
  const double ba = Side(s);
  const double bb = dl * f >= 0.0 ? Lead(s) : Trail(s);
  const double c = std::cos(theta), sn = std::sin(theta);
  return std::min(std::sqrt(bb * bb * c * c + ba * ba * sn * sn), 1.0);
}

RunStatus ComputeGroupReductionFactors(ModelStore& store, int direction, double sign) {
  const int groups = store.groups.count;
  if (groups < 1) return RunStatus::Ok;
  const int p1 = store.work.groups[1].property;
  const double d = store.work.sections[p1][1].top.diameter;
  const bool along_z = direction == 2;
  for (int gi = 1; gi <= groups; ++gi) {
    double sum = 0.0;
    const int ni = PilesOf(store, gi);
    for (int mi = 0; mi < ni; ++mi) {
      const PilePosition pi = Position(store, gi, mi);
      double factor = 1.0;
      for (int gk = 1; gk <= groups; ++gk) {
        const int nk = PilesOf(store, gk);
        for (int mk = 0; mk < nk; ++mk) {
          if (gk == gi && mk == mi) continue;
          const PilePosition pk = Position(store, gk, mk);
          // Without a reference diameter every distance is infinite: no reduction.
          if (d <= 0.0) continue;
          const double dy = (pi.along_y - pk.along_y) / d;
          const double dz = (pi.along_z - pk.along_z) / d;
          factor *= along_z ? PairReductionFactor(dz, dy, sign) : PairReductionFactor(dy, dz, sign);
        }
      }
      sum += factor;
    }
    GroupRow& row = store.work.groups[gi];
    if (along_z) {
      row.p_factor_z = sum / ni;
      row.y_factor_z = 1.0;
    } else {
      row.p_factor_y = sum / ni;
      row.y_factor_y = 1.0;
    }
  }
  return RunStatus::Ok;
}

}  // namespace zanto
