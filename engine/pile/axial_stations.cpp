#include "engine/pile/axial_stations.h"

#include <cmath>

#include "engine/pile/axial_soil_lookup.h"
#include "engine/pile/axial_transfer_shapes.h"
#include "engine/pile/axial_unit_resistance.h"

namespace zanto {

namespace {

// An input FMAX or TIPMAX below this asks for the estimate.
constexpr double kGivenValue = 1.0e-10;
// Side transfer forced on the stations at and above the soil surface,
// force per area: the pile takes practically no side load there.
constexpr double kSurfaceTmax = 1.0e-6;
// Degrees per radian of the station friction angles (180 / 3.1416).
constexpr double kStationPi = 3.1416;
// Station offsets below a layer top and above its bottom, length units.
constexpr double kBelowTop = 0.1;
constexpr double kAboveBottom = 1.0;
// Tip area of the pull-out direction: the tip carries practically nothing.
constexpr double kPullOutTipArea = 0.0001;
// A tip with cohesion and no friction angle bears as stiff clay (code 3).
constexpr double kCohesiveTip = 0.1;
constexpr double kNoFriction = 0.0001;
constexpr double kClayBearingFactor = 9.0;

// What a tip without E50 or without cohesion says, and its status.
struct TipFailure {
  Condition condition;
  RunStatus status;
};
struct TipFailures {
  TipFailure zero_e50;
  TipFailure zero_cohesion;
};

TipFailures TipFailuresOf(CurveFamily family) {
  if (family == CurveFamily::TorqueRotation) {
    return {{Condition::TorqueRotationTipZeroE50, RunStatus::TorqueRotationZeroE50},
            {Condition::TorqueRotationTipZeroCohesion, RunStatus::TorqueRotationZeroCohesion}};
  }
  return {{Condition::LoadSettlementTipZeroE50, RunStatus::LoadSettlementZeroE50},
          {Condition::LoadSettlementTipZeroCohesion, RunStatus::LoadSettlementZeroCohesion}};
}

int SectionCount(const ModelStore& store, int property) {
  return store.properties[property].sections.count;
}

// The reader lets no pile without sections or increments reach the
// analysis; meeting one is a fault of the engine.
RunStatus LoadPileData(const ModelStore& store, Diagnostics& out, int group, int property,
                       AxialWorkSet& w) {
  if (property < 1 || property > limits::kPileProperties || group < 1 ||
      group > store.work.groups.Capacity()) {
    out.push_back(
        {.condition = Condition::AxialCurvesGroupOutOfRange, .group = group, .property = property});
    return RunStatus::InternalError;
  }
  const PileProperty& pp = store.properties[property];
  const int nsec = pp.sections.count;
  if (nsec < 1 || nsec > limits::kSections || pp.increments < 1 ||
      pp.increments > limits::kIncrements) {
    out.push_back({.condition = Condition::AxialCurvesPropertyOutOfRange,
                   .group = group,
                   .property = property,
                   .values = {static_cast<double>(nsec), static_cast<double>(pp.increments)}});
    return RunStatus::InternalError;
  }
  const GroupRow& row = store.work.groups[group];
  w.property = property;
  w.group = group;
  w.pile_type = pp.pile_type == kDrilledShaft ? kDrilledShaft : kDrivenPile;
  w.units_system = store.header.units_system;
  w.length = pp.length;
  w.increments = pp.increments;
  w.h = pp.length / pp.increments;
  w.diameter = store.work.sections[property][1].top.diameter;
  w.head_x = row.x;
  w.ground_x = row.x + row.ground;
  return RunStatus::Ok;
}

void AddStation(AxialWorkSet& w, double x, int code) {
  AxialStation& st = w.stations[++w.station_count];
  st = AxialStation{};
  st.x = x;
  st.code = code;
}

void LayOutStations(const WorkingTables& work, CurveFamily family, AxialWorkSet& w) {
  w.station_count = 0;
  const int layers = work.soil.count;
  if (layers < 1) return;
  if (family == CurveFamily::LoadSettlement) {
    AddStation(w, 0.0, work.soil[1].model);
    AddStation(w, work.soil[1].x_top, work.soil[1].model);
  }
  for (int l = 1; l <= layers; ++l) {
    const SoilRow& row = work.soil[l];
    const double t = row.x_top;
    const double b = row.x_bottom;
    if (family == CurveFamily::LoadSettlement) {
      AddStation(w, t + kBelowTop, row.model);
      AddStation(w, (t + kBelowTop + b) / 2.0, row.model);
    } else {
      AddStation(w, t, row.model);
      AddStation(w, (t + b) / 2.0, row.model);
    }
    AddStation(w, b - kAboveBottom, row.model);
  }
}

// Stations whose side transfer is forced to the surface value.
int ForcedStations(CurveFamily family) {
  return family == CurveFamily::LoadSettlement ? 2 : 1;
}

void BuildStiffnessTable(const ModelStore& store, CurveFamily family, AxialWorkSet& w) {
  const int nsec = SectionCount(store, w.property);
  w.stiffness_count = 0;
  for (int i = 1; i <= nsec; ++i) {
    const SectionProperties& sp = store.work.sections[w.property][i];
    const double top = i == 1 ? 0.0 : store.work.sections[w.property][i - 1].to;
    const bool torsion = family == CurveFamily::TorqueRotation;
    w.stiffness_s[++w.stiffness_count] = top;
    w.stiffness_value[w.stiffness_count] = torsion ? sp.top.gj : sp.e * sp.top.area;
    w.stiffness_s[++w.stiffness_count] = sp.to;
    w.stiffness_value[w.stiffness_count] = torsion ? sp.bottom.gj : sp.e * sp.bottom.area;
  }
}

int TipLayerCode(const WorkingTables& work, double xt) {
  for (int l = 1; l <= work.soil.count; ++l) {
    if (work.soil[l].x_bottom > xt) return work.soil[l].model;
  }
  return work.soil.count >= 1 ? work.soil[work.soil.count].model : 1;
}

}  // namespace

RunStatus SideTransferAt(ModelStore& store, Diagnostics& out, int code, int pile_type, double x,
                         double ground_x, double& tmax, double& phi_deg) {
  tmax = 0.0;
  phi_deg = 0.0;
  if (auto s = StrengthParameterAt(store, out, StrengthParameter::Fmax, x, tmax);
      s != RunStatus::Ok)
    return s;
  if (tmax < kGivenValue) {
    SideSoil soil;
    soil.code = code;
    soil.units_system = store.header.units_system;
    if (auto s = SoilStrength(store, out, x, soil.cu); s != RunStatus::Ok) return s;
    if (auto s = SoilAverageUnitWeight(store, out, x, soil.gamma); s != RunStatus::Ok) return s;
    if (auto s = SoilFrictionAngle(store, out, x, soil.phi); s != RunStatus::Ok) return s;
    soil.zg = x - ground_x;
    soil.zb = x;
    tmax = EstimatedSideTransfer(soil, pile_type);
  }
  double bphi = 0.0;
  if (auto s = StrengthParameterAt(store, out, StrengthParameter::Bphi, x, bphi);
      s != RunStatus::Ok)
    return s;
  phi_deg = bphi * 180.0 / kStationPi;
  return RunStatus::Ok;
}

RunStatus BuildShaftCurves(ModelStore& store, Diagnostics& out, int group, int property,
                           CurveFamily family, bool trace, AxialWorkSet& w) {
  if (auto s = LoadPileData(store, out, group, property, w); s != RunStatus::Ok) return s;
  LayOutStations(store.work, family, w);
  for (int k = 1; k <= w.station_count; ++k) {
    AxialStation& st = w.stations[k];
    if (auto s =
            SideTransferAt(store, out, st.code, w.pile_type, st.x, w.ground_x, st.tmax, st.phi_deg);
        s != RunStatus::Ok) {
      return s;
    }
    if (k <= ForcedStations(family)) st.tmax = kSurfaceTmax;
    const int code = NormalisedSoilCode(st.code);
    if (trace && w.pile_type == kDrivenPile && (code == 4 || code == 8)) {
      out.push_back({.condition = Condition::SideTransferTrace,
                     .group = group,
                     .property = property,
                     .x = st.x,
                     .values = {static_cast<double>(k), st.tmax}});
    }
    BuildTzCurve(SelectTzShape(st.code, w.pile_type, st.phi_deg), st.tmax, st.phi_deg, w.diameter,
                 w.units_system, st.t, st.z);
  }
  return RunStatus::Ok;
}

RunStatus BuildTipCurve(ModelStore& store, Diagnostics& out, int direction, CurveFamily family,
                        AxialWorkSet& w) {
  for (int k = 1; k <= w.station_count; ++k) w.stations[k].x -= w.head_x;
  BuildStiffnessTable(store, family, w);

  const int nsec = SectionCount(store, w.property);
  const SectionProperties& last = store.work.sections[w.property][nsec];
  const double xt = w.length + w.head_x;
  const double zt = xt - w.ground_x;
  const double area = direction == kCompression ? last.bottom.area : kPullOutTipArea;
  double cu = 0.0, phi = 0.0;
  if (auto s = SoilStrength(store, out, xt, cu); s != RunStatus::Ok) return s;
  const double e50 = SoilE50(store, xt);
  if (auto s = SoilFrictionAngle(store, out, xt, phi); s != RunStatus::Ok) return s;
  int code = NormalisedSoilCode(TipLayerCode(store.work, xt));
  if (cu > kCohesiveTip && phi < kNoFriction) code = 3;

  double tipmax = 0.0;
  if (auto s = StrengthParameterAt(store, out, StrengthParameter::Tipmax, xt, tipmax);
      s != RunStatus::Ok) {
    return s;
  }
  double qmax = tipmax * area;
  if (qmax < kGivenValue) {
    const bool sand = code == 4 || code == 7 || code == 8;
    if (!sand) {
      qmax = kClayBearingFactor * cu * area;
    } else if (w.pile_type == kDrivenPile) {
      double gamma = 0.0;
      if (auto s = SoilAverageUnitWeight(store, out, xt, gamma); s != RunStatus::Ok) return s;
      const double nq = BearingFactorNq(phi * 180.0 / store.constants.pi);
      qmax = nq * gamma * (zt > 0.0 ? zt : 0.0) * area;
    } else {
      bool per_area = true;
      const double q = DrilledSandTipResistance(phi, w.units_system, per_area);
      qmax = per_area ? q * area : q;
    }
  }
  w.tip_code = code;
  w.qmax = qmax;

  QwInput in;
  in.tip_code = code;
  in.pile_type = w.pile_type;
  in.qmax = qmax;
  in.diameter = w.diameter;
  in.tip_diameter = last.bottom.diameter;
  in.e50 = e50;
  in.phi_deg = w.station_count >= 1 ? w.stations[w.station_count].phi_deg : 0.0;
  in.units_system = w.units_system;
  const TipFailures failures = TipFailuresOf(family);
  const auto failed = [&](const TipFailure& f) {
    out.push_back({.condition = f.condition, .group = w.group, .property = w.property, .x = xt});
    return f.status;
  };
  switch (BuildQwCurve(in, w.tip_q, w.tip_w)) {
    case QwOutcome::ZeroE50:
      return failed(failures.zero_e50);
    case QwOutcome::ZeroCapacity:
      return failed(failures.zero_cohesion);
    case QwOutcome::Ok:
      break;
  }
  return RunStatus::Ok;
}

double StationTransfer(const AxialStation& st, double z) {
  const int n = st.points;
  for (int j = 1; j <= n; ++j) {
    if (st.z[j] >= z) {
      if (j == 1) return st.t[1];
      const double span = st.z[j] - st.z[j - 1];
      if (span <= 0.0) return st.t[j];
      return st.t[j - 1] + (z - st.z[j - 1]) * (st.t[j] - st.t[j - 1]) / span;
    }
  }
  return st.t[n];
}

double TransferAt(const AxialWorkSet& w, double s, double z) {
  const int n = w.station_count;
  if (n < 1) return 0.0;
  int k = 0;
  for (int j = 1; j <= n; ++j) {
    if (w.stations[j].x > s) {
      k = j;
      break;
    }
  }
  if (k == 0) return StationTransfer(w.stations[n], z);
  if (k == 1) return StationTransfer(w.stations[1], z);
  // Every station before k lies at or above s, so the span is positive.
  const AxialStation& a = w.stations[k - 1];
  const AxialStation& b = w.stations[k];
  const double ta = StationTransfer(a, z);
  if (s == a.x) return ta;
  const double tb = StationTransfer(b, z);
  return ta + (s - a.x) * (tb - ta) / (b.x - a.x);
}

double StiffnessAt(const AxialWorkSet& w, double s) {
  const int n = w.stiffness_count;
  if (n < 1) return 0.0;
  for (int i = 2; i <= n; ++i) {
    if (w.stiffness_s[i] >= s) {
      const double span = w.stiffness_s[i] - w.stiffness_s[i - 1];
      if (span <= 0.0) return w.stiffness_value[i];
      return w.stiffness_value[i - 1] +
             (s - w.stiffness_s[i - 1]) * (w.stiffness_value[i] - w.stiffness_value[i - 1]) / span;
    }
  }
  return w.stiffness_value[n];
}

double TipLoadAt(const AxialWorkSet& w, double wt) {
  int k = kTransferPoints;
  for (int j = 1; j <= kTransferPoints; ++j) {
    if (w.tip_w[j] >= wt) {
      k = j;
      break;
    }
  }
  if (k == 1) return 0.0;
  const double span = w.tip_w[k] - w.tip_w[k - 1];
  if (span <= 0.0) return w.tip_q[k];
  return w.tip_q[k - 1] + (wt - w.tip_w[k - 1]) * (w.tip_q[k] - w.tip_q[k - 1]) / span;
}

}  // namespace zanto
