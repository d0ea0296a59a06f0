#pragma once

#include <string>
#include <vector>

// Input data files for tests.
namespace zanto::test {

// The lines joined, each ended by a line end.
std::string Lines(const std::vector<std::string>& lines);

// A model with every section present and every count zero: the smallest
// valid three-dimensional input data file (20 lines).
std::string MinimalInput();

}  // namespace zanto::test
