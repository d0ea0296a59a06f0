#pragma once

#include "engine/results/result_headings.h"

// Result headings, print selection, extremes and envelope accumulators.
namespace zanto {

struct ResultsState {
  ResultHeadings headings;  // built by the input reader once the units are known
};

}  // namespace zanto
