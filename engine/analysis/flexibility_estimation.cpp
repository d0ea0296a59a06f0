#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/analysis/stiffness_estimation.h"
#include "engine/cap/flexibility_records.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"
#include "engine/results/flexibility_tables.h"
#include "engine/results/work_files.h"

// The routines around the runs of one degree of freedom of a cap
// flexibility estimation: its heading (and, when the case's load has no
// component in it, the records that stand in for its runs) before them, and
// the tables of the runs after them.
namespace zanto {

namespace {

// The name of each cap degree of freedom, 1-based by AnalysisType: the
// two-dimensional cap's third degree of freedom is its rotation.
constexpr std::array<std::string_view, 6> kNames3D = {"FORCE X",  "FORCE Y",  "FORCE Z",
                                                      "MOMENT X", "MOMENT Y", "MOMENT Z"};
constexpr std::array<std::string_view, 3> kNames2D = {"FORCE X", "FORCE Y", "MOMENT Z"};

std::string_view DofName(int dof, int analysis_type) {
  if (analysis_type == 2) {
    return dof >= 1 && dof <= 3 ? kNames2D[static_cast<std::size_t>(dof - 1)] : "";
  }
  return dof >= 1 && dof <= 6 ? kNames3D[static_cast<std::size_t>(dof - 1)] : "";
}

constexpr std::string_view kSkipped =
    "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO";
constexpr std::string_view kSkippedStatus = "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO";

}  // namespace

void PrepareFlexibilityDof(ModelStore&, Channels& io, int, int dof, int analysis_type, int levels,
                           int ndof, const CapVector& reference_load, bool& skip) {
  skip = false;
  const std::string name(DofName(dof, analysis_type));
  const std::string heading = "     DOF   : " + std::to_string(dof) + " (" + name + ")";
  for (int n : {ch::kReport, ch::kSummary}) {
    io[n].WriteLine("");
    io[n].WriteLine(heading);
  }
  io[ch::kResultsData].WriteLine("     CAP FLEX., " + std::to_string(dof) + ", " + name);
  if (dof >= 1 && dof <= 6 && std::fabs(reference_load[dof]) >= kSmallestFlexibilityLoad) return;

  for (int n : {ch::kReport, ch::kSummary}) {
    io[n].WriteLine("");
    io[n].WriteLine(kSkipped);
  }
  for (int d = 1; d <= levels; ++d) {
    io[ch::kCaseStatus].WriteLine("      DOF : " + FormatI(5, dof) + " POINT : " + FormatI(5, d));
    io[ch::kCaseStatus].WriteLine(kSkippedStatus);
  }
  // The unit vector of the degree of freedom stands in for its flexibility
  // column, so that the stiffness matrices remain computable.
  const int n = std::clamp(ndof, 0, 6);
  std::array<double, 6> unit{};
  if (dof >= 1 && dof <= n) unit[static_cast<std::size_t>(dof - 1)] = 1.0;
  const std::span<const double> column(unit.data(), static_cast<std::size_t>(n));
  Channel& data = io[ch::kResultsData];
  for (int d = 1; d <= levels; ++d) {
    WriteFlexibilityRecord(io[ch::kCapFlexibility], d, column);
    data.Append("     " + FormatI(5, -d) + "    ");
    WriteReal(data, 18, 8, 0.0);
    EndLine(data);
  }
  skip = true;
}

RunStatus EvaluateFlexibility(ModelStore& store, Channels& io, int mode, int point, int levels,
                              int analysis_type, int ndof, bool& cap_stiffness_open) {
  if (mode != 2) return RunStatus::Ok;
  FlexibilityTable t;
  t.dof = point;
  t.levels = levels;
  t.n = std::clamp(ndof, 1, 6);
  t.planar = analysis_type == 2;
  t.units = &store.units;
  if (t.dof < 1 || t.dof > t.n) return RunStatus::Ok;
  // Each table reads the records from the start of the file.
  for (auto table : {WriteLoadDisplacementTable, WriteFlexibilityTermsTable}) {
    cap_stiffness_open = false;
    if (RunStatus s = ReopenWorkFile(io, ch::kCapStiffness); s != RunStatus::Ok) return s;
    cap_stiffness_open = true;
    const RunStatus s = table(io, t);
    io[ch::kCapStiffness].Close();
    cap_stiffness_open = false;
    if (s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

}  // namespace zanto
