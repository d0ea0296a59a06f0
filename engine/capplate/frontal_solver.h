#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/capplate/plate_model.h"
#include "engine/capplate/plate_scratch_file.h"
#include "engine/io/channel.h"
#include "engine/io/run_poll.h"
#include "engine/io/run_status.h"

// The frontal solver of the plate model: the assembled system of the element
// stiffnesses and right-hand sides solved element by element, with only the
// active front in memory and the reduced equations on a scratch file.
namespace zanto {

// Storage: MaxFrontWidth slots, each holding one variable (0 = empty); the
// front stiffness is the packed upper triangle, entry (i, j), i <= j, of
// slots i and j (0-based) at j (j + 1) / 2 + i. Variables are numbered
// (n - 1) 6 + k for freedom k of node n, as the nodal vectors are (less one).
struct FrontalWork {
  int width = 0;                             // MaxFrontWidth
  std::vector<int> variable;                 // per slot, 0 when empty
  std::vector<double> stiffness;             // the packed triangle
  std::vector<double> rhs;                   // per slot
  std::vector<double> value;                 // per slot, during the back-substitution
  std::vector<double> row;                   // the front row of one reduced equation
  std::vector<int> slot_of_variable;         // per variable, -1 when not in the front
  std::vector<char> last;                    // per element and local node: its last appearance
  std::array<int, kPlateMaxEvab> slot_of{};  // slots of one element's variables
};

// Sizes the front for `max_front_width` slots and marks the last appearance
// of every node (the last element, in element order, and the position in it
// that hold the node). The model must have passed CHECK2.
void SizeFrontalWork(const PlateModel& model, int max_front_width, FrontalWork& front);

// The variables of one solution: per variable (NPOIN x 6) its restraint code
// (1 restrained, any other value free) and, for a restrained one, the
// correction imposed on it.
struct FrontalRestraints {
  std::span<const int> code;
  std::span<const double> prescribed;
};

// Solves K x = r for the corrections x of all variables, K and r assembled
// from the element stiffnesses and right-hand sides of `work`, in element
// order: each element's stiffness and right-hand side are added into the
// front, then every variable whose node appears for the last time is
// eliminated (a restrained one by moving its prescribed correction to the
// right-hand side) and its reduced equation written to `scratch`; the
// back-substitution reads them in reverse. A restrained variable takes its
// prescribed correction and its reaction, sum K x - r over its reduced
// equation (the force the support exerts); every other reaction is 0.
// Negative pivots are eliminated like positive ones. Statuses:
// RunStatus::PlateZeroPivot when a free variable's pivot is exactly 0 (the
// message, with the variable number and the pivot, on `report` and
// `console`), RunStatus::WriteError when the scratch file cannot be
// written or read back, RunStatus::InternalError when an element finds no
// free slot (a front wider than CHECK2 measured). `poll` is asked before
// each element: a stop request (or a failed write) ends the solution there
// with its status, as a large plate takes seconds per solution.
[[nodiscard]] RunStatus FrontalSolve(const PlateModel& model, const PlateWork& work,
                                     const FrontalRestraints& restraints, FrontalWork& front,
                                     PlateScratchFile& scratch, Channel& report, Channel& console,
                                     std::span<double> correction, std::span<double> reaction,
                                     const RunPoll& poll = {});

}  // namespace zanto
