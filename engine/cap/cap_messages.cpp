#include "engine/cap/cap_messages.h"

#include <string>

#include "engine/io/progress.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
constexpr std::string_view kWarning = "     ** WARNING **  ";
constexpr std::size_t kWarningLineWidth = 256;
const std::string kIndent20(20, ' ');
const std::string kIndent19(19, ' ');
}  // namespace

void WriteCapProgress(const Channels& io, int kind, int number, int total, const CapState& cap,
                      const EstimationProgress& estimation) {
  const std::string head =
      std::string(kind == 0 ? "- ANALYSIS FOR LOAD CASE " : "- ANALYSIS FOR LOAD COMB ") +
      FormatI(3, number) + "/" + FormatI(3, total);
  std::string line2;
  if (!estimation.label.empty()) {
    line2 = std::string(estimation.label) + FormatI(3, estimation.loop) + "/" +
            FormatI(3, estimation.level);
  }
  line2 += " STEP:" + FormatI(5, cap.step) +
           " TCUR:" + FormatF(estimation.tcur_width, estimation.tcur_decimals, cap.tcur) +
           " ITERATION:" + FormatI(5, cap.iteration);
  WriteProgress(io, {head, line2, ""});
}

void LogStep(Channel& log, const CapState& cap) {
  log.WriteLine("     STEP " + FormatI(5, cap.step) + ", TCUR " + FormatF(10, 4, cap.tcur) +
                ", DTCUR " + FormatF(10, 4, cap.dtcur));
  log.Commit();
}

void LogIteration(Channel& log, const CapState& cap, bool alternate) {
  log.WriteLine("     ITERATION " + FormatI(4, cap.iteration));
  log.Commit();
  log.WriteLine(kIndent19 + "- ErrDsp " + FormatE(13, 5, cap.err_dsp) + ", IncDsp " +
                FormatE(13, 5, cap.inc_dsp) + ", TotDsp " + FormatE(13, 5, cap.tot_dsp));
  log.WriteLine(kIndent19 + "- ErrRot " + FormatE(13, 5, cap.err_rot) + ", IncRot " +
                FormatE(13, 5, cap.inc_rot) + ", TotRot " + FormatE(13, 5, cap.tot_rot));
  if (alternate) {
    log.WriteLine(kIndent19 + "- MaxDsp " + FormatE(13, 5, cap.max_dsp) + ", MaxRot " +
                  FormatE(13, 5, cap.max_rot));
  }
}

void TraceStiffness(Channel& trace, const CapState& cap, int n, int w, int d) {
  trace.WriteLine("");
  trace.WriteLine(ListInt(cap.iteration));
  for (int i = 1; i <= n; ++i) {
    std::string row = "SS  " + std::to_string(i);
    for (int j = 1; j <= n; ++j) row += FormatE(w, d, At(cap.ss, i, j));
    trace.WriteLine(row);
  }
}

void TraceVector(Channel& trace, std::string_view label, const Vec6& v, int n, int w, int d) {
  std::string row(label);
  for (int i = 0; i < n; ++i) row += FormatE(w, d, v[static_cast<std::size_t>(i)]);
  trace.WriteLine(row);
}

void WarnSingularMatrix(Channels& io) {
  const std::string line = std::string(kWarning) + "DETERMINANT OF STIFFNESS MATRIX IS ZERO";
  io[ch::kReport].WriteLine(line);
  Channel& log = io[ch::kRuntimeLog];
  log.WriteLine("");
  log.WriteLine("");
  log.WriteLine(line);
  log.Commit();
}

void WarnNoConvergence(Channels& io, int max_iterations) {
  const std::string line = std::string(kWarning) + "PILE CAP DISPL DOES NOT CONVERGE AFTER," +
                           FormatI(5, max_iterations) + "  ITERATIONS";
  for (int n : {ch::kReport, ch::kRuntimeLog}) {
    io[n].WriteLine("");
    io[n].WriteLine("");
    io[n].WriteLine(line);
  }
  io[ch::kRuntimeLog].Commit();
}

namespace {
struct FailureWarning {
  std::string_view first, second, third;
};

void WriteFailure(Channels& io, const FailureWarning& w, std::string_view curve) {
  Channel& report = io[ch::kReport];
  report.WriteLine("");
  report.WriteLine(std::string(kWarning) + std::string(w.first));
  report.WriteLine(kIndent20 + std::string(w.second));
  report.WriteLine(kIndent20 + std::string(w.third) + std::string(curve));
  Channel& log = io[ch::kRuntimeLog];
  log.WriteLine("");
  log.WriteLine(std::string(kWarning) + std::string(w.first));
}
}  // namespace

void WarnPileFailures(Channels& io, const CapState& cap, bool two_dimensional) {
  const std::string_view axial_curve =
      two_dimensional ? " IN LOAD-SETTLEMENT CURVE" : " IN AXIAL LOAD-DISPLACEMENT CURVE";
  if (cap.bearing_warnings >= 1) {
    WriteFailure(io,
                 {"SOME PILES, MAY FAIL IN BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
                  "MAXIMUM DISPLACEMENT DEFINED"},
                 axial_curve);
  }
  if (cap.pullout_warnings >= 1) {
    WriteFailure(io,
                 {"SOME PILES, MAY FAIL IN PULL OUT!",
                  "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN", "MINIMUM DISPLACEMENT DEFINED"},
                 axial_curve);
  }
  if (!two_dimensional && cap.torsion_warnings >= 1) {
    WriteFailure(
        io,
        {"SOME PILES, MAY FAIL IN TORSION!", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
         "THAN MAXIMUM/MINIMUM ROTATION DEFINED"},
        " IN TORQUE-ROTATION CURVE");
  }
}

void WarnPartialLoad(Channels& io, double percentage) {
  for (int n : {ch::kReport, ch::kSummary}) {
    io[n].WriteLine("");
    io[n].WriteLine(std::string(kWarning) + "  ZANTO COULD NOT GET SOLUTION FOR 100% OF THE LOAD");
    io[n].WriteLine(kIndent20 + "  RESULTS ARE FOR " + FormatF(8, 2, percentage) +
                    "% OF THE TOTAL LOAD");
    io[n].WriteLine("");
  }
}

void WriteCompletion(Channels& io, double last_converged) {
  constexpr double kFullLoad = 1.0;
  constexpr double kPercent = 100.0;
  if (last_converged >= kFullLoad) {
    io[ch::kCaseStatus].WriteLine("    1 ANALYSIS COMPLETED");
    return;
  }
  const double percentage = last_converged * kPercent;
  WarnPartialLoad(io, percentage);
  io[ch::kCaseStatus].WriteLine("    2 SOLUTION AT " + FormatF(8, 2, percentage) +
                                " % OF THE TOTAL LOAD");
}

void CopyPileWarnings(Channels& io, int lines) {
  Channel& work = io[ch::kWarnings];
  if (!work.OpenForReading(io.path[ch::kWarnings], true)) return;
  std::string line;
  for (int i = 0; i < lines && work.ReadLine(line); ++i) {
    if (line.size() > kWarningLineWidth) line.resize(kWarningLineWidth);
    io[ch::kReport].WriteLine(line);
    io[ch::kRuntimeLog].WriteLine(line);
  }
  work.Close();
}

std::string GlobalIterationsLine(int iterations) {
  return std::string(10, ' ') + "NUMBER OF GLOBAL ITERATIONS = " + FormatI(4, iterations);
}

void LogGlobalIterations(Channel& log, int iterations) {
  log.WriteLine("");
  log.WriteLine(GlobalIterationsLine(iterations));
  log.WriteLine("");
}

}  // namespace zanto
