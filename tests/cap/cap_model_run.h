#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"
#include "tests/support/run_dir.h"

// Complete three-dimensional analyses for the cap solver's end-to-end tests:
// an input text read by the real reader, echoed, and analysed by the real
// driver and solver, with the outcome of every solver call recorded.
namespace zanto::test {

// The cap state a solver call left behind.
struct CapOutcome {
  Vec6 dv{};  // cap displacement at the origin
  Vec6 fv{};  // applied load at the last converged factor
  Vec6 rv{};  // forces of the pile groups on the cap at dv
  double last_converged = 0.0;
  int steps = 0;
  int last_iteration = 0;
  RunStatus status = RunStatus::Ok;
  std::string progress;  // the progress file as the solver left it
};

class CapModelRun {
 public:
  CapModelRun(const std::string& name, const std::string& input);

  std::unique_ptr<ModelStore> store;
  std::unique_ptr<Channels> io;
  RunStatus status = RunStatus::Ok;
  std::vector<CapOutcome> outcomes;  // one per load case, then per combination

  const std::string& Report() const { return (*io)[ch::kReport].Contents(); }
  const std::string& CaseStatus() const { return (*io)[ch::kCaseStatus].Contents(); }
  const std::filesystem::path& Dir() const { return dir_.Path(); }

 private:
  RunDir dir_;
};

// A pile group of the linear test models.
struct LinearPile {
  int connection = 2;  // 1 pinned, 2 fixed (both directions)
  double x = 0.0, y = 0.0, z = 0.0;
  double alpha_deg = 0.0, beta_deg = 90.0;  // planar model: alpha is the batter
  int piles = 1;                            // planar model: identical piles of the row
};

// A three-dimensional model whose piles are linear: a user p-y curve
// p = k_py y at every depth (assigned to the whole pile), a load-settlement
// curve N = k_axial u and a torque-rotation curve T = k_torsion theta, all
// straight lines through the origin far beyond the displacements reached.
// One load case at full load in one increment; `load` in the global order
// (Fx, Fy, Fz, Mx, My, Mz) at the origin.
struct LinearModel {
  std::vector<LinearPile> piles;
  Vec6 load{};
  double k_py = 1.0e4;         // force / length^2
  double k_axial = 1.0e5;      // force / length
  double k_torsion = 1.0e4;    // moment / radian
  double length = 20.0;        // length
  int increments = 100;        // the most a pile property takes
  double e = 2.0e8;            // force / length^2
  double inertia = 1.0633e-3;  // length^4, both axes
  // Ground-surface offset of every group: the heads at the ground surface.
  double ground = 0.0;  // length
  // AnalysisType: 3, or 2 for the planar model (load components Fx, Fy and
  // Mz in load[0], load[1], load[5]; no torque-rotation curve).
  int analysis_type = 3;
  double min_increment = 0.01;  // MinLoadIncrementFactor
  double axial_factor = 1.0;    // share of the axial head force the lateral solver carries
  // Stiffness estimation of the load case: option, parameters 1 and 2 and
  // the stiffness values.
  int stiffness_option = 0;
  int stiffness_params[2] = {0, 0};
  std::vector<double> stiffness_values;
  // Load-settlement points (settlement, load) in place of the straight line.
  std::vector<std::pair<double, double>> ls_points;
  // Appended after the last section (a trailing section such as the axial
  // interaction).
  std::string trailing;

  std::string Input() const;
};

// The stiffness of the rigid cap at the origin, assembled from each pile's
// head stiffness in its own axes: the axial and torsional lines, and for
// each lateral plane the head of a long beam on a Winkler foundation
// (Hetenyi: beta = (k / 4 EI)^(1/4); fixed head [4 EI beta^3, 2 EI beta^2;
// 2 EI beta^2, 2 EI beta] for the deflection and its slope along the pile,
// pinned head 2 EI beta^3 and no rotational stiffness nor torque). Three
// dimensions: the slope about y is dz/dx = -theta_y, which reverses the
// coupling in the z plane; at the origin (TROT TOFF)^T K (TROT TOFF). Two
// dimensions: n M K M^T with the planar transform M of the row.
Mat6 RigidCapStiffness(const LinearModel& m);

}  // namespace zanto::test
