#include "engine/pile/axial_unit_resistance.h"

#include <algorithm>
#include <cmath>

#include "engine/pile/axial_soil_lookup.h"
#include "engine/pile/axial_transfer_shapes.h"

namespace zanto {

namespace {

// Depths below this count as zero in the adhesion ratio, which then uses a
// depth of 1.0; ratios below the floor are raised to it.
constexpr double kZeroDepth = 1.0e-10;
constexpr double kAdhesionRatioFloor = 1.0e-10;
// Cohesion below which a driven pile's adhesion factor under 0.5 becomes
// 1.0: psi (units system 1) and kPa (units system 2).
constexpr double kSoftClayEnglish = 3.47;
constexpr double kSoftClayMetric = 24.0;
// Drilled-shaft beta limits and the smallest depth in feet.
constexpr double kBetaMin = 0.25;
constexpr double kBetaMax = 1.2;
constexpr double kMinDepthFeet = 1.0e-7;
// Inches and metres per foot.
constexpr double kInchesPerFoot = 12.0;
constexpr double kMetresPerFoot = 0.3048;
// Side transfer in sand: 0.8 sigma tan(phi - 0.087), the pile-soil friction
// angle about 5 degrees (0.087 rad) below phi.
constexpr double kSandSideFactor = 0.8;
constexpr double kWallFrictionReduction = 0.087;
// Drilled shaft in clay: 0.55 cu; rock: 0.1 cu.
constexpr double kDrilledClayFactor = 0.55;
constexpr double kRockFactor = 0.1;
// Drilled shaft in sand, by the friction angle in radians (30 and 36
// degrees): unit tip resistance in psi and kPa, and the token force below.
constexpr double kPhi30 = 0.5236;
constexpr double kPhi36 = 0.628;
constexpr double kDrilledTipLowEnglish = 222.2;
constexpr double kDrilledTipHighEnglish = 555.56;
constexpr double kDrilledTipLowMetric = 1530.0;
constexpr double kDrilledTipHighMetric = 3830.0;
constexpr double kDrilledTipToken = 0.1;
// Tip in clay or rock: 9 cu.
constexpr double kClayBearingFactor = 9.0;
// A tip with cohesion and no friction angle bears as stiff clay.
constexpr double kCohesiveTipEstimate = 0.1;
constexpr double kNoFriction = 0.0001;
// An input FMAX or TIPMAX below this asks for the estimate.
constexpr double kGivenValue = 1.0e-10;

bool IsClayCode(int code) {
  return code == 1 || code == 2 || code == 3 || code == 10 || code == 11;
}

double SandSide(const SideSoil& s) {
  const double sigma = s.gamma * std::max(s.zg, 0.0);
  return std::max(0.0, kSandSideFactor * sigma * std::tan(s.phi - kWallFrictionReduction));
}

}  // namespace

double AdhesionFactor(double cu, double zg, double gamma, int units_system) {
  if (zg < kZeroDepth) zg = 1.0;
  // With no overburden the ratio is unbounded and the factor tends to 0.
  double alpha = 0.0;
  if (gamma > 0.0) {
    const double psi = std::max(cu / zg / gamma, kAdhesionRatioFloor);
    alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
  }
  const double soft = units_system == 2 ? kSoftClayMetric : kSoftClayEnglish;
  if (alpha < 0.5 && cu < soft) alpha = 1.0;
  return alpha;
}

double DrilledShaftBeta(double zb, int units_system) {
  double zf = units_system == 2 ? zb / kMetresPerFoot : zb / kInchesPerFoot;
  zf = std::max(zf, kMinDepthFeet);
  return std::clamp(1.5 - 0.135 * std::sqrt(zf), kBetaMin, kBetaMax);
}

double EstimatedSideTransfer(const SideSoil& s, int pile_type) {
  const int code = NormalisedSoilCode(s.code);
  if (code == 5) return 0.0;  // user p-y layers: input values only
  if (code == 6 || code == 9) return std::max(0.0, kRockFactor * s.cu);
  if (pile_type == kDrilledShaft) {
    const double beta_sigma =
        DrilledShaftBeta(s.zb, s.units_system) * s.gamma * std::max(s.zg, 0.0);
    if (IsClayCode(code)) return std::max(0.0, kDrilledClayFactor * s.cu);
    if (code == 7) return std::max(0.0, beta_sigma + kDrilledClayFactor * s.cu);
    return std::max(0.0, beta_sigma);
  }
  const double alpha_cu = AdhesionFactor(s.cu, s.zg, s.gamma, s.units_system) * s.cu;
  if (IsClayCode(code)) return std::max(0.0, alpha_cu);
  if (code == 7) return std::max(0.0, alpha_cu + SandSide(s));
  return SandSide(s);
}

double DrilledSandTipResistance(double phi, int units_system, bool& per_area) {
  per_area = phi >= kPhi30;
  if (phi < kPhi30) return kDrilledTipToken;
  if (phi < kPhi36) return units_system == 2 ? kDrilledTipLowMetric : kDrilledTipLowEnglish;
  return units_system == 2 ? kDrilledTipHighMetric : kDrilledTipHighEnglish;
}

RunStatus EstimateUnitResistance(ModelStore& store, Diagnostics& out, int code, double x,
                                 UnitResistanceEstimate& e) {
  e = UnitResistanceEstimate{};
  double fmax = 0.0, tipmax = 0.0;
  if (auto s = StrengthParameterAt(store, out, StrengthParameter::Fmax, x, fmax);
      s != RunStatus::Ok)
    return s;
  if (auto s = StrengthParameterAt(store, out, StrengthParameter::Tipmax, x, tipmax);
      s != RunStatus::Ok)
    return s;
  if (fmax >= kGivenValue && tipmax >= kGivenValue) return RunStatus::Ok;

  SideSoil soil;
  soil.code = NormalisedSoilCode(code);
  soil.units_system = store.header.units_system;
  if (auto s = SoilAverageUnitWeight(store, out, x, soil.gamma); s != RunStatus::Ok) return s;
  if (auto s = SoilStrength(store, out, x, soil.cu); s != RunStatus::Ok) return s;
  if (auto s = SoilFrictionAngle(store, out, x, soil.phi); s != RunStatus::Ok) return s;
  const double z = x - store.work.soil[1].x_top;  // depth below the soil surface
  soil.zg = z;
  soil.zb = z;

  if (fmax < kGivenValue) {
    e.side_flag = 1;
    e.side_driven = EstimatedSideTransfer(soil, kDrivenPile);
    e.side_drilled = EstimatedSideTransfer(soil, kDrilledShaft);
  }
  if (tipmax >= kGivenValue) return RunStatus::Ok;
  int tip_code = soil.code;
  if (soil.cu >= kCohesiveTipEstimate && soil.phi < kNoFriction) tip_code = 3;
  if (tip_code == 7) return RunStatus::Ok;  // silt: no tip estimate
  e.tip_flag = 1;
  if (tip_code == 4 || tip_code == 8) {
    const double sigma = soil.gamma * std::max(z, 0.0);
    e.tip_driven = BearingFactorNq(soil.phi * 180.0 / store.constants.pi) * sigma;
    bool per_area = true;
    e.tip_drilled = DrilledSandTipResistance(soil.phi, soil.units_system, per_area);
  } else {
    e.tip_driven = e.tip_drilled = kClayBearingFactor * soil.cu;
  }
  return RunStatus::Ok;
}

}  // namespace zanto
