#include "frontend/case_status_reader.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "frontend/results_reader.h"
#include "frontend/text.h"

namespace zanto::frontend {

namespace {
constexpr std::string_view kTotalLoad = "ANALYSIS DUE TO TOTAL LOAD";
// Lines that name the estimation run whose outcome follows.
constexpr std::string_view kEstimationLabels[] = {"DOF :", "STIFFNESS ESTIMATION,"};

// A CaseStatus line: the code, a blank and the text ("    7 SINGULAR ...").
bool StatusLine(std::string_view line, int& code, std::string& text) {
  const std::string_view t = Trim(line);
  std::size_t i = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == 0 || i > 3 || i >= t.size() || t[i] != ' ') return false;
  code = std::atoi(std::string(t.substr(0, i)).c_str());
  // Runs of blanks inside the fixed-layout text ("AT    60.00 %") become one.
  text = CollapseBlanks(t.substr(i));
  return true;
}

bool IsEstimationLabel(std::string_view t) {
  for (std::string_view label : kEstimationLabels)
    if (t.starts_with(label)) return true;
  return false;
}
}  // namespace

bool CaseFailed(int status) {
  return status == 2 || status == 3 || status == 6 || status == 7 || status == 8;
}

std::vector<CaseOutcome> ReadCaseStatus(std::istream& in) {
  std::vector<CaseOutcome> out;
  // The estimation run whose outcome the next CaseStatus line gives, if any.
  EstimationOutcome* pending = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view t = Trim(line);
    AnalysisKind kind = AnalysisKind::LoadCase;
    int number = 0;
    if (ParseAnalysisHeading(t, kind, number)) {
      CaseOutcome o;
      o.combination = IsCombinationKind(kind);
      o.envelope = IsEnvelope(kind);
      o.number = number;
      out.push_back(o);
      pending = nullptr;
      continue;
    }
    if (out.empty()) continue;
    CaseOutcome& o = out.back();
    if (IsEstimationLabel(t)) {
      o.estimation.push_back({CollapseBlanks(t), -1, {}});
      pending = &o.estimation.back();
      continue;
    }
    // Estimation runs before it write outcomes of their own; the analysis
    // under the full load is the one that counts.
    if (t == kTotalLoad) {
      pending = nullptr;
      o.status = -1;
      o.text.clear();
      continue;
    }
    int code = 0;
    std::string text;
    if (!StatusLine(line, code, text)) continue;
    if (pending != nullptr) {
      // A point that needs further passes writes an outcome per pass; the
      // last one stands.
      pending->status = code;
      pending->text = text;
    } else {
      o.status = code;
      o.text = text;
    }
  }
  return out;
}

}  // namespace zanto::frontend
