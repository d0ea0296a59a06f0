#pragma once

// Result headings, print selection, extremes and envelope accumulators.
namespace zanto {

struct ResultsState {};

}  // namespace zanto
