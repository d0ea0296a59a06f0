#pragma once

// Work arrays and flags of the lateral pile solver, sized once per run.
namespace zanto {

struct LateralState {};

}  // namespace zanto
