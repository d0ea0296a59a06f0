#pragma once

#include <string>

// Unit labels printed in headings. The engine converts nothing: the labels
// only name the units of the model's units system.
namespace zanto {

struct UnitLabels {
  std::string name = "ENGL";  // "UNITS SYSTEM  = " text
  std::string length3 = " IN";
  std::string length2 = "IN";
  std::string force4 = " LBS";
  std::string force3 = "LBS";
};

// System 1 gives the "ENGL" labels, 2 the "METR" ones and any other value
// the "OPEN" ones.
UnitLabels UnitLabelsFor(int units_system);

}  // namespace zanto
