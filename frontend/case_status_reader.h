#pragma once

#include <istream>
#include <string>
#include <vector>

// The outcome of every analysis, read from the case status file.
namespace zanto::frontend {

// An outcome line of a stiffness estimation run before the full load:
// "DOF :     1 POINT :     2" or "STIFFNESS ESTIMATION, POINT : 1/3 ...",
// and its CaseStatus.
struct EstimationOutcome {
  std::string label;
  int status = -1;
  std::string text;
};

struct CaseOutcome {
  bool combination = false;
  int number = 0;  // of the case or combination; of an envelope its pass
  // The last CaseStatus line of the analysis (after "ANALYSIS DUE TO TOTAL
  // LOAD" when the case has a stiffness estimation); -1 when the run ended
  // before the analysis wrote one.
  int status = -1;
  std::string text;  // "ANALYSIS COMPLETED", "SINGULAR STIFFNESS MATRIX", ...
  // An envelope pass ("LOAD CASE ENV : 1"): `number` is the pass, 1 for
  // the minimum and 2 for the maximum.
  bool envelope = false;
  std::vector<EstimationOutcome> estimation;
};

// One entry per load case, combination and envelope pass in file order.
std::vector<CaseOutcome> ReadCaseStatus(std::istream& in);

// Case status 2 (part of the load), 3 and 6 (no convergence) and 7
// (singular stiffness matrix), 8 (a load or pile off the plate of a flexible
// cap): the analysis did not complete.
bool CaseFailed(int status);

}  // namespace zanto::frontend
