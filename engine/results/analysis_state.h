#pragma once

// The current-analysis block of the driver and its loop counters.
namespace zanto {

struct AnalysisState {};

}  // namespace zanto
