#pragma once

#include "engine/io/channel.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/input_echo.h"
#include "engine/model/model_store.h"
#include "engine/model/unit_resistance_estimate.h"
#include "engine/model/units.h"

// The tables of the input echo, one writer per table, in the order the echo
// writes them, and the preparations of the working tables that go with them.
// Every writer appends whole lines to the report channel it is given.
namespace zanto::echo {

// Every analysis type but 2 is analysed in three dimensions.
inline bool IsThreeDimensional(const ModelHeader& header) {
  return header.analysis_type != 2;
}

// Heading of the echo: title, analysis type and units system.
void WriteEchoHeader(Channel& out, const ModelStore& store, const UnitLabels& u);

// Table B, the pile cap options (only when the cap is embedded or has
// dimensions).
void WriteCapTable(Channel& out, const ModelHeader& header, const PileCap& cap,
                   const UnitLabels& u);
// Three-dimensional model: the cap width becomes the plan diagonal.
void UseCapPlanDiagonal(ModelStore& store);

// Table C: load cases, their envelope, combinations, their envelope and the
// distributed load sets.
void WriteLoadTables(Channel& out, const ModelStore& store, const UnitLabels& u);
// The loading kind, control parameters and print option of a load case or
// combination.
void WriteSolutionControls(Channel& out, const SolutionControls& controls, const UnitLabels& u);
// The print option line(s) of a case, combination or envelope.
void WritePrintOption(Channel& out, int option, int interval);
// The load-case envelope, the load combinations, the combination envelope
// and the distributed load sets, after the load cases.
void WriteCombinationTables(Channel& out, const ModelStore& store, const UnitLabels& u);

// One working row per pile group with angles in radians, the cap row after
// them, Pi = 2 asin(1). Nothing changes for a model without pile groups.
void PrepareGroupRows(ModelStore& store);
// Table D, the arrangement of the pile groups as given.
void WriteGroupTables(Channel& out, const ModelStore& store, const UnitLabels& u);

// Table E: pile properties and their sections.
void WritePropertyTables(Channel& out, const ModelStore& store, const UnitLabels& u);
// The cross sections as given and their properties table.
void WriteCrossSections(Channel& out, const ModelStore& store, const UnitLabels& u);
// The section property table and the smallest number of increments.
void PrepareSectionProperties(ModelStore& store);

// The working soil rows (friction angle in radians, values the soil model
// does not use cleared) and the soil surface.
void PrepareSoilRows(ModelStore& store);
// Table F with the estimated unit resistances; a failing estimate ends it
// with its status.
RunStatus WriteSoilTable(ModelStore& store, Channels& io, const UnitLabels& u,
                         const EchoCalls& calls);
// Table F with the values as given, without estimated unit resistances.
void WriteGivenSoilTable(Channel& out, const ModelStore& store, const UnitLabels& u);
// One layer of Table F: the values of the working row `row` that the soil
// model uses (the friction angle in degrees as given in `input`), and the
// estimated unit resistances at the top and bottom of the layer. True when
// an estimate was shown.
bool WriteSoilLayer(Channel& out, int number, const SoilLayer& input, const SoilRow& row,
                    const UnitResistanceEstimate& top, const UnitResistanceEstimate& bottom,
                    const UnitLabels& u);

// The requests for printed p-y curves.
void WritePyPrintRequests(Channel& out, const ModelStore& store, const UnitLabels& u);
// Table G, the user p-y curves.
void WriteUserPyCurves(Channel& out, const ModelStore& store, const UnitLabels& u);

// Table H: user load-settlement curves, then the generated ones, with their
// generation (report and plot file). A failing generation ends it.
RunStatus WriteLoadSettlementCurves(ModelStore& store, Channels& io, const UnitLabels& u,
                                    const EchoCalls& calls);
// Table H with the user load-settlement curves alone.
void WriteUserLoadSettlementTable(Channel& out, const ModelStore& store, const UnitLabels& u);
// Table I (three-dimensional model): the same for torque-rotation curves.
RunStatus WriteTorqueRotationCurves(ModelStore& store, Channels& io, const UnitLabels& u,
                                    const EchoCalls& calls);

// Table J, the moment-curvature sets.
void WriteMomentCurvatureSets(Channel& out, const ModelStore& store, const UnitLabels& u);
// Table J1, the reduction factors along depth.
void WriteReductionFactorSets(Channel& out, const ModelStore& store, const UnitLabels& u);
// Table J2, the soil movement.
void WriteSoilMovement(Channel& out, const ModelStore& store, const UnitLabels& u);
// The axial interaction of the piles, when the input switches it on.
void WriteAxialInteraction(Channel& out, const ModelStore& store, const UnitLabels& u);

// Table K: the group reduction factors, computed for options 1 and 3 or as
// given for option 2.
RunStatus WriteGroupReductionFactors(ModelStore& store, Channel& out, const UnitLabels& u,
                                     const EchoCalls& calls);

}  // namespace zanto::echo
