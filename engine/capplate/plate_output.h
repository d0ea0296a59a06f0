#pragma once

#include <span>
#include <vector>

#include "engine/io/channel.h"
#include "engine/model/cap_state.h"

// The tables of a converged step of the plate analysis on its report.
namespace zanto {

// "   STEP =" (I5) "   TIME =" (F10.4); the DISPLACEMENTS table (node I10
// and the six total displacements U, 6E14.6) and the REACTIONS table (node
// and the six values of the reaction array of the step's last solution; only
// restrained freedoms carry values), every node of the nodal vectors.
void WriteDisplacementsAndReactions(Channel& report, int step, double tcur,
                                    std::span<const double> u, std::span<const double> reaction);

// One pile group at the end of a converged step.
struct PlatePileHead {
  bool connected = false;  // its head point lies on the plate
  Vec6 displacement{};     // head displacement, global axes (X vertical, Y, Z; rotations)
  Vec6 force{};            // forces of the group's piles on the cap at its head, global axes
};

// What the pile-head table closes with: the plate's displacement at the cap
// origin (when the origin is on the plate), the groups' forces moved to the
// origin and the applied load there (when known).
struct PileHeadTotals {
  const Vec6* origin = nullptr;
  Vec6 at_origin{};
  const Vec6* applied = nullptr;
};

// The pile groups' head displacements and the forces they exert on the cap,
// one row per group (a group whose head is not on the plate says so), then
// the totals, all in global axes.
void WritePileHeadTable(Channel& report, std::span<const PlatePileHead> heads,
                        const PileHeadTotals& totals);

}  // namespace zanto
