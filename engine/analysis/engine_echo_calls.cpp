/*
 * Builds the table of engine operations that the input echo calls, as an EchoCalls value of
 * function pointers. Curve generation and unit resistance go through local wrappers. Each wrapper
 * gives its call a fresh Diagnostics collection and writes what was collected after the call,
 * whatever the status, before passing that status on. The curve wrappers also hand the generator a
 * listing writer for its curve family and the model's units system.
 */
#include "engine/analysis/engine_echo_calls.h"

#include "engine/analysis/analysis_driver.h"
#include "engine/cap/diagnostic_messages.h"
#include "engine/pile/axial_curve_generation.h"
#include "engine/results/axial_curve_listing.h"
#include "engine/soil/group_reduction.h"
#include "engine/soil/soil_profile.h"

namespace zanto {

namespace {

using Generation = RunStatus (*)(ModelStore&, Diagnostics&, AxialCurveListing&, int, int, int);

// One direction of a generated curve: listed as it is generated, and what
// it met written before its status is passed on.
RunStatus Generate(Generation generate, CurveFamily family, ModelStore& store, Channels& io,
                   int property, int direction, int group) {
  Diagnostics met;
  AxialListingWriter listing(io, family, store.header.units_system);
  const RunStatus s = generate(store, met, listing, property, direction, group);
  WriteDiagnostics(io, store.units, met);
  return s;
}

RunStatus LoadSettlement(ModelStore& store, Channels& io, int property, int direction, int group) {
  return Generate(GenerateLoadSettlementCurve, CurveFamily::LoadSettlement, store, io, property,
                  direction, group);
}

RunStatus TorqueRotation(ModelStore& store, Channels& io, int property, int direction, int group) {
  return Generate(GenerateTorqueRotationCurve, CurveFamily::TorqueRotation, store, io, property,
                  direction, group);
}

RunStatus UnitResistance(ModelStore& store, Channels& io, int soil_code, double x,
                         UnitResistanceEstimate& estimate) {
  Diagnostics met;
  const RunStatus s = EstimateUnitResistance(store, met, soil_code, x, estimate);
  WriteDiagnostics(io, store.units, met);
  return s;
}

}  // namespace

EchoCalls EngineEchoCalls() {
  EchoCalls calls;
  calls.load_settlement = LoadSettlement;
  calls.torque_rotation = TorqueRotation;
  calls.unit_resistance = UnitResistance;
  calls.group_reduction = ComputeGroupReductionFactors;
  // The casts pick, by parameter list, the function of each name that matches the slot's pointer
  // type.
  calls.soil_profiles = static_cast<void (*)(ModelStore&)>(BuildSoilProfiles);
  calls.analysis = static_cast<RunStatus (*)(ModelStore&, Channels&, int)>(RunAnalysis);
  return calls;
}

}  // namespace zanto
