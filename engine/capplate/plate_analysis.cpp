#include "engine/capplate/plate_analysis.h"

#include <string>

#include "engine/capplate/file_name_list.h"
#include "engine/capplate/plate_checks.h"
#include "engine/capplate/plate_locate.h"
#include "engine/capplate/plate_reader.h"
#include "engine/capplate/plate_stepping.h"
#include "engine/capplate/plate_vectors.h"
#include "engine/model/field_reader.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
// A point of a table that lies on no element acts nowhere: the user is told,
// so that a load or a pile that misses the plate does not vanish unnoticed.
bool HasValue(const PlatePoint& p) {
  for (const double v : p.v)
    if (v != 0.0) return true;
  return false;
}

// Warns of every point on no element; the count of those that matter (a
// load with a value, any other point).
int WarnUnlocated(const PlateAnalysisFiles& f, std::span<const PlatePoint> points,
                  std::string_view what, std::string_view consequence, bool loads = false) {
  int k = 0;
  int matter = 0;
  for (const PlatePoint& p : points) {
    ++k;
    if (p.element != 0) continue;
    if (!loads || HasValue(p)) ++matter;
    const std::string line = "     ** WARNING **  " + std::string(what) + FormatI(5, k) +
                             " AT X =" + FormatE(13, 5, p.x) + ", Y =" + FormatE(13, 5, p.y) +
                             " IS NOT ON THE PLATE: " + std::string(consequence);
    f.report.WriteLine("");
    f.report.WriteLine(line);
    f.console.WriteLine(line);
  }
  return matter;
}

// The time stepping must advance and end.
RunStatus CheckTimeStepping(FieldReader& in, const PlateControl& c) {
  in.Section("PLATE MODEL: CONTROL");
  in.Place("record 2");
  auto refuse = [&in](std::string_view what, double v) {
    static_cast<void>(in.Reject(in.LastLine(), std::string(what) + ", found " + RealForMessage(v)));
    return RunStatus::PlateModelUnreadable;
  };
  if (!(c.dt > 0.0)) return refuse("expected a value above 0 for \"DT\"", c.dt);
  if (!(c.dtmin > 0.0)) return refuse("expected a value above 0 for \"DTMIN\"", c.dtmin);
  if (!(c.tend >= c.tini)) return refuse("expected a value of at least TINI for \"TEND\"", c.tend);
  return RunStatus::Ok;
}

// Reads, echoes and checks the model. A diagnosis of either check lists the
// rest of the model file and halts.
RunStatus ReadAndCheck(const PlateAnalysisOptions& o, const PlateAnalysisFiles& f, PlateModel& m,
                       PlateMeshDiagnosis& mesh) {
  FieldReader in(f.model, f.console, f.report);
  if (auto s = ReadPlateControl(in, f.report, m.control); s != RunStatus::Ok) return s;
  if (auto s = CheckTimeStepping(in, m.control); s != RunStatus::Ok) return s;
  EchoPlateControl(m.control, f.report);
  if (CHECK1(m.control, {f.report, f.step_log, f.console})) {
    ListRemainingRecords(f.model, f.report);
    return RunStatus::PlateModelDiagnosed;
  }
  if (auto s = ReadPlateModel(in, f.report, m); s != RunStatus::Ok) return s;
  mesh = CHECK2(m, f.report);
  if (mesh.Any()) {
    ListRemainingRecords(f.model, f.report);
    return RunStatus::PlateModelDiagnosed;
  }
  return CheckPlateReferences(m, o.groups, f.report);
}
}  // namespace

RunStatus RunPlateAnalysis(ModelStore& store, Channels& io, const PlateAnalysisOptions& options,
                           const PlateAnalysisFiles& files, PlateOutcome& outcome) {
  outcome = PlateOutcome{};
  PlateModel model;
  PlateMeshDiagnosis mesh;
  if (auto s = ReadAndCheck(options, files, model, mesh); s != RunStatus::Ok) return s;
  const bool coupled = model.control.pile_springs > 0 && model.control.nctsti > 0;
  if (coupled && options.forces == nullptr) return RunStatus::InternalError;

  LocatePlatePoints(model, model.concentrated_loads);
  LocatePlatePoints(model, model.concentrated_stiffnesses);
  LocatePlatePoints(model, model.piles);
  outcome.unplaced =
      WarnUnlocated(files, model.concentrated_loads, "CONCENTRATED LOAD", "IT IS NOT APPLIED", true);
  static_cast<void>(WarnUnlocated(files, model.concentrated_stiffnesses, "CONCENTRATED STIFFNESS",
                                  "IT ACTS NOWHERE"));
  if (model.control.pile_springs > 0) {
    outcome.unplaced += WarnUnlocated(files, model.piles, "PILE GROUP", "IT IS NOT CONNECTED");
  }
  // A cap whose load or piles miss the plate would report a balance it does
  // not have.
  if (options.cap_load != nullptr && outcome.unplaced > 0) return RunStatus::Ok;

  PlateWork work;
  SizePlateWork(model, work);
  FrontalWork front;
  SizeFrontalWork(model, mesh.max_front_width, front);
  PlateScratchFile scratch;
  if (!scratch.Open(files.scratch, front.width)) {
    ReportRunError(files.console, "cannot create the plate scratch file " + files.scratch.string());
    return RunStatus::FileOpenError;
  }
  PlateRun run{store, io, options, files, model, work, front, scratch};
  SizePlateRun(run);
  LocatePlatePoints(model, std::span<PlatePoint>(&run.origin, 1));
  return StepThroughLoad(run, outcome);
}

}  // namespace zanto
