#pragma once

#include <array>

#include "engine/capplate/plate_model.h"
#include "engine/io/channel.h"

// The checks that guard the plate model before any solution: CHECK1 on the
// control values, CHECK2 on the mesh and the restraints (which also sizes the
// front of the frontal solver), and the listing of the model records that
// follow a diagnosis.
namespace zanto {

// The front of the frontal solver holds at least this many variables.
inline constexpr int kMinFrontWidth = 60;

// The channels a diagnosis goes to: the plate report, its step log and the
// console (the runtime log of the run).
struct PlateCheckChannels {
  Channel& report;
  Channel& step_log;
  Channel& console;
};

// Errors 1 to 12 of the control values (NPOIN < 1, NNODE NELEM < NPOIN, NVFIX
// outside 0..NPOIN, NCASE < 1, NTYPE outside 0..2, NNODE outside 3..9, NDOFN
// outside 2..6, NMATS outside 1..NELEM, NPROP outside 3..5, NGAUS outside
// 1..3, NDIME outside 1..3, NSTRE outside 2..8). For each, in error order,
// two blank lines and " *** DIAGNOSIS BY CHECK1, ERROR" with the number (I3)
// on the step log, the report and the console. True when any error was
// found.
[[nodiscard]] bool CHECK1(const PlateControl& control, const PlateCheckChannels& out);

// What CHECK2 finds: the count of each error 13 to 24 and the front.
struct PlateMeshDiagnosis {
  std::array<int, 25> count{};  // count[k] for error k (13 to 24)
  int max_front = 0;            // the largest number of variables in the front
  int max_front_width = 0;      // MaxFrontWidth: 60, or max_front + 1 when larger

  bool Any() const;
};

// Errors 13 to 24 of the mesh and the restraints: nodes with identical
// coordinates (per pair), element properties outside 1..NMATS, element nodes
// that are 0 or outside 1..NPOIN, a node more than once in one element, a
// node in no element (with " CHECK WHY NODE" (I4) " NEVER APPEARS" on the
// report after a blank line) and such a node with coordinates or restrained,
// a front wider than MaxFrontWidth, restrained nodes outside 1..NPOIN,
// without any restrained freedom, or listed more than once. Writes two blank
// lines and " MAXIMUM FRONTWIDTH ENCOUNTERED =" (I5) to the report, then per
// error with a count, two blank lines and " *** DIAGNOSIS BY CHECK2, ERROR"
// (I3), 6 blanks, " ASSOCIATED NUMBER" and the count (I5). The front counts
// NDOFN variables per node from the element of its first appearance to the
// element of its last, elements taken in order.
PlateMeshDiagnosis CHECK2(const PlateModel& model, Channel& report);

// After a diagnosis: two blank lines, " NOW FOLLOWING A LISTING OF
// POST-DISASTER DATA CARDS" and a blank line on the report, then every line
// of the model file that has not been read yet, as an 80-character field
// after 5 blanks.
void ListRemainingRecords(Channel& model_file, Channel& report);

}  // namespace zanto
