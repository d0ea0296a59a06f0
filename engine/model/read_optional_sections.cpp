// The sections that the flags of the control record switch on, in file
// order: printed p-y curves, user p-y curves, user load-settlement and
// torque-rotation curves, moment-curvature sets, reduction factors along
// depth, soil movement and the curve output options.
#include <string>

#include "engine/model/input_sections.h"

namespace zanto {

namespace {

constexpr int kPresent = 1;  // a flag value that puts its section in the file

// User load-settlement and torque-rotation curves share one record type.
static_assert(limits::kLsPoints <= decltype(UserCurve::points)::kCapacity);
static_assert(limits::kTrPoints <= decltype(UserCurve::points)::kCapacity);

std::string Join(std::string_view a, int i) {
  return std::string(a) + " " + std::to_string(i);
}
std::string Join(std::string_view a, int i, std::string_view b, int j) {
  return Join(a, i) + ", " + Join(b, j);
}

// One free record holding a single count.
RunStatus ReadCount(FieldReader& in, std::string_view field, int capacity, int& n) {
  n = 0;
  in.Begin();
  in.Count(field, capacity, n);
  return in.End();
}

// A record of two integers: a number that is kept but not used, and a count.
RunStatus ReadNumberAndCount(FieldReader& in, std::string_view number_field, int& number,
                             std::string_view count_field, int capacity, int& n) {
  n = 0;
  in.Begin();
  in.Int(number_field, number);
  in.Count(count_field, capacity, n);
  return in.End();
}

// `n` records of two reals each.
template <int N>
RunStatus ReadPoints(FieldReader& in, const std::string& place, int n, std::string_view first,
                     std::string_view second, FixedTable<CurvePoint, N>& points) {
  points.count = n;
  for (int k = 1; k <= n; ++k) {
    in.Place(place + ", point " + std::to_string(k));
    in.Begin();
    in.Real(first, points[k].a);
    in.Real(second, points[k].b);
    if (auto s = in.End(); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

RunStatus ReadPrintedPyCurves(InputContext& c) {
  FieldReader& in = c.in;
  auto& requests = c.store.py_prints;
  in.Section("PRINTED P-Y CURVES");
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  int n = 0;
  if (auto s = ReadCount(in, "number of requests", limits::kPyPrintRequests, n);
      s != RunStatus::Ok) {
    return s;
  }
  requests.count = n;
  for (int i = 1; i <= n; ++i) {
    PyPrintRequest& r = requests[i];
    in.Place(Join("request", i));
    in.Begin();
    in.Int("pile group", r.group);
    if (auto s = CheckReferenceNow(c.store, in, ReferenceKind::kPileGroup, "pile group", r.group);
        s != RunStatus::Ok) {
      return s;
    }
    in.Real("depth", r.depth);
    if (auto s = in.End(); s != RunStatus::Ok) return s;
    int values = 0;
    if (auto s = ReadCount(in, "number of values", limits::kPyPrintValues, values);
        s != RunStatus::Ok) {
      return s;
    }
    r.values.count = values;
    if (values == 0) continue;
    in.Place(Join("request", i) + ", values");
    in.Begin();
    for (int k = 1; k <= values; ++k) in.Real("value " + std::to_string(k), r.values[k]);
    if (auto s = in.End(); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

RunStatus ReadUserPyCurves(InputContext& c) {
  FieldReader& in = c.in;
  auto& sets = c.store.py_sets;
  in.Section("USER P-Y CURVES");
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  int n = 0;
  if (auto s = ReadCount(in, "number of sets", limits::kPySets, n); s != RunStatus::Ok) return s;
  sets.count = n;
  for (int i = 1; i <= n; ++i) {
    UserPySet& set = sets[i];
    int curves = 0;
    in.Place(Join("set", i));
    if (auto s = ReadNumberAndCount(in, "set number", set.number, "number of curves",
                                    limits::kPyCurves, curves);
        s != RunStatus::Ok) {
      return s;
    }
    set.curves.count = curves;
    for (int j = 1; j <= curves; ++j) {
      UserPyCurve& curve = set.curves[j];
      const std::string place = Join("set", i, "curve", j);
      in.Place(place);
      in.Begin();
      in.Real("X coordinate of the curve", curve.x);
      if (auto s = in.End(); s != RunStatus::Ok) return s;
      int points = 0;
      if (auto s = ReadCount(in, "number of points", limits::kPyPoints, points);
          s != RunStatus::Ok) {
        return s;
      }
      if (auto s = ReadPoints(in, place, points, "p", "y", curve.points); s != RunStatus::Ok) {
        return s;
      }
    }
  }
  return RunStatus::Ok;
}

// User load-settlement or torque-rotation curves: the same layout.
template <int Curves>
RunStatus ReadUserCurves(FieldReader& in, std::string_view section, int point_capacity,
                         std::string_view first, std::string_view second,
                         FixedTable<UserCurve, Curves>& curves) {
  in.Section(section);
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  int n = 0;
  if (auto s = ReadCount(in, "number of curves", Curves, n); s != RunStatus::Ok) return s;
  curves.count = n;
  for (int i = 1; i <= n; ++i) {
    UserCurve& curve = curves[i];
    int points = 0;
    const std::string place = Join("curve", i);
    in.Place(place);
    if (auto s = ReadNumberAndCount(in, "curve number", curve.number, "number of points",
                                    point_capacity, points);
        s != RunStatus::Ok) {
      return s;
    }
    if (auto s = ReadPoints(in, place, points, first, second, curve.points); s != RunStatus::Ok) {
      return s;
    }
  }
  return RunStatus::Ok;
}

RunStatus ReadMomentCurvatureSets(InputContext& c) {
  FieldReader& in = c.in;
  auto& sets = c.store.mc_sets;
  in.Section("MOMENT-CURVATURE SETS");
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  int n = 0;
  if (auto s = ReadCount(in, "number of sets", limits::kMcSets, n); s != RunStatus::Ok) return s;
  sets.count = n;
  for (int i = 1; i <= n; ++i) {
    MomentCurvatureSet& set = sets[i];
    int curves = 0;
    in.Place(Join("set", i));
    if (auto s = ReadNumberAndCount(in, "set number", set.number, "number of curves",
                                    limits::kMcCurves, curves);
        s != RunStatus::Ok) {
      return s;
    }
    set.curves.count = curves;
    for (int j = 1; j <= curves; ++j) {
      MomentCurvatureCurve& curve = set.curves[j];
      const std::string place = Join("set", i, "curve", j);
      in.Place(place);
      in.Begin();
      in.Real("axial load", curve.axial_load);
      if (auto s = in.End(); s != RunStatus::Ok) return s;
      int points = 0;
      if (auto s = ReadNumberAndCount(in, "read-past integer", curve.ignored, "number of points",
                                      limits::kMcPoints, points);
          s != RunStatus::Ok) {
        return s;
      }
      if (auto s = ReadPoints(in, place, points, "moment", "curvature", curve.points);
          s != RunStatus::Ok) {
        return s;
      }
    }
  }
  return RunStatus::Ok;
}

RunStatus ReadReductionFactorSets(InputContext& c) {
  FieldReader& in = c.in;
  auto& sets = c.store.rf_sets;
  in.Section("REDUCTION FACTORS ALONG DEPTH");
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  int n = 0;
  if (auto s = ReadCount(in, "number of sets", limits::kRfSets, n); s != RunStatus::Ok) return s;
  sets.count = n;
  for (int i = 1; i <= n; ++i) {
    ReductionFactorSet& set = sets[i];
    int points = 0;
    in.Place(Join("set", i));
    if (auto s = ReadNumberAndCount(in, "set number", set.number, "number of points",
                                    limits::kRfPoints, points);
        s != RunStatus::Ok) {
      return s;
    }
    set.points.count = points;
    for (int k = 1; k <= points; ++k) {
      ReductionFactorPoint& p = set.points[k];
      in.Place(Join("set", i, "point", k));
      in.Begin();
      in.Real("depth", p.depth);
      in.Real("p-factor", p.p_factor);
      in.Real("y-factor", p.y_factor);
      if (auto s = in.End(); s != RunStatus::Ok) return s;
    }
  }
  return RunStatus::Ok;
}

RunStatus ReadSoilMovement(InputContext& c) {
  FieldReader& in = c.in;
  SoilMovementCurve& curve = c.store.soil_movement;
  in.Section("SOIL MOVEMENT");
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  int n = 0;
  if (auto s = ReadCount(in, "number of points", limits::kSoilMovementPoints, n);
      s != RunStatus::Ok) {
    return s;
  }
  curve.count = n;
  for (int k = 1; k <= n; ++k) {
    in.Place(Join("point", k));
    in.Begin();
    in.Real("depth", curve[k].depth);
    in.Real("movement in Y", curve[k].move_y);
    in.Real("movement in Z", curve[k].move_z);
    if (auto s = in.End(); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

template <int N>
RunStatus ReadOutputList(FieldReader& in, int list, FixedTable<double, N>& values) {
  const std::string place = Join("list", list);
  in.Place(place);
  int n = 0;
  if (auto s = ReadCount(in, "count of list " + std::to_string(list), N, n); s != RunStatus::Ok) {
    return s;
  }
  values.count = n;
  for (int k = 1; k <= n; ++k) {
    in.Place(place + ", value " + std::to_string(k));
    in.Begin();
    in.Real("value", values[k]);
    if (auto s = in.End(); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

RunStatus ReadCurveOutputOptions(InputContext& c) {
  FieldReader& in = c.in;
  CurveOutputOptions& o = c.store.curve_output;
  in.Section("CURVE OUTPUT OPTIONS");
  if (auto s = in.Header(); s != RunStatus::Ok) return s;
  in.Place("options record");
  in.Begin();
  in.Int("curve writer option", o.option);
  in.Int("list 1 present", o.list1_present);
  in.Int("list 2 present", o.list2_present);
  if (auto s = in.End(); s != RunStatus::Ok) return s;
  // A list that is absent has no values.
  o.list1.count = 0;
  o.list2.count = 0;
  if (o.list1_present == kPresent) {
    if (auto s = ReadOutputList(in, 1, o.list1); s != RunStatus::Ok) return s;
  }
  if (o.list2_present == kPresent) {
    if (auto s = ReadOutputList(in, 2, o.list2); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

// Values that put the interaction beyond its model: a modulus ratio above 1
// (softer at the tips than at mid-depth) or a Poisson's ratio of 0.5 and
// more (no radius of influence left).
constexpr double kLargestRho = 1.0;
constexpr double kLargestNu = 0.5;

RunStatus CheckAxialInteraction(InputContext& c, int line) {
  const AxialInteractionInput& a = c.store.axial_interaction;
  const ModelHeader& h = c.store.header;
  FieldReader& in = c.in;
  if (a.method == 0) return RunStatus::Ok;
  if (!(a.rho > 0.0 && a.rho <= kLargestRho))
    return in.Reject(line, "\"modulus ratio rho\" is " + RealForMessage(a.rho) +
                               "; it must be above 0 and at most 1");
  if (!(a.nu >= 0.0 && a.nu < kLargestNu))
    return in.Reject(line, "\"Poisson's ratio\" is " + RealForMessage(a.nu) +
                               "; it must be at least 0 and below 0.5");
  if (a.row_spacing < 0.0)
    return in.Reject(line, "\"row spacing\" is " + RealForMessage(a.row_spacing) +
                               "; it must not be negative");
  if (h.analysis_type == 3 && h.flexible_cap >= 1)
    return in.Reject(line,
                     "the axial interaction needs the rigid cap; the plate analysis of a "
                     "flexible cap does not take it");
  if (h.analysis_type != 2 || a.row_spacing > 0.0) return RunStatus::Ok;
  for (int g = 1; g <= c.store.groups.count; ++g) {
    const PileGroup& row = c.store.groups[g];
    if (row.piles > 1 && !(row.spacing > 0.0))
      return in.Reject(line, "pile group " + std::to_string(g) + " holds " +
                                 std::to_string(row.piles) +
                                 " piles but no pile spacing; give the \"row spacing\"");
  }
  return RunStatus::Ok;
}

}  // namespace

RunStatus ReadAxialInteraction(InputContext& c) {
  FieldReader& in = c.in;
  AxialInteractionInput& a = c.store.axial_interaction;
  a = AxialInteractionInput{};
  in.Section("AXIAL INTERACTION");
  if (!in.TrailingHeader("AXIAL INTERACTION")) return in.Status();
  in.Place("record 1");
  in.Begin();
  in.IntInRange("interaction method", 0, 1, a.method);
  in.Real("modulus ratio rho", a.rho);
  in.Real("Poisson's ratio", a.nu);
  in.Real("row spacing", a.row_spacing);
  if (auto s = in.End(); s != RunStatus::Ok) return s;
  a.line = in.LastLine();
  return CheckAxialInteraction(c, a.line);
}

RunStatus ReadOptionalSections(InputContext& c) {
  const ModelHeader& h = c.store.header;
  ModelStore& store = c.store;
  FieldReader& in = c.in;
  // Tables of sections that are absent hold nothing, so that no reference
  // can point into them.
  store.py_prints.count = 0;
  store.py_sets.count = 0;
  store.ls_curves.count = 0;
  store.tr_curves.count = 0;
  store.mc_sets.count = 0;
  store.rf_sets.count = 0;
  store.soil_movement.count = 0;
  if (h.printed_py_curves == kPresent) {
    if (auto s = ReadPrintedPyCurves(c); s != RunStatus::Ok) return s;
  }
  if (h.user_py_curves == kPresent) {
    if (auto s = ReadUserPyCurves(c); s != RunStatus::Ok) return s;
  }
  if (h.user_ls_curves == kPresent) {
    if (auto s = ReadUserCurves(in, "USER LOAD-SETTLEMENT CURVES", limits::kLsPoints,
                                "displacement", "axial load", store.ls_curves);
        s != RunStatus::Ok) {
      return s;
    }
  }
  if (h.user_tr_curves == kPresent) {
    if (auto s = ReadUserCurves(in, "USER TORQUE-ROTATION CURVES", limits::kTrPoints, "rotation",
                                "torsional moment", store.tr_curves);
        s != RunStatus::Ok) {
      return s;
    }
  }
  if (h.moment_curvature == kPresent) {
    if (auto s = ReadMomentCurvatureSets(c); s != RunStatus::Ok) return s;
  }
  if (h.reduction_along_depth == kPresent) {
    if (auto s = ReadReductionFactorSets(c); s != RunStatus::Ok) return s;
  }
  if (h.soil_movement == kPresent) {
    if (auto s = ReadSoilMovement(c); s != RunStatus::Ok) return s;
  }
  if (h.curve_output == kPresent) {
    if (auto s = ReadCurveOutputOptions(c); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

}  // namespace zanto
