#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/analysis/stiffness_estimation.h"
#include "engine/cap/flexibility_records.h"
#include "engine/cap/gauss_jordan.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"
#include "engine/results/stiffness_matrix_rows.h"
#include "engine/results/work_files.h"

// The cap stiffness matrix of every level of a cap flexibility estimation:
// the inverse of the flexibility matrix whose column j holds the
// displacements per unit load in degree of freedom j (a unit vector for a
// degree of freedom that was skipped or a level that failed).
namespace zanto {

namespace {

constexpr std::string_view kHeading = "     * PILE CAP STIFFNESS ESTIMATION *";
constexpr std::string_view kSingular =
    "     ** WARNING **  FLEXIBILITY MATRIX IS SINGULAR: NO STIFFNESS MATRIX FOR THIS LEVEL";
constexpr int kLeading = 6;  // leading dimension of the matrix

// Column j of A is record r of block j of channel 11 (levels records per
// block); with `diagonal` only its term j. Reads every record of the file.
RunStatus ReadFlexibility(Channels& io, int n, int levels, int r, bool diagonal, Mat6& a) {
  if (RunStatus s = ReopenWorkFile(io, ch::kCapFlexibility); s != RunStatus::Ok) return s;
  Channel& c = io[ch::kCapFlexibility];
  a.fill(0.0);
  for (int j = 1; j <= n; ++j) {
    for (int d = 1; d <= levels; ++d) {
      int index = 0;
      std::array<double, kLeading> v{};
      if (!ReadFlexibilityRecord(c, index,
                                 std::span<double>(v.data(), static_cast<std::size_t>(n))))
        return WorkFileError(io, ch::kCapFlexibility);
      if (d != r) continue;
      for (int k = 1; k <= n; ++k) {
        if (!diagonal || k == j) At(a, k, j) = v[static_cast<std::size_t>(k - 1)];
      }
    }
  }
  c.Close();
  return RunStatus::Ok;
}

}  // namespace

RunStatus CapStiffnessFromFlexibility(
    ModelStore& store, Channels& io, int param1, int param2, int levels, int ndof,
    const Array1<double, limits::kStiffnessValues>& level_values) {
  if (param1 != 1) return RunStatus::Ok;
  const int n = std::clamp(ndof, 1, kLeading);
  const bool planar = store.header.analysis_type == 2;
  const bool diagonal = param2 == 1;
  for (int c : {ch::kReport, ch::kSummary}) {
    io[c].WriteLine("");
    io[c].WriteLine("");
    io[c].WriteLine(kHeading);
  }
  io[ch::kResultsData].WriteLine(kHeading);
  io[ch::kRuntimeLog].WriteLine(kHeading);
  io[ch::kRuntimeLog].Commit();
  io[ch::kCapFlexibility].Close();

  const int count = std::clamp(levels, 0, limits::kStiffnessValues);
  for (int r = 1; r <= count; ++r) {
    Mat6 k{};
    if (RunStatus s = ReadFlexibility(io, n, count, r, diagonal, k); s != RunStatus::Ok) return s;
    // A singular flexibility has no stiffness to print: the partly
    // eliminated matrix would pass for one.
    const bool singular = !GaussJordanInvert(k.data(), n, kLeading);
    if (singular) k.fill(0.0);
    const std::string level =
        "       N:" + FormatI(5, r) + "  FACTOR :" + FormatF(10, 4, level_values[r]);
    for (int c : {ch::kReport, ch::kSummary}) {
      Channel& out = io[c];
      out.WriteLine("");
      out.WriteLine(level);
      if (singular) {
        out.WriteLine(kSingular);
      } else if (diagonal) {
        WriteDiagonalStiffnessTable(out, k, n, planar);
      } else {
        WriteFullStiffnessTable(out, k, n, planar);
      }
    }
    if (singular) io[ch::kRuntimeLog].WriteLine(kSingular);
    io[ch::kResultsData].WriteLine(level);
    WriteMatrixDataRows(io[ch::kResultsData], k, n);
  }
  return RunStatus::Ok;
}

}  // namespace zanto
