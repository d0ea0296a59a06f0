#pragma once

// The current-analysis block of the driver and its loop counters.
namespace zanto {

// Switches read by the two-dimensional cap solver: each of the six blocks of
// its older input tables is written only when its switch is not 0. The input
// reader sets the first four to 1, `user_ls_curves` to 1 exactly when user
// load-settlement curves are present and `user_py_curves` to 1 exactly when
// user p-y curves are present.
struct Solver2DSwitches {
  int blocks[4] = {0, 0, 0, 0};
  int user_ls_curves = 0;
  int user_py_curves = 0;
};

struct AnalysisState {
  Solver2DSwitches solver2d;
  int current_stiffness_option = 0;  // 1 after the input is read; the driver sets it per case
};

}  // namespace zanto
