#pragma once

// Run state of the soil profile and the p-y generators (thresholds, equivalent depths, layer sums).
namespace zanto {

struct SoilState {};

}  // namespace zanto
