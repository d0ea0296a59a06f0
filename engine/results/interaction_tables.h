#pragma once

#include "engine/io/channels.h"
#include "engine/model/model_store.h"

// What the axial interaction of the piles did in a converged case: every
// group's axial force and the settlement of its head split into the part
// on its own curve and the part its neighbours cause, and the settlement
// of the group against a single pile at the group's mean load. Written
// only when the option is on.
namespace zanto {

// The group settlement figures of a case.
struct GroupSettlement {
  double group = 0.0;   // mean head settlement, weighted by the piles of each group
  double single = 0.0;  // a single pile's on its own curve at the mean load
  double ratio = 0.0;   // group over single; 0 when the single pile does not settle
  double mean_load = 0.0;
};

// At the coupled state of the cap's displacement (solved afresh here).
GroupSettlement GroupSettlementOf(ModelStore& store);

// The report and summary tables, and the records of the results data
// file: "* INTERACTION FACTORS OF PILE GROUP *" with the factors on it of
// every group, "* SETTLEMENT OF PILE GROUP *" with group, axial force, own,
// interaction and total settlement, then "* GROUP SETTLEMENT *" with the
// group settlement, the single pile's and their ratio.
void WriteInteractionTables(ModelStore& store, Channels& io);

}  // namespace zanto
