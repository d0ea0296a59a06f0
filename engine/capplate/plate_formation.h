#pragma once

#include <span>

#include "engine/cap/cap_solver_3d.h"
#include "engine/capplate/plate_model.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// One formation pass over the elements of the plate model.
namespace zanto {

// The plate analysis' own files: its report (the Jacobian halt) and its
// iteration trace (the pile coupling).
struct PlateChannels {
  Channel& report;
  Channel& trace;
};

// For every element in element order, at the trial displacement U + dU
// (U at the start of the step, dU gained in the step; nodal vectors):
// the plate stiffness into work.stiffness (FormPlateStiffness), the plate's
// right-hand side r_e -= K_e (U + dU)_e, then the nodal, distributed,
// concentrated and edge springs and, when the pile-spring switch is on, the
// pile groups (AddPileCoupling through `forces`). The D B products of every
// Gauss point go to work.gauss for the stress recovery. The element
// right-hand sides must be cleared by the caller (loads may be added to them
// afterwards). Returns RunStatus::PlateNonPositiveJacobian (halt on
// out.report) or the status of a failing pile-group analysis.
[[nodiscard]] RunStatus FormPlateElements(ModelStore& store, Channels& io, GroupForcesFn forces,
                                          const PlateModel& model, PlateWork& work,
                                          std::span<const double> u, std::span<const double> du,
                                          const PlateChannels& out);

}  // namespace zanto
