#include "engine/pile/axial_transfer_shapes.h"

#include <array>
#include <cmath>

namespace zanto {

namespace {

using Shape9 = std::array<double, 9>;  // points 2..10 of a curve

// Metres per inch: the inch movements of the shapes in units system 2.
constexpr double kMetresPerInch = 0.0254;
// Kilopascals to pounds per square foot in the sand hyperbola.
constexpr double kPsfPerKpa = 20.88;
// Square inches per square foot: K from psf/in to psi/in.
constexpr double kSquareInchesPerFoot = 144.0;
// The sand hyperbola's tmax floor and its replacement, force per area.
constexpr double kTinyTmax = 1.0e-15;
constexpr double kTmaxReplacement = 0.001;

// Driven pile in clay (TZ1): z in inches, t/tmax.
constexpr Shape9 kTz1Z = {0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0};
constexpr Shape9 kTz1T = {0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93};
// Driven pile in sand (TZ2): z in inches of the hyperbola.
constexpr Shape9 kTz2Z = {0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 2.5};
// Drilled shaft in clay (TZ3) and in sand (TZ4): z/D, t/tmax.
constexpr Shape9 kTz34Z = {0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1};
constexpr Shape9 kTz3T = {0.51, 0.72, 0.9, 0.925, 0.945, 0.955, 0.925, 0.9, 0.835};
constexpr Shape9 kTz4T = {0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95};
// Driven pile in a layer of user p-y curves (TZ5): z/D, t/tmax.
constexpr Shape9 kTz5Z = {0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.03, 0.05, 0.1};
constexpr Shape9 kTz5T = {0.3, 0.5, 0.75, 0.9, 1.0, 0.8, 0.8, 0.8, 0.8};

// Default tip movements of the driven sand q-w curve, inches (ten points).
constexpr std::array<double, 10> kQwDefaultW = {0.0, 0.0001, 0.005, 0.01, 0.05,
                                                0.1, 0.2,    0.4,   0.8,  5.0};
// Drilled shafts, sand and clay tips: w/D and Q/qmax.
constexpr Shape9 kQwDrilledW = {0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1};
constexpr Shape9 kQwDrilledSandQ = {0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46};
constexpr Shape9 kQwDrilledClayQ = {0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99};
// Driven pile, tip in a layer of user p-y curves: w/D and Q/qmax.
constexpr Shape9 kQwUserW = {0.002, 0.013, 0.042, 0.073, 0.1, 0.12, 0.15, 0.18, 0.2};
constexpr Shape9 kQwUserQ = {0.25, 0.5, 0.75, 0.9, 1.0, 1.0, 1.0, 1.0, 1.0};

// Below these magnitudes E50 and the tip capacity count as zero.
constexpr double kZeroTipValue = 1.0e-14;

double InchScale(int units_system) {
  return units_system == 2 ? kMetresPerInch : 1.0;
}

bool IsSandShaft(int code) {
  return code == 4 || code == 7 || code == 8;
}

// Tips whose q-w curve follows the sand shapes.
bool IsSandTip(int code) {
  return code == 4 || code == 7 || code == 8 || code == 9 || code == 11;
}

void Origin(TransferColumn& a, TransferColumn& b) {
  a[1] = 0.0;
  b[1] = 0.0;
}

// Points 2..10 as fractions: y = ry * ymax against x = rx * xscale.
void FromRatios(const Shape9& rx, double xscale, const Shape9& ry, double ymax, TransferColumn& x,
                TransferColumn& y) {
  Origin(x, y);
  for (int k = 0; k < 9; ++k) {
    x[k + 2] = rx[static_cast<std::size_t>(k)] * xscale;
    y[k + 2] = ry[static_cast<std::size_t>(k)] * ymax;
  }
}

}  // namespace

int NormalisedSoilCode(int code) {
  return code >= 1 && code <= 11 ? code : 1;
}

TzShape SelectTzShape(int code, int pile_type, double phi_deg) {
  code = NormalisedSoilCode(code);
  if (pile_type == kDrilledShaft) {
    if (code == 5) return phi_deg > 1.0 ? TzShape::DrilledSand : TzShape::DrilledClay;
    return IsSandShaft(code) ? TzShape::DrilledSand : TzShape::DrilledClay;
  }
  if (code == 5) return TzShape::DrivenUser;
  return IsSandShaft(code) ? TzShape::DrivenSand : TzShape::DrivenClay;
}

double SandInitialModulus(double f) {
  // K in psf per inch, rising with the friction angle in three ramps of
  // 1333.3 psf/in per degree between plateaus.
  if (f <= 28.0) return 6000.0;
  if (f <= 31.0) return 6000.0 + 1333.3 * (f - 28.0);
  if (f <= 32.0) return 10000.0;
  if (f <= 34.0) return 10000.0 + 1333.3 * (f - 32.0);
  if (f <= 35.0) return 14000.0;
  if (f <= 38.0) return 14000.0 + 1333.3 * (f - 35.0);
  return 18000.0;
}

void BuildTzCurve(TzShape shape, double& tmax, double phi_deg, double diameter, int units_system,
                  TransferColumn& t, TransferColumn& z) {
  const double inch = InchScale(units_system);
  switch (shape) {
    case TzShape::DrivenClay:
      FromRatios(kTz1Z, inch, kTz1T, tmax, z, t);
      return;
    case TzShape::DrilledClay:
      FromRatios(kTz34Z, diameter, kTz3T, tmax, z, t);
      return;
    case TzShape::DrilledSand:
      FromRatios(kTz34Z, diameter, kTz4T, tmax, z, t);
      return;
    case TzShape::DrivenUser:
      FromRatios(kTz5Z, diameter, kTz5T, tmax, z, t);
      return;
    case TzShape::DrivenSand:
      break;
  }
  // t = z / (1/K + z/tmax), z in inches and K in psf/in: in psi with K/144
  // (units system 1), in psf converted back to kPa (units system 2).
  if (tmax <= kTinyTmax) tmax = kTmaxReplacement;
  const double k = SandInitialModulus(phi_deg);
  Origin(z, t);
  for (int i = 0; i < 9; ++i) {
    const double zi = kTz2Z[static_cast<std::size_t>(i)];
    if (units_system == 2) {
      const double tmax_psf = tmax * kPsfPerKpa;
      t[i + 2] = zi / (1.0 / k + zi / tmax_psf) / kPsfPerKpa;
      z[i + 2] = zi * kMetresPerInch;
    } else {
      const double k_psi = k / kSquareInchesPerFoot;
      t[i + 2] = zi / (1.0 / k_psi + zi / tmax);
      z[i + 2] = zi;
    }
  }
}

double BearingFactorNq(double f) {
  // Nq from 8 at 20 degrees to 50 at 40 degrees, linear in steps of 5.
  if (f <= 20.0) return 8.0;
  if (f <= 25.0) return 8.0 + 4.0 * (f - 20.0) / 5.0;
  if (f <= 30.0) return 12.0 + 8.0 * (f - 25.0) / 5.0;
  if (f <= 35.0) return 20.0 + 20.0 * (f - 30.0) / 5.0;
  if (f <= 40.0) return 40.0 + 10.0 * (f - 35.0) / 5.0;
  return 50.0;
}

QwOutcome BuildQwCurve(const QwInput& in, TransferColumn& q, TransferColumn& w) {
  const int code = NormalisedSoilCode(in.tip_code);
  const double d = in.diameter;
  if (IsSandTip(code)) {
    if (in.pile_type == kDrilledShaft) {
      FromRatios(kQwDrilledW, d, kQwDrilledSandQ, in.qmax, w, q);
      return QwOutcome::Ok;
    }
    // Q = qmax (w / 0.05 D)^p, not limited to qmax.
    const double p = in.phi_deg <= 31.0 ? 0.5 : (in.phi_deg <= 38.0 ? 0.333 : 0.25);
    const double inch = InchScale(in.units_system);
    Origin(w, q);
    for (int k = 2; k <= kTransferPoints; ++k) {
      w[k] = kQwDefaultW[static_cast<std::size_t>(k - 1)] * inch;
      q[k] = d > 0.0 ? in.qmax * std::pow(w[k] / (0.05 * d), p) : 0.0;
    }
    return QwOutcome::Ok;
  }
  if (in.pile_type == kDrilledShaft) {
    FromRatios(kQwDrilledW, d, kQwDrilledClayQ, in.qmax, w, q);
    return QwOutcome::Ok;
  }
  if (code == 5) {
    FromRatios(kQwUserW, d, kQwUserQ, in.qmax, w, q);
    return QwOutcome::Ok;
  }
  if (std::fabs(in.e50) < kZeroTipValue) return QwOutcome::ZeroE50;
  if (std::fabs(in.qmax) < kZeroTipValue) return QwOutcome::ZeroCapacity;
  // Q = 0.5 qmax sqrt(w / w50) up to qmax at 4 w50, held to 40 w50.
  // A tip without a diameter would give no movement scale: its curve jumps
  // to qmax, which keeps every value finite.
  const double w50 = 2.0 * in.tip_diameter * std::fabs(in.e50);
  Origin(w, q);
  for (int k = 2; k <= 8; ++k) {
    w[k] = 0.125 * (k - 1) * 4.0 * w50;
    q[k] = w50 > 0.0 ? 0.5 * in.qmax * std::sqrt(w[k] / w50) : in.qmax;
  }
  w[9] = 4.0 * w50;
  q[9] = in.qmax;
  w[10] = 40.0 * w50;
  q[10] = in.qmax;
  return QwOutcome::Ok;
}

}  // namespace zanto
