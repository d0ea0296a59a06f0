#pragma once

#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/records.h"
#include "engine/model/working_tables.h"

// Depth-wise reduction factors of a pile group from its reduction-factor set.
namespace zanto {

struct ReductionFactors {
  int count = 0;    // the group's set index, 0 when it has none
  double pf = 1.0;  // p-factor
  double yf = 1.0;  // y-factor
};

// Factors of group g at X: 1.0 and 1.0 without a set, and above the first
// or below the last depth of the set; the first or last point's values at
// exactly that depth; linear between the two points that bracket X. A set
// index outside the sets read counts as no set.
ReductionFactors ReductionFactorsAt(const WorkingTables& work,
                                    const FixedTable<ReductionFactorSet, limits::kRfSets>& sets,
                                    int g, double x);

}  // namespace zanto
