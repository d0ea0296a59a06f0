#include "engine/cap/pile_group_threads.h"

#include <algorithm>
#include <cmath>

#include "engine/cap/cap_transforms.h"
#include "engine/cap/central_differences.h"
#include "engine/cap/diagnostic_messages.h"
#include "engine/cap/pile_call.h"
#include "engine/io/progress.h"
#include "engine/pile/planar_pile.h"
#include "engine/pile/single_pile.h"
#include "engine/soil/prepared_py_curves.h"

namespace zanto {

namespace {

// Groups of a final pass analysed at once, per thread: enough that a
// thread seldom waits on another at the window's end, few enough that
// the node results held stay small.
constexpr int kFinalWindowPerThread = 8;

bool NeedsPreparing(const PreparedPyCurves* c, int g, const PyLoading& loading) {
  return c != nullptr &&
         (c->state == PreparedPyCurves::State::None || c->group != g ||
          c->loading.cyclic != loading.cyclic || c->loading.cycles != loading.cycles);
}

void Note(PileGroupThreads::Slot& slot, const PileFindings& found) {
  slot.no_closure = slot.no_closure || found.no_closure;
  slot.failures.bearing += found.failures.bearing;
  slot.failures.pullout += found.failures.pullout;
  slot.failures.torsion += found.failures.torsion;
  slot.diagnostics.insert(slot.diagnostics.end(), found.diagnostics.begin(),
                          found.diagnostics.end());
}

}  // namespace

PileGroupThreads::PileGroupThreads(const ModelStore& store, const Channels& io, int threads,
                                   bool planar)
    : workers_(threads), planar_(planar) {
  worker_.resize(static_cast<std::size_t>(workers_.Count()));
  for (Worker& w : worker_) w.io->path = io.path;
  const auto groups = static_cast<std::size_t>(std::max(store.work.groups.count, 0));
  slots_.resize(groups);
  incoming_.resize(groups);
}

PileGroupThreads::~PileGroupThreads() = default;

void PileGroupThreads::WriteFinalPassesWith(FinalPassWriter writer) {
  final_writer_ = writer;
  finals_.resize(static_cast<std::size_t>(kFinalWindowPerThread * Count()));
}

RunStatus PileGroupThreads::Forces3D(ModelStore& store, Channels& io, Vec6& rv) {
  rv.fill(0.0);
  return Sum(store, io, Pass::Forces3D, store.cap_state.dv, &rv, nullptr);
}

RunStatus PileGroupThreads::Stiffness3D(ModelStore& store, Channels& io, Mat6& ss) {
  ss.fill(0.0);
  return Sum(store, io, Pass::Stiffness3D, store.cap_state.dv, nullptr, &ss);
}

RunStatus PileGroupThreads::Forces2D(ModelStore& store, Channels& io, const Vec6& dv, Vec6& rv) {
  return Sum(store, io, Pass::Forces2D, dv, &rv, nullptr);
}

RunStatus PileGroupThreads::Sum(ModelStore& store, Channels& io, Pass pass, const Vec6& dv,
                                Vec6* rv, Mat6* ss) {
  const int n = store.work.groups.count;
  final_ = store.cap_state.evaluation_mode != 0;
  const int window = final_ ? static_cast<int>(finals_.size()) : std::max(n, 1);
  int last = 0;
  RunStatus s = RunStatus::Ok;
  for (int first = 1; first <= n && s == RunStatus::Ok; first += window) {
    const int end = std::min(n, first + window - 1);
    if (RunStatus r = RunPass(store, io, pass, dv, first, end); r != RunStatus::Ok) return r;
    s = Merge(store, io, first, end, last);
  }
  // The groups' shares in group order, up to the one that failed.
  const std::size_t components = pass == Pass::Forces2D ? 3 : 6;
  for (int g = 1; g <= last; ++g) {
    const Slot& slot = slots_[static_cast<std::size_t>(g - 1)];
    if (slot.status != RunStatus::Ok) break;
    if (rv != nullptr)
      for (std::size_t i = 0; i < components; ++i) (*rv)[i] += slot.forces[i];
    if (ss != nullptr)
      for (std::size_t i = 0; i < ss->size(); ++i) (*ss)[i] += slot.k[i];
  }
  // One thread leaves the transforms of the last group it evaluated.
  if (pass != Pass::Forces2D && last >= 1)
    BuildGroupTransforms(store.work.groups[last], store.cap_state);
  return s;
}

RunStatus PileGroupThreads::RunPass(ModelStore& store, Channels& io, Pass pass, const Vec6& dv,
                                    int first, int last) {
  // A pass on one thread polls before every group; here the threads poll
  // within their piles, and the run's files are looked at once.
  if (RunStatus s = PollRun(io); s != RunStatus::Ok) return s;
  const int n = store.work.groups.count;
  slots_.resize(static_cast<std::size_t>(std::max(n, 0)));
  incoming_.resize(slots_.size());
  Prepare(store);

  // The threshold every group starts from: what the groups before it
  // leave (the store holds what the groups before `first` left). A
  // three-dimensional pile with fewer than two iterations never walks the
  // layers and leaves it as it found it.
  const bool walks = planar_ || store.analysis.max_pile_iterations >= 2;
  double t = store.soil.threshold;
  for (int g = first; g <= last; ++g) {
    incoming_[static_cast<std::size_t>(g - 1)] = t;
    const PreparedPyCurves* c = PreparedPyCurvesOf(store, g);
    if (walks && c != nullptr && c->fixed_threshold_after) t = c->threshold_after;
  }
  for (int g = first; g <= last; ++g) {
    Slot& slot = slots_[static_cast<std::size_t>(g - 1)];
    slot.status = RunStatus::Ok;
    slot.forces.fill(0.0);
    slot.k.fill(0.0);
    slot.no_closure = false;
    slot.failures = PileFailures{};
    slot.threshold_after = 0.0;
    slot.diagnostics.clear();
  }
  store_ = &store;
  pass_ = pass;
  dv_ = dv;
  next_.store(first);
  last_ = last;
  first_failed_.store(last + 1);
  workers_.Run(AnalyseJob, this);
  store_ = nullptr;
  return RunStatus::Ok;
}

void PileGroupThreads::Prepare(ModelStore& store) {
  const int n = store.work.groups.count;
  if (store.py_curves.size() < static_cast<std::size_t>(n)) ResetPreparedPyCurves(store);
  const PyLoading loading = CaseLoading(store);
  bool any = false;
  for (int g = 1; g <= n && !any; ++g)
    any = NeedsPreparing(PreparedPyCurvesOf(store, g), g, loading);
  if (!any) return;
  store_ = &store;
  next_.store(1);
  workers_.Run(PrepareJob, this);
  store_ = nullptr;
}

void PileGroupThreads::PrepareJob(void* self, int index) {
  auto& me = *static_cast<PileGroupThreads*>(self);
  ModelStore& store = *me.store_;
  const PyLoading loading = CaseLoading(store);
  PileNodes& nodes = me.worker_[static_cast<std::size_t>(index)].area->lateral.nodes;
  for (int g = me.next_.fetch_add(1); g <= store.work.groups.count; g = me.next_.fetch_add(1)) {
    PreparedPyCurves* c = PreparedPyCurvesOf(store, g);
    if (!NeedsPreparing(c, g, loading)) continue;
    SetUpPileNodes(store.work, store.properties, g, nodes);
    PreparePyCurves(store, nodes, loading, *c);
  }
}

void PileGroupThreads::AnalyseJob(void* self, int index) {
  auto& me = *static_cast<PileGroupThreads*>(self);
  const int n = me.last_;
  for (int g = me.next_.fetch_add(1); g <= n; g = me.next_.fetch_add(1)) {
    // A group after one that failed is never analysed on one thread.
    if (g > me.first_failed_.load()) break;
    me.AnalyseGroup(index, g);
  }
}

void PileGroupThreads::AnalyseGroup(int index, int g) {
  ModelStore& store = *store_;
  Worker& w = worker_[static_cast<std::size_t>(index)];
  Slot& slot = slots_[static_cast<std::size_t>(g - 1)];

  PileWorkArea& area = *w.area;
  area.threshold = incoming_[static_cast<std::size_t>(g - 1)];
  area.pi = store.constants.pi;
  const PileWork work = area.View(PollOf(*w.io));
  const CapState& cap = store.cap_state;
  PileFindings& found = final_ ? FinalFindingsOf(g) : w.found;
  RunStatus s = RunStatus::Ok;
  if (pass_ == Pass::Forces2D) {
    s = AnalysePlanarPile(store, work, PileCallOf(cap, g, dv_), found);
    Note(slot, found);
    if (s == RunStatus::Ok) slot.forces = found.forces;
  } else {
    const GroupRow& row = store.work.groups[g];
    const Mat6 toff = BuildTOFF(row.x, row.y, row.z);
    const Vec6 head = Multiply(toff, cap.dv);
    if (pass_ == Pass::Forces3D) {
      s = AnalysePile(store, work, PileCallOf(cap, g, head), found);
      Note(slot, found);
      if (s == RunStatus::Ok) slot.forces = MultiplyTransposed(toff, found.forces);
    } else if (store.constants.condensed_tangent) {
      PileCall call = PileCallOf(cap, g, head);
      call.condensed = true;
      s = AnalysePile(store, work, call, found);
      Note(slot, found);
      if (s == RunStatus::Ok) slot.k = Congruence(toff, found.tangent);
    } else {
      auto at = [&](const Vec6& u, Vec6& f) {
        f.fill(0.0);
        const RunStatus r = AnalysePile(store, work, PileCallOf(cap, g, u), found);
        Note(slot, found);
        if (r == RunStatus::Ok) f = found.forces;
        return r;
      };
      Mat6 kg{};
      const StepRule rule = StepRule3D(store.analysis.pile_tolerance, store.header.units_system);
      s = CentralDifferences3D(StepsAt(rule, head), head, at, kg);
      if (s == RunStatus::Ok) slot.k = Congruence(toff, kg);
    }
  }
  slot.status = s;
  slot.threshold_after = area.threshold;
  if (s != RunStatus::Ok) {
    int failed = first_failed_.load();
    while (g < failed && !first_failed_.compare_exchange_weak(failed, g)) {
    }
  }
}

RunStatus PileGroupThreads::Merge(ModelStore& store, Channels& io, int first, int end,
                                  int& last) {
  CapState& cap = store.cap_state;
  const int n = std::min(end, first_failed_.load());
  bool said = false;
  RunStatus status = RunStatus::Ok;
  for (int g = first; g <= n; ++g) {
    const Slot& slot = slots_[static_cast<std::size_t>(g - 1)];
    // The writers of a final pass see the transforms of their group, as on
    // one thread.
    if (final_ && !planar_) BuildGroupTransforms(store.work.groups[g], cap);
    WriteAnalysisDiagnostics(io, store.units, slot.diagnostics, cap);
    said = said || !slot.diagnostics.empty();
    if (slot.no_closure) cap.case_condition = 1;
    cap.bearing_warnings += slot.failures.bearing;
    cap.pullout_warnings += slot.failures.pullout;
    cap.torsion_warnings += slot.failures.torsion;
    store.soil.threshold = slot.threshold_after;
    last = g;
    if (slot.status != RunStatus::Ok) {
      status = slot.status;
      break;
    }
    if (final_) {
      const Vec6 head = planar_ ? dv_ : Multiply(cap.toff, cap.dv);
      final_writer_(store, io, g, head, planar_, FinalFindingsOf(g));
    }
  }
  if (said) io[ch::kRuntimeLog].Commit();
  return status;
}

std::unique_ptr<PileGroupThreads> PileGroupThreadsFor(const ModelStore& store, const Channels& io) {
  const int groups = store.work.groups.count;
  const int threads = std::min(ThreadsFor(store.constants.threads), groups);
  if (threads < 2) return nullptr;
  if (!(store.constants.pi == 4.0 * std::atan(1.0))) return nullptr;
  return std::make_unique<PileGroupThreads>(store, io, threads, store.header.analysis_type == 2);
}

}  // namespace zanto
