#pragma once

#include <string>
#include <vector>

#include "frontend/design_input.h"
#include "frontend/run_record.h"

// The design checks of a finished run: every pile node of every load case
// and combination against its section, every pile head against its axial
// capacity and the displacement limits, the group's block and the cap's
// settlement; then, per check, the governing pile, depth and analysis.
namespace zanto::frontend {

// One checked value. `pile` is the pile group (0 for a check of the whole
// foundation: block, cap settlement); `depth` the node's distance from the
// head along the pile (0 at the head).
struct CheckRow {
  std::string analysis;  // "case 1", "combination 2"
  int pile = 0;
  bool has_depth = false;
  double depth = 0.0;
  std::string check;  // "interaction", "shear", "steel_stress", ...
  double demand = 0.0;
  double capacity = 0.0;
  double utilization = 0.0;
  std::string rule;  // the formula that gave it
};

// The largest utilization of one check (over every pile and analysis, or
// over the analyses of one pile) and the row where it is.
struct Governing {
  std::string check;
  int pile = 0;
  CheckRow row;
};

struct DesignChecks {
  std::string file;  // the design file, its absolute path
  DesignData data;   // its values (the sections' results included)
  std::vector<CheckRow> rows;
  std::vector<Governing> governing;  // one per check, in the order checks first appear
  std::vector<Governing> piles;      // per pile and check, over the analyses
  std::vector<std::string> notes;    // what could not be checked, and why
  bool has_block = false;            // the block of a group in clay, as checked
  design::Block block;
  double block_capacity = 0.0;  // ultimate

  int Failing() const;  // rows with a utilization above 1
};

// Computes every check the design data and the results allow.
DesignChecks RunDesignChecks(const RunRecord& record, const DesignData& data);

// The rows of the largest utilizations, largest first, at most `count`,
// one per check and pile (the worst node of a pile stands for it).
std::vector<CheckRow> HighestUtilizations(const DesignChecks& checks, std::size_t count);

}  // namespace zanto::frontend
