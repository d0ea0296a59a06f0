#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/analysis_hooks.h"
#include "engine/io/channels.h"
#include "engine/model/model_store.h"
#include "tests/support/run_dir.h"

// A small model filled directly in the store, the channels of a run (the
// result files in memory, the files the driver opens itself in a scratch
// directory) and a recording double in place of the cap solver and the
// end-of-run writers.
namespace zanto::test {

inline constexpr double kDegree = 3.141592653589793 / 180.0;

// Channels held in memory so that tests read exactly what was written.
inline constexpr int kMemoryChannels[] = {ch::kRuntimeLog, ch::kResultsData,   ch::kReport,
                                          ch::kSummary,    ch::kCaseStatus,    ch::kCapTrace,
                                          ch::kCurveData,  ch::kStiffnessData, ch::kCapSummary};

inline std::string Padded(const std::string& text, std::size_t w) {
  std::string s = text.substr(0, w);
  s.resize(w, ' ');
  return s;
}

// Digits written out in a test, right-aligned in a field of w characters.
inline std::string RightAligned(const std::string& digits, std::size_t w) {
  return std::string(w > digits.size() ? w - digits.size() : 0, ' ') + digits;
}

// The lines, each ended by a line end.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

struct DriverFixture {
  RunDir dir;
  std::unique_ptr<ModelStore> store = NewModelStore();
  std::unique_ptr<Channels> io = std::make_unique<Channels>();

  explicit DriverFixture(const std::string& name) : dir(name) {
    for (int n : kNamesFileChannels) io->path[static_cast<std::size_t>(n)] = dir.File(n).string();
    for (int n : kMemoryChannels) (*io)[n].OpenInMemory();
    ModelStore& s = *store;
    s.header.title1 = Padded("DRIVER TEST MODEL", 80);
    s.header.analysis_type = 3;
    s.header.units_system = 2;
    s.properties.count = 1;
    s.properties[1].increments = 4;
    s.properties[1].length = 10.0;
    // Two vertical piles: ALPHA = 0, BETA = 90 degrees.
    SetGroups(2);
  }

  void SetGroups(int n) {
    store->groups.count = n;
    store->work.groups.count = n;
    for (int g = 1; g <= n; ++g) {
      GroupRow& row = store->work.groups[g];
      row.property = 1;
      row.alpha = 0.0;
      row.beta = 90.0 * kDegree;
      row.y = g - 1.0;
    }
  }

  LoadCase& AddCase(const std::string& name) {
    LoadCase& c = store->cases[++store->cases.count];
    c.name = Padded(name, 80);
    return c;
  }
  LoadCombination& AddCombination(const std::string& name) {
    LoadCombination& c = store->combinations[++store->combinations.count];
    c.name = Padded(name, 80);
    return c;
  }

  const std::string& Text(int channel) { return (*io)[channel].Contents(); }
  std::string File(int channel) const { return dir.Read(channel); }
};

// What the solver double saw at one call.
struct SolveCall {
  int kind = 0;
  int py_flag = 0;
  CapVector fv;
  int current_case = 0;
  int current_combination = 0;
  int point = 0;
  int dof = 0;
  int pass = 0;
  int estimation_mode = 0;
  int control_value = 0;
  double target_value = 0.0;
  bool listing_open = false;  // channel 23 open during the call
  std::string progress;       // the progress file during the call
};

class RecordingHooks : public AnalysisHooks {
 public:
  explicit RecordingHooks(const DriverFixture& f) : fixture_(f) {}

  std::vector<SolveCall> solves;
  std::vector<std::string> calls;  // every call in order
  // Runs inside every solver call (index from 0), after it was recorded; may
  // change the estimation state or write the stop-request file. Its status
  // is the solver's status.
  std::function<RunStatus(ModelStore&, Channels&, int)> on_solve;

  RunStatus SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag) override {
    const AnalysisState& a = store.analysis;
    SolveCall c;
    c.kind = kind;
    c.py_flag = saved_py_flag;
    c.fv = store.cap_state.FV;
    c.current_case = a.current_case;
    c.current_combination = a.current_combination;
    c.point = a.point;
    c.dof = a.dof;
    c.pass = a.pass;
    c.estimation_mode = a.estimation_mode;
    c.control_value = a.control_value;
    c.target_value = a.target_value;
    c.listing_open = io[ch::kEquivalentStiffness].IsOpen();
    c.progress = fixture_.File(ch::kProgress);
    solves.push_back(c);
    calls.push_back("solve " + std::to_string(kind) + " " + std::to_string(a.current_case));
    if (on_solve) return on_solve(store, io, static_cast<int>(solves.size()) - 1);
    return RunStatus::Ok;
  }
  void WriteEnvelope(ModelStore&, Channels&, int kind, int pass) override {
    calls.push_back("envelope " + std::to_string(kind) + " " + std::to_string(pass));
  }
  RunStatus PrintPyCurves(ModelStore&, Channels&) override {
    calls.push_back("print p-y");
    return RunStatus::Ok;
  }
  RunStatus WritePyCurves(ModelStore&, Channels&, int group) override {
    calls.push_back("p-y curves " + std::to_string(group));
    return RunStatus::Ok;
  }
  RunStatus WriteAxialSpringCurves(ModelStore&, Channels&, int group) override {
    calls.push_back("axial curves " + std::to_string(group));
    return RunStatus::Ok;
  }
  RunStatus WriteTorsionSpringCurves(ModelStore&, Channels&, int group) override {
    calls.push_back("torsion curves " + std::to_string(group));
    return RunStatus::Ok;
  }

 private:
  const DriverFixture& fixture_;
};

}  // namespace zanto::test
