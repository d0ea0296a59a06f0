#pragma once

// Work set of the axial and torsional curve generation and the failure counters.
namespace zanto {

struct AxialState {};

}  // namespace zanto
