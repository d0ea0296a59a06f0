#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/cap/cap_solver_3d.h"
#include "engine/capplate/cap_plate_mesh.h"
#include "engine/capplate/plate_analysis.h"
#include "engine/capplate/plate_model.h"
#include "engine/io/channels.h"
#include "engine/model/model_store.h"
#include "tests/support/temp_dir.h"

// Plate model files written for the tests and the plate analysis run on
// them, with every file of the analysis held in memory.
namespace zanto::test {

// A plate model file of an 8-node mesh with one material.
struct PlateModelFile {
  PlateMesh mesh;
  PlateMaterial material{2.5e7, 0.2, 0.5};
  double dt = 1.0, tini = 0.0, tend = 1.0, dtmin = 0.01;
  int maxiter = 10;
  std::vector<PlateRestraint> restraints;
  std::vector<PlateNodeValues> nodal_loads, nodal_stiffnesses;
  std::vector<PlateElementValues> distributed_loads, distributed_stiffnesses;
  std::vector<PlatePoint> concentrated_loads;
  std::vector<std::array<double, 2>> piles;  // x, y of the pile-group points
  int pile_springs = 1;
  std::string extra_nodes;  // node records after the mesh's, the last NPOIN's
  int extra_node_count = 0;
  std::string trailer;  // lines after the last record

  std::string Text() const;
};

// One plate analysis of a model text, with the pile groups' forces `forces`
// (none: no pile may be coupled) and `groups` pile groups in the store,
// group g with its head at X = 0, Y = pile y, Z = pile x.
class PlateRun {
 public:
  PlateRun(const std::string& name, const std::string& model, GroupForcesFn forces = nullptr,
           const std::vector<std::array<double, 2>>& piles = {});

  std::unique_ptr<ModelStore> store;
  std::unique_ptr<Channels> io;
  Channel report, node_table, step_log, trace, console;
  PlateOutcome outcome;
  RunStatus status = RunStatus::Ok;
  bool scratch_left = false;  // the scratch file was still there after the run
  Vec6 cap_load{};

  // The values of the last node table of the node table channel: per node
  // the six displacements and the eight stress resultants.
  std::vector<std::array<double, 14>> LastNodeTable() const;
  // The six reactions of every node in the last REACTIONS table.
  std::vector<std::array<double, 6>> LastReactions() const;

 private:
  TempDir dir_;
};

// The lines of `text` that begin with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);

}  // namespace zanto::test
