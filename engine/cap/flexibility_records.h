#pragma once

#include <span>

#include "engine/io/channel.h"

// The records of the cap flexibility work files: the cap stiffness work file
// (channel 12, the runs of the current degree of freedom) and the cap
// flexibility work file (channel 11, one block per degree of freedom). The
// cap solvers write them after each flexibility run, the stiffness
// estimation writes those of skipped degrees of freedom and reads them all
// back.
//
// One record is one line: five blanks, the index in 5 digits, two blanks,
// then the values, each a 1PG18.8 field followed by three blanks. Read back
// free-format.
namespace zanto {

void WriteFlexibilityRecord(Channel& c, int index, std::span<const double> values);

// Reads the next record into `index` and exactly values.size() values.
// False at the end of the file or when the record does not hold them.
[[nodiscard]] bool ReadFlexibilityRecord(Channel& c, int& index, std::span<double> values);

}  // namespace zanto
