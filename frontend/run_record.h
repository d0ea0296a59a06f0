#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/case_status_reader.h"
#include "frontend/curve_data_reader.h"
#include "frontend/model_outline.h"
#include "frontend/names_file.h"
#include "frontend/plot_file_reader.h"
#include "frontend/reduction_factors_reader.h"
#include "frontend/results_reader.h"

// Everything a finished run tells, read from its files into one record:
// the model's outline, the outcome and results of every analysis, the group
// reduction factors and the curves of the plot file.
namespace zanto::frontend {

// The files a record is read from.
struct RunFiles {
  std::filesystem::path folder;  // the run folder, as named to the user
  std::filesystem::path input, report, summary, plot, log, case_status, results;
  std::filesystem::path curves;  // the curve data file (empty: not known)
};

RunFiles FilesOf(const RunLayout& layout);

// The files named by the "Names.dat" of a run folder: `dir/work/Names.dat`
// (a folder of `zanto run`) or `dir/Names.dat`. False with a message when
// neither is there or it cannot be read.
bool FilesOfRunFolder(const std::filesystem::path& dir, RunFiles& files, std::string& error);

// The run status that the end of the runtime log states; -1 when the log
// states none (a run ended at once) or the lines fit more than one status.
int RunStatusFromLog(const std::filesystem::path& log);

struct RunRecord {
  RunFiles files;
  int run_status = -1;  // the engine's RunStatus; -1 when not known
  ModelOutline model;
  std::vector<CaseOutcome> cases;  // every analysis and envelope pass, in file order
  std::vector<AnalysisResults> results;
  std::vector<EchoReductionFactors> echo_factors;
  std::vector<AnalysisReductionFactors> analysis_factors;
  PlotCurves curves;
  CurveFile curve_file;  // the p-y curves of the curve data file

  // The results of an outcome, or null when the analysis wrote none.
  const AnalysisResults* ResultsOf(const CaseOutcome& c) const;
  const AnalysisReductionFactors* FactorsOf(const CaseOutcome& c) const;
};

// How the results as data name an analysis: its id ("case 1",
// "combination 2", "case envelope min", "combination envelope max"), its
// kind ("load_case", "load_combination", "load_case_envelope",
// "load_combination_envelope") and its name (the input's, or "MINIMUM
// ENVELOPE" and "MAXIMUM ENVELOPE").
std::string AnalysisId(const CaseOutcome& c);
std::string_view AnalysisKindName(const CaseOutcome& c);
std::string AnalysisName(const ModelOutline& model, const CaseOutcome& c);

// Reads the files of a run with the status it returned (-1: take it from
// the runtime log). The model outline comes from `files.input`; a model that
// cannot be read while the run has results is an error, as is a results
// file that does not fit its layout (the message names the file and line).
bool ReadRunRecord(const RunFiles& files, int run_status, RunRecord& record, std::string& error);

}  // namespace zanto::frontend
