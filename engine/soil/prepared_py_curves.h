#pragma once

#include <vector>

#include "engine/model/pile_nodes.h"
#include "engine/model/py_curve_records.h"
#include "engine/model/records.h"
#include "engine/soil/generate_soil_moduli.h"
#include "engine/soil/py_model.h"

// The p-y curves of one pile group prepared for the lateral iteration. A
// walk of the layers looks up, at every node, the soil and section values,
// the equivalent depth and the depth-wise reduction factors, and forms the
// curve's constants; none of it depends on the deflection. Preparing runs
// that walk once per group and case and keeps, in the walk's order, one
// step per node it visits; evaluating replays the steps with the nodes'
// deflections and the group multipliers of the moment, which the cap
// solver may change at every iteration. The replay does the very
// operations of the walk's solution mode on the same values, so the moduli
// are the same doubles.
namespace zanto {

// Every group of the model unprepared, at the start of a cap solution.
void ResetPreparedPyCurves(ModelStore& store);

// The prepared curves of group g, null for a row outside the groups (the
// cap member of an embedded cap) or before any reset.
PreparedPyCurves* PreparedPyCurvesOf(ModelStore& store, int g);

// Prepares the curves of the pile whose nodes are set up in `nodes` under
// `loading`: one walk in preparation mode, with its warnings caught rather
// than handed on and the equivalent depths it computes kept with the curves;
// the store does not change. A walk that meets a warning or ends with a
// status leaves the group to full walks (State::Walked); so does a run
// whose Pi differs from the value that API sand sets, since a walk could
// then change it.
void PreparePyCurves(ModelStore& store, PileNodes& nodes, const PyLoading& loading,
                     PreparedPyCurves& curves);

// Solution mode from prepared curves: Es, the signed soil reaction and the
// movement load of every node from the deflections in nodes.y, the same
// values GenerateSoilModuli gives; reads the group multipliers and the user
// p-y sets of the store. `threshold` is the shared threshold on entry and
// what the walk would leave on return; `xeq` (the group's row of
// equivalent depths) receives what the walk would leave there. Allocates
// nothing.
void EvaluatePreparedPyCurves(const ModelStore& store, const PreparedPyCurves& curves,
                              PileNodes& nodes, double& threshold,
                              Array1<double, limits::kSoilLayers>& xeq);

}  // namespace zanto
