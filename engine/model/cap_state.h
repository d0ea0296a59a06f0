#pragma once

#include <array>

#include "engine/model/axial_interaction.h"
#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/passive_state.h"
#include "engine/model/transforms.h"

// The cap's state during a solution. Vectors have six components in the
// order: force or displacement along X (vertical), Y, Z, then moment or
// rotation about X, Y, Z; the two-dimensional solver uses the first three
// (vertical, horizontal, rotation). Matrices are 6 by 6, stored column by
// column: element (i, j) (1-based) is at index (j - 1) * 6 + (i - 1).
namespace zanto {

struct CapState {
  // The load the driver hands over: the equivalent load of the analysis at
  // the origin (1-based; the two-dimensional model uses 1 to 3). The solver
  // takes it into `fv` on entry.
  Array1<double, 6> FV;

  Vec6 ftot{};     // total load at the origin (the case's equivalent load)
  Vec6 fv{};       // applied load at the current load factor
  Vec6 rv{};       // forces of all pile groups on the cap, at the origin
  Vec6 dfv{};      // unbalanced force: -FV - RV
  Vec6 ddv{};      // displacement correction of the iteration
  Vec6 dv{};       // total cap displacement at the origin
  Vec6 dvstart{};  // displacement at the start of the step (last converged)
  Vec6 udv{};      // displacement gained in the step
  Mat6 ss{};       // tangent stiffness dRV/dDV (inverted in place during the solve)
  Mat6 sscopy{};   // SS before the inversion

  double inc_dsp = 0.0, inc_rot = 0.0, tot_dsp = 0.0, tot_rot = 0.0;
  double err_dsp = 0.0, err_rot = 0.0, max_dsp = 0.0, max_rot = 0.0;

  int iteration = 0;
  int step = 0;
  int step_outcome = 0;  // 0 iterating, 1 converged, -1 failed
  double tcur = 0.0;
  double dtcur = 0.0;
  double last_converged = 0.0;    // TCUR of the last converged step
  double case_load_factor = 1.0;  // scales the distributed loads along the piles

  // 0 none, 1 a single-pile analysis did not converge, 2 singular stiffness,
  // 3 pile warnings were raised in the last iteration.
  int case_condition = 0;
  int bearing_warnings = 0, pullout_warnings = 0, torsion_warnings = 0;
  int evaluation_mode = 0;      // 0 iterating, 1 final printing pass, 2 estimation final pass
  int first_evaluation = 0;     // 1 until the first group evaluation of the case
  int warnings_file_open = 0;   // 1 while channel 25 is open for the pile analyses
  int all_user_ls_curves = -1;  // 1 when every group has a user load-settlement curve, else -1
  int analysed_count = 0;       // cases analysed (results reached)

  PassiveState passive;  // the passive resistance of an embedded cap
  AxialCoupling coupling;  // the piles' axial interaction, when the option is on

  // The groups (1-based, the cap member one past the last) whose user p-y
  // curves the report has already said stop short of the pile in this
  // analysis: every walk of the curves meets it again, and once is news.
  std::array<bool, limits::kPileGroups + 2> short_curves_said{};

  // Transforms of the group built last (valid only for that group).
  Mat6 toff{};
  Mat6 trot{};
  double cos_a = 1.0, sin_a = 0.0, cos_b = 0.0, sin_b = 1.0;
};

}  // namespace zanto
