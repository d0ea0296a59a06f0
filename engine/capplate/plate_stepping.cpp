#include "engine/capplate/plate_stepping.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/cap/cap_messages.h"
#include "engine/cap/cap_transforms.h"
#include "engine/capplate/plate_formation.h"
#include "engine/capplate/plate_loads.h"
#include "engine/capplate/plate_piles.h"
#include "engine/capplate/plate_shape.h"
#include "engine/capplate/plate_stresses.h"
#include "engine/capplate/plate_vectors.h"
#include "engine/io/progress.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
constexpr int kRestrained = 1;
// A norm this small has converged whatever its ratio.
constexpr double kSmallNorm = 1.0e-10;
constexpr std::string_view kTooSmall = "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED";

// The norms of one iteration: the correction's translations and rotations,
// the increment's (after the correction) and the residual's (before the
// solution), and their ratios ERR1 = D / U and ERR2 = R / RU (a zero divisor
// leaves the numerator).
struct PlateIterationNorms {
  double d = 0.0, r = 0.0;       // correction
  double u = 0.0, ru = 0.0;      // dU
  double rhs = 0.0, rrhs = 0.0;  // residual
  double err1 = 0.0, err2 = 0.0;
};

PlateIterationNorms Norms(const PlateRun& run) {
  PlateIterationNorms n;
  const PlateNorms c = PlateVectorNorms(run.correction);
  const PlateNorms u = PlateVectorNorms(run.du);
  const PlateNorms r = PlateVectorNorms(run.residual);
  n.d = c.translations;
  n.r = c.rotations;
  n.u = u.translations;
  n.ru = u.rotations;
  n.rhs = r.translations;
  n.rrhs = r.rotations;
  n.err1 = n.u == 0.0 ? n.d : n.d / n.u;
  n.err2 = n.ru == 0.0 ? n.r : n.r / n.ru;
  return n;
}

// Both groups of freedoms must have converged: by the ratio or by a norm
// that has become negligible.
bool PlateConverged(const PlateIterationNorms& n, double tolerance) {
  const bool translations =
      n.err1 <= tolerance || n.rhs <= kSmallNorm || n.d <= kSmallNorm || n.u <= kSmallNorm;
  const bool rotations =
      n.err2 <= tolerance || n.rrhs <= kSmallNorm || n.r <= kSmallNorm || n.ru <= kSmallNorm;
  return translations && rotations;
}

void LogNorms(const PlateRun& run, int iter, const PlateIterationNorms& n) {
  run.files.console.WriteLine("ITER =" + FormatI(5, iter) + " ERR1 =" + FormatE(11, 4, n.err1) +
                              " ERR2 = " + FormatE(11, 4, n.err2));
  run.files.console.Commit();
  const std::string first = "ITER =" + FormatI(5, iter) + " ERR1 =" + FormatE(11, 4, n.err1) +
                            " D = " + FormatE(11, 4, n.d) + " U =" + FormatE(11, 4, n.u) +
                            " RHS = " + FormatE(11, 4, n.rhs);
  const std::string second = std::string(11, ' ') + " ERR2 =" + FormatE(11, 4, n.err2) +
                             " R = " + FormatE(11, 4, n.r) + " RU=" + FormatE(11, 4, n.ru) +
                             " RRHS= " + FormatE(11, 4, n.rrhs);
  for (Channel* c : {&run.files.step_log, &run.files.trace}) {
    c->WriteLine(first);
    c->WriteLine(second);
  }
}

void LogStep(const PlateRun& run, int step, double tcur, double dt) {
  const std::string line = "STEP " + FormatI(5, step) + "   TCUR   =" + FormatF(10, 4, tcur) +
                           "  DT = " + FormatF(10, 4, dt);
  for (Channel* c : {&run.files.console, &run.files.step_log, &run.files.trace}) {
    c->WriteLine("");
    c->WriteLine(line);
  }
  run.files.console.Commit();
}

// A labelled nodal vector on the trace: per node its number and six values.
// `plus`, when given, is added (U + dU).
void TraceNodal(Channel& trace, std::string_view label, std::span<const double> v,
                std::span<const double> plus = {}) {
  trace.WriteLine(label);
  const std::size_t nodes = v.size() / kPlateDofs;
  for (std::size_t n = 0; n < nodes; ++n) {
    trace.Append(FormatI(5, static_cast<long long>(n + 1)));
    for (std::size_t k = 0; k < kPlateDofs; ++k) {
      const std::size_t i = n * kPlateDofs + k;
      trace.Append(FormatE(13, 5, plus.empty() ? v[i] : v[i] + plus[i]));
    }
    trace.EndRecord();
  }
}

void TraceIteration(Channel& trace, int iter, int step) {
  trace.WriteLine("ITER" + FormatI(5, iter) + FormatI(5, step));
}

// The plate's displacement d at a located point, from the nodal vector u
// (its in-plane rotation as the sixth value, as the piles see it).
RunStatus AtPoint(const PlateRun& run, const PlatePoint& p, std::span<const double> u, Vec6& d) {
  PlatePointMap map;
  if (auto s = MapPlatePoint(run.model, p, run.files.report, map); s != RunStatus::Ok) return s;
  PlateElementVector ue;
  ElementValues(run.model, p.element, u, ue);
  d = PlatePointDisplacement(map, ue);
  return RunStatus::Ok;
}

// One Newton iteration at U + dU. `failed` when a pile analysis did not
// converge: the increment then fails at once.
RunStatus Iterate(PlateRun& run, int iter, int step, double lambda, bool& failed,
                  PlateIterationNorms& norms) {
  ModelStore& store = run.store;
  CapState& cap = store.cap_state;
  Channels& io = run.io;
  const PlateAnalysisFiles& f = run.files;
  std::fill(run.work.rhs.begin(), run.work.rhs.end(), 0.0);
  cap.case_condition = 0;
  cap.bearing_warnings = cap.pullout_warnings = cap.torsion_warnings = 0;
  cap.warnings_file_open = 1;
  static_cast<void>(io[ch::kWarnings].OpenForWriting(io.path[ch::kWarnings]));
  const RunStatus formed = FormPlateElements(store, io, run.options.forces, run.model, run.work,
                                             run.u, run.du, {f.report, f.trace});
  io[ch::kWarnings].Close();
  cap.warnings_file_open = 0;
  cap.first_evaluation = 0;
  if (formed != RunStatus::Ok) return formed;
  failed = cap.case_condition == 1;
  if (failed) return RunStatus::Ok;
  if (auto s = AddPlateLoads(run.model, run.work, lambda, f.report); s != RunStatus::Ok) return s;
  GatherPlateVector(run.model, run.work, run.residual);
  TraceIteration(f.trace, iter, step);
  for (std::size_t v = 0; v < run.code.size(); ++v) {
    if (run.code[v] == kRestrained)
      run.prescribed[v] = lambda * run.fixed[v] - (run.u[v] + run.du[v]);
  }
  if (auto s = FrontalSolve(run.model, run.work, {run.code, run.prescribed}, run.front, run.scratch,
                            f.report, f.console, run.correction, run.reaction, PollOf(run.io));
      s != RunStatus::Ok) {
    return s;
  }
  TraceNodal(f.trace, "DSDIS", run.correction);
  for (std::size_t v = 0; v < run.du.size(); ++v) run.du[v] += run.correction[v];
  TraceNodal(f.trace, "TSDIS", run.du);
  TraceNodal(f.trace, "ASDIS + TSDIS", run.u, run.du);
  norms = Norms(run);
  LogNorms(run, iter, norms);
  return RunStatus::Ok;
}

// The pile groups at the converged U: each head's displacement and the
// forces of its piles, and their sum at the cap origin.
RunStatus EvaluateHeads(PlateRun& run, PlateOutcome& out) {
  const PlateModel& m = run.model;
  const Mat6 t = PlateGroupAxes();
  out.heads.assign(m.piles.size(), PlatePileHead{});
  out.at_origin.fill(0.0);
  const bool coupled = m.control.pile_springs > 0;
  for (std::size_t p = 0; p < m.piles.size(); ++p) {
    const PlatePoint& point = m.piles[p];
    if (!coupled || point.element == 0) continue;
    PlatePileHead& h = out.heads[p];
    const int g = static_cast<int>(p) + 1;
    h.connected = true;
    Vec6 d{};
    if (auto s = AtPoint(run, point, run.u, d); s != RunStatus::Ok) return s;
    h.displacement = MultiplyTransposed(t, d);
    if (auto s = run.options.forces(run.store, run.io, g, h.displacement, h.force);
        s != RunStatus::Ok) {
      return s;
    }
    if (g > run.store.work.groups.count) continue;
    const GroupRow& row = run.store.work.groups[g];
    const Vec6 moved = MultiplyTransposed(BuildTOFF(row.x, row.y, row.z), h.force);
    for (std::size_t k = 0; k < moved.size(); ++k) out.at_origin[k] += moved[k];
  }
  if (run.origin.element != 0) {
    Vec6 d{};
    if (auto s = AtPoint(run, run.origin, run.u, d); s != RunStatus::Ok) return s;
    out.origin_on_plate = true;
    out.origin = MultiplyTransposed(t, d);
  }
  return RunStatus::Ok;
}

RunStatus WriteStep(PlateRun& run, int step, double tcur, double lambda, PlateOutcome& out) {
  const PlateAnalysisFiles& f = run.files;
  WriteDisplacementsAndReactions(f.report, step, tcur, run.u, run.reaction);
  if (auto s = EvaluateHeads(run, out); s != RunStatus::Ok) return s;
  if (run.model.control.pile_springs > 0 && !run.model.piles.empty()) {
    PileHeadTotals totals;
    totals.origin = out.origin_on_plate ? &out.origin : nullptr;
    totals.at_origin = out.at_origin;
    Vec6 applied{};
    if (run.options.cap_load != nullptr) {
      for (std::size_t k = 0; k < applied.size(); ++k)
        applied[k] = lambda * (*run.options.cap_load)[k];
      totals.applied = &applied;
    }
    WritePileHeadTable(f.report, out.heads, totals);
  }
  RecoverPlateStresses(run.model, run.work, run.u, step, f.report, f.node_table);
  return RunStatus::Ok;
}

// The end of the analysis, normal or after the increment fell below DTMIN.
void Finish(PlateRun& run, int iter, int step) {
  const PlateAnalysisFiles& f = run.files;
  if (step > 1) {
    TraceIteration(f.trace, iter, step);
    const Mat6 t = PlateGroupAxes();
    int g = 0;
    for (const PlatePoint& p : run.model.piles) {
      ++g;
      Vec6 d{};
      if (p.element == 0 || AtPoint(run, p, run.u, d) != RunStatus::Ok) continue;
      for (const auto& [label, v] :
           {std::pair<std::string_view, Vec6>{"DDD  ", d}, {"DD2  ", MultiplyTransposed(t, d)}}) {
        f.trace.Append(label);
        f.trace.Append(FormatI(5, g));
        for (double x : v) f.trace.Append(FormatE(13, 5, x));
        f.trace.EndRecord();
      }
    }
  }
  f.node_table.WriteLine("END_STEP_DATA");
}
}  // namespace

void SizePlateRun(PlateRun& run) {
  const auto n = static_cast<std::size_t>(run.model.control.npoin) * kPlateDofs;
  for (std::vector<double>* v : {&run.u, &run.du, &run.residual, &run.correction, &run.reaction,
                                 &run.fixed, &run.prescribed})
    v->assign(n, 0.0);
  run.code.assign(n, 0);
  for (const PlateRestraint& r : run.model.restraints) {
    for (std::size_t k = 0; k < kPlateDofs; ++k) {
      const auto v = static_cast<std::size_t>(r.node - 1) * kPlateDofs + k;
      run.code[v] = r.code[k];
      run.fixed[v] = r.value[k];
    }
  }
}

RunStatus StepThroughLoad(PlateRun& run, PlateOutcome& out) {
  const PlateControl& c = run.model.control;
  CapState& cap = run.store.cap_state;
  const PlateAnalysisOptions& o = run.options;
  double dt = c.dt;
  // A first increment beyond the interval is the whole interval: with TEND =
  // TINI, one increment at full load.
  double tcur = std::min(c.tini + dt, c.tend);
  int step = 1;
  int iter = 0;
  cap.first_evaluation = 1;
  while (tcur <= c.tend) {
    LogStep(run, step, tcur, dt);
    const double lambda = PlateLoadFactor(c, tcur);
    cap.case_load_factor = lambda;
    std::fill(run.du.begin(), run.du.end(), 0.0);
    bool converged = false;
    bool failed = false;
    bool pile_failed = false;
    iter = 0;
    while (!converged && !failed) {
      ++iter;
      cap.step = step;
      cap.tcur = tcur;
      cap.iteration = iter;
      WriteCapProgress(run.io, o.kind, o.number, o.total, cap);
      if (StopRequested(run.io)) return RunStatus::StoppedByUser;
      PlateIterationNorms norms;
      if (auto s = Iterate(run, iter, step, lambda, pile_failed, norms); s != RunStatus::Ok)
        return s;
      if (pile_failed) break;
      converged = PlateConverged(norms, c.tolerance);
      failed = !converged && iter > c.maxiter;
    }
    if (converged) {
      for (std::size_t v = 0; v < run.u.size(); ++v) run.u[v] += run.du[v];
      if (auto s = WriteStep(run, step, tcur, lambda, out); s != RunStatus::Ok) return s;
      out.converged_steps += 1;
      out.last_lambda = lambda;
      const double previous = tcur;
      tcur += dt;
      step += 1;
      if (tcur > c.tend && previous < c.tend) tcur = c.tend;
      continue;
    }
    out.pile_failure = pile_failed;
    dt /= 2.0;
    if (dt < c.dtmin) {
      for (Channel* ch : {&run.files.console, &run.files.step_log}) ch->WriteLine(kTooSmall);
      break;
    }
    tcur -= dt;
  }
  Finish(run, iter, step);
  return RunStatus::Ok;
}

}  // namespace zanto
