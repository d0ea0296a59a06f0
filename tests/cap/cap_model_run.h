#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/cap/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"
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

 private:
  RunDir dir_;
};

// A pile group of the linear test models.
struct LinearPile {
  int connection = 2;  // 1 pinned, 2 fixed (both directions)
  double x = 0.0, y = 0.0, z = 0.0;
  double alpha_deg = 0.0, beta_deg = 90.0;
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
  // Ground-surface offset of every group. A node at or above the ground
  // carries no soil, so with the head at the ground the first half
  // increment would lose its springs (a relative error of beta h in the
  // free-head stiffness); the head sits just below the ground instead.
  double ground = -1.0e-3;  // length

  std::string Input() const;
};

}  // namespace zanto::test
