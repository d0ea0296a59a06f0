/*
 * Runs one pile analysis for a group and hands its results back to the cap solver. Each entry
 * point builds a PileCall from the cap state at the given head displacement and runs AnalysePile
 * or AnalysePlanarPile on the store's arrays. It then writes the diagnostics the analysis raised
 * and folds its findings into the cap state, before looking at the status. Only a successful run
 * passes forces or a tangent out, and only the force runs go on to the final-pass writer, whose
 * output depends on the cap's evaluation mode.
 */
#include "engine/analysis/pile_group_forces.h"

#include "engine/cap/diagnostic_messages.h"
#include "engine/io/progress.h"
#include "engine/pile/planar_pile.h"
#include "engine/pile/single_pile.h"
#include "engine/results/pile_response_output.h"
#include "engine/results/pile_tables.h"

namespace zanto {

namespace {
using AnalyseFn = RunStatus (*)(ModelStore&, PileWork, const PileCall&, PileFindings&);

RunStatus OnStore(ModelStore& store, Channels& io, int group, const Vec6& head, Vec6& forces,
                  AnalyseFn analyse, bool planar) {
  // Cleared first so that a failed analysis returns zero forces rather than whatever the caller
  // held.
  forces.fill(0.0);
  const PileCall call = PileCallOf(store.cap_state, group, head);
  PileFindings found;
  const RunStatus s = analyse(store, StorePileWork(store, PollOf(io)), call, found);
  // Diagnostics and findings are recorded before the status is checked, so a failing analysis
  // still reports what it met.
  WriteAnalysisDiagnostics(io, store.units, found.diagnostics, store.cap_state);
  NoteFindings(store.cap_state, found);
  if (s != RunStatus::Ok) return s;
  forces = found.forces;
  WriteFinalPassOf(store, io, group, head, planar, found);
  return RunStatus::Ok;
}
}  // namespace

void WriteFinalPassOf(ModelStore& store, Channels& io, int group, const Vec6& head, bool planar,
                      const PileFindings& found) {
  const int mode = store.cap_state.evaluation_mode;
  if (!found.nodes || (mode != 1 && mode != 2)) return;
  if (mode == 1) {
    if (planar) {
      WritePlanarPileResults(store, io, group, head, found);
    } else {
      WriteSinglePileResults(store, io, group, head, found);
    }
    return;
  }
  if (planar) {
    // The planar top is worked out again from the nodes' head stress to give local and global
    // displacements and reactions; the planar block carries no torque.
    const PileTop top =
        PlanarPileTop(store, group, head, found.local, found.pile, found.nodes->head_stress);
    WritePileResponseOf(store, io, group, true,
                        {top.disp_local, top.react_local, top.disp_global, top.react_global,
                         found.lateral_axial_force, found.axial_force, 0.0, false},
                        *found.nodes);
  } else {
    WritePileResponseOf(store, io, group, false,
                        {found.local, found.pile, head, found.forces, found.lateral_axial_force,
                         found.axial_force, found.torque, found.carries_torque},
                        *found.nodes);
  }
}

RunStatus AnalyseSinglePile(ModelStore& store, Channels& io, int group, const Vec6& head,
                            Vec6& forces) {
  return OnStore(store, io, group, head, forces, AnalysePile, false);
}

RunStatus CondensedPileTangent(ModelStore& store, Channels& io, int group, const Vec6& head,
                               Mat6& kg) {
  kg.fill(0.0);
  PileCall call = PileCallOf(store.cap_state, group, head);
  // The only difference from the force run: AnalysePile is asked for the condensed tangent, which
  // is read from found.tangent; no final pass is written.
  call.condensed = true;
  PileFindings found;
  const RunStatus s = AnalysePile(store, StorePileWork(store, PollOf(io)), call, found);
  WriteDiagnostics(io, store.units, found.diagnostics);
  NoteFindings(store.cap_state, found);
  if (s != RunStatus::Ok) return s;
  kg = found.tangent;
  return RunStatus::Ok;
}

RunStatus AnalysePlanarGroup(ModelStore& store, Channels& io, int group, const Vec6& cap,
                             Vec6& forces) {
  return OnStore(store, io, group, cap, forces, AnalysePlanarPile, true);
}

}  // namespace zanto
