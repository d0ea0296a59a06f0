#include "engine/capplate/cap_plate_analysis.h"

#include <array>

#include "engine/cap/cap_messages.h"
#include "engine/cap/cap_transforms.h"
#include "engine/capplate/file_name_list.h"
#include "engine/capplate/plate_analysis.h"
#include "engine/capplate/plate_piles.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/list_directed.h"

namespace zanto {

namespace {
constexpr int kLinesPerPileWarning = 3;
// "gslab.dat" lines 3, 4 and 5: the plate report, node table and step log.
constexpr int kFirstOutputName = 2;
constexpr int kOutputs = 3;

constexpr std::string_view kNoPileConvergence = "    6 NO CONVERGENCE ON PILES   ";
constexpr std::string_view kNoCapConvergence = "    3 NO CONVERGENCE ON PILE CAP";
constexpr std::string_view kOffThePlate = "    8 LOAD OR PILE OFF THE CAP PLATE";

std::string Title(const CapControls& c) {
  return std::string("PLATE MODEL OF THE CAP, ") +
         (c.kind == 0 ? "LOAD CASE" : "LOAD COMBINATION") + FormatI(4, c.number);
}

// The plate's outputs: the run's own files where "gslab.dat" names them (it
// always does in a run), otherwise files of their own.
class PlateOutputs {
 public:
  RunStatus Open(Channels& io, const std::array<std::string, 5>& names) {
    for (int k = 0; k < kOutputs; ++k) {
      const std::filesystem::path p =
          RunPath(io.dir, names[static_cast<std::size_t>(kFirstOutputName + k)]);
      if (int n = RunFileChannel(io, p); n != 0) {
        channel_[static_cast<std::size_t>(k)] = &io[n];
        continue;
      }
      Channel& own = own_[static_cast<std::size_t>(k)];
      if (!own.OpenForWriting(p.string())) {
        ReportRunError(io[ch::kRuntimeLog], "cannot write the plate analysis file " + p.string());
        return RunStatus::FileOpenError;
      }
      channel_[static_cast<std::size_t>(k)] = &own;
    }
    return RunStatus::Ok;
  }
  Channel& operator[](int k) { return *channel_[static_cast<std::size_t>(k)]; }
  // Closes the files of their own; false when one of them failed to write.
  bool Close() {
    bool ok = true;
    for (Channel& c : own_)
      if (c.IsOpen()) ok = c.CloseChecked() && ok;
    return ok;
  }

 private:
  std::array<Channel, kOutputs> own_;
  std::array<Channel*, kOutputs> channel_{};
};

RunStatus OpenTrace(Channels& io) {
  Channel& trace = io[kPlateTraceChannel];
  if (trace.IsOpen()) return RunStatus::Ok;
  const std::filesystem::path p = io.dir / kPlateTraceFile;
  if (trace.OpenForWriting(p.string())) return RunStatus::Ok;
  ReportRunError(io[ch::kRuntimeLog], "cannot write the plate analysis trace " + p.string());
  return RunStatus::FileOpenError;
}

void Finish(ModelStore& store, Channels& io, const PlateOutcome& outcome) {
  CapState& cap = store.cap_state;
  const int warnings = cap.bearing_warnings + cap.pullout_warnings + cap.torsion_warnings;
  if (warnings > 0) {
    WarnPileFailures(io, cap, false);
    CopyPileWarnings(io, kLinesPerPileWarning * warnings);
  }
  if (outcome.unplaced > 0) {
    io[ch::kCaseStatus].WriteLine(kOffThePlate);
    return;
  }
  if (outcome.converged_steps == 0) {
    io[ch::kCaseStatus].WriteLine(outcome.pile_failure ? kNoPileConvergence : kNoCapConvergence);
    return;
  }
  cap.last_converged = outcome.last_lambda;
  for (std::size_t k = 0; k < cap.fv.size(); ++k) cap.fv[k] = outcome.last_lambda * cap.ftot[k];
  cap.dv = outcome.origin;
  cap.rv = outcome.at_origin;
  WriteCompletion(io, outcome.last_lambda);
}
}  // namespace

std::string PlateModelText(const CapPlateModel& m, std::string_view title) {
  const PlateMesh& mesh = m.mesh;
  std::string t;
  auto line = [&t](const std::string& s) {
    t += s;
    t += '\n';
  };
  line(ListRecord({title}));
  const int nclod = static_cast<int>(m.loads.size());
  const int groups = static_cast<int>(m.pile_groups.size());
  line(ListRecord({mesh.npoin, mesh.nelem, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, groups, 1}));
  line(ListRecord({m.dt, 0.0, 1.0, m.dtmin, m.maxiter, m.toler}));
  for (int e = 1; e <= mesh.nelem; ++e) {
    const auto& c = mesh.connectivity[static_cast<std::size_t>(e - 1)];
    line(ListRecord({e, e, 1, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}));
  }
  for (int n = 1; n <= mesh.npoin; ++n) {
    const auto& xy = mesh.xy[static_cast<std::size_t>(n - 1)];
    line(ListRecord({n, n, xy[1], xy[0]}));
  }
  line(ListRecord({1, m.e, m.nu, m.t}));
  const Mat6 to_plate = PlateGroupAxes();
  for (const CapLoadRecord& r : m.loads) {
    const Vec6 p = Multiply(to_plate, r.c);
    line(ListRecord({r.at[2], r.at[1], p[0], p[1], p[2], p[3], p[4], p[5]}));
  }
  for (const auto& g : m.pile_groups) line(ListRecord({g[2], g[1]}));
  return t;
}

RunStatus RunCapPlateAnalysis(ModelStore& store, Channels& io, const CapControls& controls,
                              GroupForcesFn forces) {
  std::array<std::string, 5> names;
  if (auto s = ReadFileNameList(io.dir, io[ch::kRuntimeLog], names); s != RunStatus::Ok) return s;
  PlateOutputs out;
  if (auto s = out.Open(io, names); s != RunStatus::Ok) return s;
  if (auto s = OpenTrace(io); s != RunStatus::Ok) return s;

  CapState& cap = store.cap_state;
  cap.ftot = cap.fv;
  cap.last_converged = 0.0;
  cap.evaluation_mode = 0;
  cap.warnings_file_open = 0;
  cap.bearing_warnings = cap.pullout_warnings = cap.torsion_warnings = 0;
  Channel model;
  model.OpenInMemory(PlateModelText(BuildCapPlateModel(store), Title(controls)));

  PlateAnalysisOptions options;
  options.forces = forces;
  options.groups = store.work.groups.count;
  options.kind = controls.kind;
  options.number = controls.number;
  options.total = controls.total;
  options.cap_load = &cap.ftot;
  const PlateAnalysisFiles files{model,
                                 out[0],
                                 out[1],
                                 out[2],
                                 io[kPlateTraceChannel],
                                 io[ch::kRuntimeLog],
                                 io.dir / kPlateScratchFile};
  PlateOutcome outcome;
  const RunStatus s = RunPlateAnalysis(store, io, options, files, outcome);
  cap.case_load_factor = 1.0;
  if (!out.Close() && s == RunStatus::Ok) {
    ReportRunError(io[ch::kRuntimeLog], "cannot write the files of the plate analysis");
    return RunStatus::FileOpenError;
  }
  if (s != RunStatus::Ok) return s;
  Finish(store, io, outcome);
  return RunStatus::Ok;
}

}  // namespace zanto
