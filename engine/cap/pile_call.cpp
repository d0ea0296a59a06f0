#include "engine/cap/pile_call.h"

namespace zanto {

PileCall PileCallOf(const CapState& cap, int group, const Vec6& head) {
  PileCall call;
  call.group = group;
  call.head = head;
  call.load_factor = cap.case_load_factor;
  call.record_failures = cap.warnings_file_open == 1;
  call.final_pass = cap.evaluation_mode == 1;
  call.columns = cap.evaluation_mode == 1 || cap.evaluation_mode == 2;
  if (group >= 1 && group <= cap.coupling.n)
    call.interaction_settlement = cap.coupling.interaction[static_cast<std::size_t>(group - 1)];
  return call;
}

void NoteFindings(CapState& cap, const PileFindings& found) {
  if (found.no_closure) cap.case_condition = 1;
  cap.bearing_warnings += found.failures.bearing;
  cap.pullout_warnings += found.failures.pullout;
  cap.torsion_warnings += found.failures.torsion;
}

}  // namespace zanto
