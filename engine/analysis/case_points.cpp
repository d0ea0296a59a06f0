/*
 * Runs one load case as a sequence of estimation points, each made of one or more solver passes.
 * RunCasePoints classifies the case's stiffness option and sizes the levels and points in the
 * shared AnalysisState. It then dispatches each point to a flexibility, foundation or full-load
 * runner, and the last point is always the full load. Each runner sets the state fields the solver
 * reads (mode, dof, passes, pass, control value, load vector FV) before SolvePass, and then calls
 * EvaluatePoint. Target-deflection passes pick their load factor by secant interpolation over
 * (response, factor) pairs kept sorted by InsertPair.
 */
#include "engine/analysis/case_points.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analysis/case_loads.h"
#include "engine/analysis/foundation_controls.h"
#include "engine/analysis/stiffness_estimation.h"
#include "engine/capplate/cap_plate_model.h"
#include "engine/model/stiffness_levels.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"
#include "engine/results/pile_response_output.h"

namespace zanto {

namespace {

// Stiffness estimation options: 1 to 10 cap flexibility, 11 or more
// foundation stiffness.
constexpr int kFoundationOption = 11;
// From this number of stiffness values on, the last 12 slots hold the
// controls of the detailed form and the values before them are the levels.
constexpr int kDetailedValues = 13;
// Example: 15 stiffness values give 15 - 12 = 3 levels, with slots 4 to 15 holding the controls;
// 12 values or fewer are all levels.
constexpr int kDetailedControls = 12;

std::string I5(int v) {
  return FormatI(5, v);
}

void Line(Channels& io, int n, const std::string& text) {
  io[n].WriteLine(text);
}

// Resets the reduction factors to 1.0 and the combination index to 0, so nothing from an earlier
// case or combination carries into this case's passes.
void FillBlockFromCase(AnalysisState& a, const LoadCase& c, int load_case) {
  CopyControls(a, c.controls);
  a.bending_rf = 1.0;
  a.shear_rf = 1.0;
  a.current_case = load_case;
  a.current_combination = 0;
  a.stiffness_option = c.stiffness_option;
  a.stiffness_params[0] = c.stiffness_params[0];
  a.stiffness_params[1] = c.stiffness_params[1];
}

// One solver run of a load case, with the equivalent stiffness listing
// (channel 23) open around it.
RunStatus SolvePass(DriverRun& run, int load_case) {
  // The listing is opened anew for every pass and closed after the solver returns, whatever its
  // status.
  if (RunStatus s = OpenDriverChannel(run.io, ch::kEquivalentStiffness); s != RunStatus::Ok) {
    return s;
  }
  Line(run.io, ch::kEquivalentStiffness, "LOAD CASE : " + I5(load_case));
  const RunStatus s = run.hooks.SolveCap(run.store, run.io, 0, run.solver_py_flag);
  run.io[ch::kEquivalentStiffness].Close();
  return s;
}

// EvaluateFlexibility does nothing unless estimation_mode is 2, so only flexibility points write
// tables here; full-load and foundation points set mode 0 first.
RunStatus EvaluatePoint(DriverRun& run, int point) {
  AnalysisState& a = run.store.analysis;
  return EvaluateFlexibility(run.store, run.io, a.estimation_mode, point, a.passes,
                             run.store.header.analysis_type, a.dofs, a.cap_stiffness_open);
}

// The last point: the case under its full load, one pass.
RunStatus RunFullLoadPoint(DriverRun& run, int load_case, int point, bool after_flexibility) {
  ModelStore& store = run.store;
  AnalysisState& a = store.analysis;
  // After a flexibility estimation, the cap stiffness is first computed from the flexibility
  // results, using the case's two stiffness parameters and its levels.
  if (after_flexibility) {
    if (RunStatus s =
            CapStiffnessFromFlexibility(store, run.io, a.stiffness_params[0], a.stiffness_params[1],
                                        a.levels, a.dofs, a.level_values);
        s != RunStatus::Ok) {
      return s;
    }
  }
  store.cap_state.FV = FormCaseLoad(store, load_case, true);
  a.reference_load = store.cap_state.FV;
  a.estimation_mode = 0;
  a.target_switch = 0;
  a.control_value = 0;
  a.dof = 1;
  a.passes = 1;
  a.pass = 1;
  Line(run.io, ch::kCaseStatus, "      ANALYSIS DUE TO TOTAL LOAD");
  if (point >= 2) {
    for (int n : {ch::kRuntimeLog, ch::kCapTrace}) {
      Line(run.io, n, "");
      Line(run.io, n, "     ANALYSIS DUE TO TOTAL LOAD");
    }
  }
  if (RunStatus s = SolvePass(run, load_case); s != RunStatus::Ok) return s;
  return EvaluatePoint(run, point);
}

// Cap flexibility point: a load in degree of freedom `dof` alone, once per
// level.
RunStatus RunFlexibilityPoint(DriverRun& run, int load_case, int dof) {
  ModelStore& store = run.store;
  AnalysisState& a = store.analysis;
  ClearNodeLoads(store);
  a.estimation_mode = 2;
  a.target_switch = 0;
  a.dof = dof;
  a.passes = a.levels;
  bool skip = false;
  PrepareFlexibilityDof(store, run.io, 2, dof, store.header.analysis_type, a.levels, a.dofs,
                        a.reference_load, skip);
  if (skip) return RunStatus::Ok;
  if (RunStatus s = OpenDriverChannel(run.io, ch::kCapStiffness); s != RunStatus::Ok) return s;
  a.cap_stiffness_open = true;
  for (int d = 1; d <= a.levels; ++d) {
    a.pass = d;
    store.cap_state.FV = CapVector{};
    // Example: a reference component of 200 and a level value of 0.25 give a load of 50 here and 0
    // in every other component.
    store.cap_state.FV[dof] = a.reference_load[dof] * a.level_values[d];
    const std::string text = "DOF : " + I5(dof) + " POINT : " + I5(d);
    Line(run.io, ch::kRuntimeLog, "     " + text);
    run.io[ch::kRuntimeLog].Commit();
    Line(run.io, ch::kCaseStatus, "      " + text);
    if (RunStatus s = SolvePass(run, load_case); s != RunStatus::Ok) return s;
  }
  return EvaluatePoint(run, dof);
}

// The load of a pass: the reference load times the factor, or only the
// controlled component times the factor when the axial flag is set.
CapVector ScaledLoad(const CapVector& base, double factor, int only_component) {
  // Example: base (10, 0, 200, 0, 0, 0) with factor 0.5 and component 3 gives (10, 0, 100, 0, 0,
  // 0).
  CapVector load = base;
  if (only_component != 0) {
    load[only_component] *= factor;
  } else {
    for (int i = 1; i <= 6; ++i) load[i] *= factor;
  }
  return load;
}

void WriteFactorLines(Channels& io, double factor, const CapVector& load) {
  std::string components = "     LOAD : ";
  for (int i = 1; i <= 6; ++i) components += FormatE(13, 5, load[i]);
  for (int n : {ch::kRuntimeLog, ch::kCapTrace}) {
    Line(io, n, "     LOAD FACTOR : " + FormatF(12, 5, factor));
    Line(io, n, components);
  }
}

// Foundation stiffness point p (p <= m): the case's load at level Lp, in one
// pass or, with target deflections, in passes whose load factors home in on
// the target.
RunStatus RunFoundationPoint(DriverRun& run, int load_case, int p, ResponsePairs& first_pairs) {
  ModelStore& store = run.store;
  Channels& io = run.io;
  AnalysisState& a = store.analysis;
  const int ndof = store.header.analysis_type == 2 ? 3 : 6;
  const FoundationControls fc = ReadFoundationControls(a.level_values, a.levels, ndof);
  const double level = a.level_values[p];
  const bool targets = fc.target_flag == 1;
  // Only one component scales when targets are on and the axial flag is non-zero; if c names no
  // degree of freedom, only_c is 0 and the whole load scales.
  const int only_c = (targets && fc.axial_flag != 0.0) ? fc.controlled : 0;

  const CapVector eq = FormCaseLoad(store, load_case, false);
  a.reference_load = ScaledLoad(eq, level, only_c);
  // Example: level 0.5 and a controlled target of 0.02 give a target of 0.01 at this point; with
  // no controlled degree of freedom the target is 0.
  a.target_value = fc.controlled != 0 ? level * fc.targets[fc.controlled - 1] : 0.0;
  a.estimation_mode = 0;
  a.dof = 1;

  const std::string text = "STIFFNESS ESTIMATION, POINT : " + I5(p) + "/" + I5(a.levels) +
                           " FACTOR : " + FormatF(12, 5, level);
  Line(io, ch::kRuntimeLog, "");
  Line(io, ch::kRuntimeLog, "     " + text);
  io[ch::kRuntimeLog].Commit();
  Line(io, ch::kCaseStatus, "      " + text);
  Line(io, ch::kReport, "");
  Line(io, ch::kReport, "       N:" + I5(p) + "  FACTOR :" + FormatF(10, 4, level));

  a.passes = targets ? fc.pass_count : 1;
  a.target_switch = 1;
  a.controlled_dof = fc.controlled;
  a.target_tolerance = fc.tolerance;
  // The first pair of point 1 (the response at zero load) starts the list of
  // every later point.
  ResponsePairs pairs;
  if (p > 1 && first_pairs.count > 0) InsertPair(pairs, first_pairs[1]);
  // Trace with targets at point 1: the pairs start empty, so pass 1 uses factor 0.0, pass 2 uses
  // 1.0, and later passes interpolate. At later points, the copied zero-load pair makes pass 1 use
  // 1.0.
  for (int q = 1; q <= a.passes; ++q) {
    a.pass = q;
    double f = 1.0;
    if (targets) {
      f = SecantLoadFactor(pairs, a.target_value);
      store.cap_state.FV = ScaledLoad(a.reference_load, f, only_c);
      WriteFactorLines(io, f, store.cap_state.FV);
    } else {
      store.cap_state.FV = a.reference_load;
    }
    // Control codes handed to the pass: 3 without targets, 0 for a single target pass, 1 for the
    // last of several passes, and 2 for the others.
    a.control_value = !targets ? 3 : a.passes == 1 ? 0 : q == a.passes ? 1 : 2;
    if (RunStatus s = SolvePass(run, load_case); s != RunStatus::Ok) return s;
    // Read after the pass: a value below 1 ends the loop without recording a pair.
    if (a.control_value < 1) break;
    const ResponsePair pair{a.computed_deflection, f};
    InsertPair(pairs, pair);
    if (p == 1 && first_pairs.count == 0) InsertPair(first_pairs, pair);
  }
  if (RunStatus s = EvaluatePoint(run, p); s != RunStatus::Ok) return s;

  // A negative control value marks the point with -1 in the results data and skips the pile
  // response and the equivalent stiffness.
  if (a.control_value < 0) {
    Line(io, ch::kResultsData, "       -1   N:" + I5(p) + "  FACTOR :" + FormatF(10, 4, level));
    return RunStatus::Ok;
  }
  if (RunStatus s = ReadPileResponse(store, io); s != RunStatus::Ok) return s;
  Line(io, ch::kStiffnessData, "     POINT=" + I5(p));
  Array1<double, 36> ko;
  // The axial switch is 1 only for a positive axial flag; the pile condensation then adds the
  // geometric stiffness of the axial force.
  return EquivalentFoundationStiffness(store, io, fc.axial_flag > 0.0 ? 1 : 0, a.levels, p, level,
                                       a.point_load, a.point_displacement, ko);
}

}  // namespace

void CopyControls(AnalysisState& a, const SolutionControls& k) {
  a.cap_tolerance = k.cap_tolerance;
  a.pile_tolerance = k.pile_tolerance;
  a.load_increment_factor = k.increment_factor;
  a.min_load_increment_factor = k.min_increment_factor;
  a.max_cap_iterations = k.cap_iterations;
  a.max_pile_iterations = k.pile_iterations;
  a.loading_kind = k.loading_kind;
  a.cycles = k.cycles;
  a.print_option = k.print_option;
  a.print_interval = k.print_interval;
  a.use_alternate_tolerance = k.alt_tolerance;
  a.cap_deflection_tolerance = k.alt_deflection_tolerance;
  a.cap_rotation_tolerance = k.alt_rotation_tolerance;
  a.axial_variation = k.axial_variation;
}

RunStatus OpenDriverChannel(Channels& io, int n) {
  const std::string& path = io.path[static_cast<std::size_t>(n)];
  // An empty path fails without any attempt to open, and the message then ends with an empty name.
  if (!path.empty() && io[n].OpenForWriting(path)) return RunStatus::Ok;
  Channel& log = io[ch::kRuntimeLog];
  WriteFreeText(log,
                "run error: cannot open the file of channel " + std::to_string(n) + ": " + path);
  log.Commit();
  return RunStatus::FileOpenError;
}

double SecantLoadFactor(const ResponsePairs& pairs, double target) {
  const int n = pairs.count;
  if (n == 0) return 0.0;
  if (n == 1) return 1.0;
  int k = 0;
  for (int j = 1; j < n && k == 0; ++j) {
    const double r0 = pairs[j].response, r1 = pairs[j + 1].response;
    if ((r0 <= target && target <= r1) || (r1 <= target && target <= r0)) k = j;
  }
  if (k == 0) {
    // Outside the recorded responses: on the side of the first response the
    // first interval, otherwise the last.
    const double r1 = pairs[1].response, rn = pairs[n].response;
    // Example: responses 0, 0.01 and 0.02 at factors 0, 1 and 2 with target 0.03 enclose nothing.
    // The responses rise and the target lies above the first, so k = 2 and the result extrapolates
    // to 1 + 0.02 * 1 / 0.01 = 3.
    k = ((target < r1 && r1 <= rn) || (target > r1 && r1 >= rn)) ? 1 : n - 1;
  }
  const ResponsePair& lo = pairs[k];
  const ResponsePair& hi = pairs[k + 1];
  const double dr = hi.response - lo.response;
  if (dr == 0.0) return hi.factor;
  return lo.factor + (target - lo.response) * (hi.factor - lo.factor) / dr;
}

void InsertPair(ResponsePairs& pairs, const ResponsePair& pair) {
  if (pairs.count >= ResponsePairs::Capacity()) return;
  int at = pairs.count + 1;
  // Shifts only past strictly larger factors; the pairs are 1-based, so count + 1 is the first
  // free slot.
  while (at > 1 && pairs[at - 1].factor > pair.factor) {
    pairs[at] = pairs[at - 1];
    --at;
  }
  pairs[at] = pair;
  ++pairs.count;
}

RunStatus RunCasePoints(DriverRun& run, int load_case) {
  ModelStore& store = run.store;
  Channels& io = run.io;
  AnalysisState& a = store.analysis;
  const LoadCase& c = store.cases[load_case];
  FillBlockFromCase(a, c, load_case);

  // A flexible cap has no cap displacement to estimate a stiffness from:
  // its case is analysed under the full load alone, and the report says so.
  const bool plate = CapIsFlexible(store.header);
  // The message is written only when the case asked for an estimation; the option is then forced
  // to 0 below.
  if (plate && c.stiffness_option != 0) {
    for (int n : {ch::kReport, ch::kRuntimeLog}) {
      Line(io, n, "");
      Line(io, n,
           "     STIFFNESS ESTIMATION IS NOT AVAILABLE FOR A FLEXIBLE CAP:"
           " ONLY THE FULL LOAD IS ANALYSED");
    }
  }
  const int option = plate ? 0 : c.stiffness_option;
  // Options 1 to 10 select cap flexibility, 11 and above select foundation stiffness, and 0 or
  // below gives a plain analysis.
  const bool flexibility = option >= 1 && option < kFoundationOption;
  const bool foundation = option >= kFoundationOption;
  // A count of 0 stands for the ten default load levels.
  const StiffnessValues values = StiffnessLevels(c);
  const int nvalues = std::clamp(values.count, 0, limits::kStiffnessValues);
  a.levels = nvalues >= kDetailedValues ? nvalues - kDetailedControls : nvalues;
  a.level_values = {};
  if (flexibility || foundation) {
    for (int k = 1; k <= nvalues; ++k) a.level_values[k] = values[k];
  }
  const int cap_dofs = store.header.analysis_type == 2 ? 3 : 6;
  a.dofs = flexibility ? cap_dofs : 1;
  // Example: a three-dimensional flexibility estimation has 6 + 1 = 7 points, four foundation
  // levels give 5 points, and a plain analysis has 1.
  a.points = flexibility ? cap_dofs + 1 : foundation ? a.levels + 1 : 1;
  a.estimation_mode = 0;
  a.target_switch = 0;
  a.control_value = 0;

  // The last argument is true only for a plain analysis, matching the full-load point.
  store.cap_state.FV = FormCaseLoad(store, load_case, !flexibility && !foundation);
  a.reference_load = store.cap_state.FV;

  if (flexibility) {
    for (int n : {ch::kReport, ch::kSummary}) {
      Line(io, n, "");
      Line(io, n, "");
    }
    for (int n : {ch::kReport, ch::kSummary, ch::kResultsData, ch::kRuntimeLog}) {
      Line(io, n, "     * PILE CAP FLEXIBILITY ESTIMATION *");
    }
    io[ch::kRuntimeLog].Commit();
    if (RunStatus s = OpenDriverChannel(io, ch::kCapFlexibility); s != RunStatus::Ok) return s;
  }
  if (foundation) {
    Line(io, ch::kStiffnessData,
         "     LOAD CASE=" + I5(load_case) + "     NPOINTS=" + I5(a.points - 1));
    PrepareFoundationStiffness(
        store, io, ReadFoundationControls(a.level_values, a.levels, cap_dofs).target_flag);
  }

  ResponsePairs first_pairs;
  for (int p = 1; p <= a.points; ++p) {
    a.point = p;
    RunStatus s = RunStatus::Ok;
    // Earlier points are degree-of-freedom runs for flexibility and level runs for foundation
    // stiffness.
    if (p == a.points) {
      s = RunFullLoadPoint(run, load_case, p, flexibility);
    } else if (flexibility) {
      s = RunFlexibilityPoint(run, load_case, p);
    } else {
      s = RunFoundationPoint(run, load_case, p, first_pairs);
    }
    if (s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

}  // namespace zanto
