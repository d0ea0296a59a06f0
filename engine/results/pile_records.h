#pragma once

#include <string>

#include "engine/io/channel.h"
#include "engine/model/column_switches.h"

// The pile results work file (channel 13): eight records per pile group,
// written during the final printing pass and read back by the summary
// tables.
namespace zanto {

// Minimum and maximum of each column along one pile, with the x of the node
// where it occurs. Both start at node 1; a later node replaces an extreme
// only when strictly beyond it, so ties keep the node nearest the head.
struct PileExtremes {
  std::array<double, kColumns> min{}, max{}, min_x{}, max_x{};
};

PileExtremes FindExtremes(const PileColumns& columns);

// Records 1 to 4: pile-top displacements and reactions, global then pile
// axes; record 4 carries the stress as a seventh value. `n` values per
// vector: 6 in three dimensions; in two dimensions 3 displacements and 4
// reactions (the three forces and the stress).
void WritePileTopRecords(Channel& c, int group, const PileTop& top, bool two_dimensional);

// Records 5 to 8: the minima, their locations, the maxima, their locations.
void WriteExtremeRecords(Channel& c, int group, const PileExtremes& e, const std::string& length2);

// One record of channel 13 read back: the group number and its values.
struct PileRecord {
  int group = 0;
  std::array<double, kColumns> value{};
  int count = 0;
};
// Records 1 to 4 (values as 14-character fields from column 16).
bool ParseTopRecord(const std::string& line, PileRecord& r);
// Records 5 and 7 (group in 8 digits, then 25 fields of 14 characters).
bool ParseExtremeRecord(const std::string& line, PileRecord& r);
// Records 6 and 8 (label, then 25 fields of 14 characters).
bool ParseLocationRecord(const std::string& line, PileRecord& r);

}  // namespace zanto
