#include "engine/pile/lateral_solver.h"

#include "engine/pile/flexural_rigidity.h"
#include "engine/pile/lateral_results.h"
#include "engine/pile/lateral_setup.h"

#include <cmath>

namespace zanto {

namespace {

// The right-hand side of every direction: the distributed load plus the
// load of the soil movement, Es times the movement component.
void SetRightHandSides(LateralState& s, int directions) {
  for (int d = 1; d <= directions; ++d) {
    LateralDirection& dir = s.dir[d];
    for (int k = 1; k <= s.nodes.nnodes; ++k) dir.load[k] = dir.w[k] + s.nodes.es[k] * dir.move[k];
  }
}

// The deflection the soil source reads: the resultant of the two directions,
// or |y| of the planar solution.
void SetSoilDeflections(LateralState& s, bool planar) {
  PileNodes& n = s.nodes;
  for (int k = 1; k <= n.nnodes; ++k) {
    n.y[k] = planar ? std::fabs(s.dir[1].y[k]) : std::hypot(s.dir[1].y[k], s.dir[2].y[k]);
  }
}

void SolveDirections(const LateralOptions& o, LateralState& s, int directions) {
  LateralDirection& one = s.dir[1];
  const BeamColumnBand band1{s.nodes.nnodes, s.nodes.h, &one.r, &s.q, &s.nodes.es, &one.load};
  if (directions == 1) {
    SolveBeamColumn(band1, o.head[1], one.alpha, one.beta, one.gamma, one.y);
    return;
  }
  LateralDirection& two = s.dir[2];
  const BeamColumnBand band2{s.nodes.nnodes, s.nodes.h, &two.r, &s.q, &s.nodes.es, &two.load};
  SolveBeamColumns({band1, o.head[1], one.alpha, one.beta, one.gamma, one.y},
                   {band2, o.head[2], two.alpha, two.beta, two.gamma, two.y});
}

void ClearDirection(LateralDirection& dir, int t) {
  for (NodeArray* a : {&dir.y, &dir.y_old, &dir.load, &dir.alpha, &dir.beta, &dir.gamma}) {
    a->Clear(t);
  }
  dir.r.CopyFrom(dir.r_linear, t);
}

// Initial deflections and moduli. 3D: no deflection, the source's initial
// moduli. Planar: a straight line from the head deflection to zero at the
// tip, and the moduli of that shape.
RunStatus StartIteration(const LateralOptions& o, SoilModuliSource& soil, LateralState& s) {
  PileNodes& n = s.nodes;
  for (int k = 1; k <= n.nnodes; ++k) {
    n.y[k] = 0.0;
    n.es[k] = 0.0;
    n.p[k] = 0.0;
    n.move_load[k] = 0.0;
  }
  if (!o.planar) return soil.InitialModuli(n);
  const double yt = o.head[1].deflection;
  const int t = n.nnodes;
  for (int k = 1; k <= t; ++k) {
    s.dir[1].y_old[k] = yt * static_cast<double>(t - k) / static_cast<double>(t - 1);
  }
  for (int k = 1; k <= t; ++k) n.y[k] = std::fabs(s.dir[1].y_old[k]);
  return soil.Update(n);
}

}  // namespace

bool DeflectionsConverged(const LateralState& s, int directions, double tol) {
  for (int d = 1; d <= directions; ++d) {
    const LateralDirection& dir = s.dir[d];
    for (int k = 1; k <= s.nodes.nnodes; ++k) {
      if (!(std::fabs(dir.y[k] - dir.y_old[k]) < tol)) return false;
    }
  }
  return true;
}

RunStatus SolveLateralPile(const LateralModel& model, const LateralOptions& o,
                           SoilModuliSource& soil, LateralState& s, Diagnostics& out,
                           LateralOutcome& outcome) {
  outcome = LateralOutcome{};
  PileNodes& n = s.nodes;
  if (n.nnodes < 2 || n.nnodes > limits::kNodes || !(n.h > 0.0) || n.property < 1 ||
      n.property > limits::kPileProperties) {
    out.push_back({.condition = Condition::LateralPileOutOfRange,
                   .group = o.group,
                   .property = n.property,
                   .values = {static_cast<double>(n.nnodes), n.h}});
    return RunStatus::InternalError;
  }
  const int directions = o.planar ? 1 : 2;
  SetNodeSections(model, s);
  SetAxialForces(o, s);
  SetDistributedLoads(o, s);
  SetSoilMovement(o, s);
  ClearDirection(s.dir[1], n.nnodes);
  ClearDirection(s.dir[2], n.nnodes);
  if (auto st = StartIteration(o, soil, s); st != RunStatus::Ok) return st;

  int count = 1;
  bool hinge = false;
  while (true) {
    SetRightHandSides(s, directions);
    SolveDirections(o, s, directions);
    if (o.nonlinear_ei) hinge = UpdateFlexuralRigidity(model.mc_sets, o.planar, s);
    if (count != 1 && DeflectionsConverged(s, directions, o.tolerance)) break;
    if (auto st = o.poll(); st != RunStatus::Ok) return st;
    ++count;
    if (count > o.max_iterations) {
      out.push_back({.condition = Condition::NoClosure,
                     .group = o.group,
                     .values = {static_cast<double>(o.max_iterations)}});
      outcome.no_closure = true;
      outcome.iterations = count;
      outcome.plastic_hinge = o.nonlinear_ei && hinge;
      ComputeLateralResults(o, s, outcome);
      return RunStatus::Ok;
    }
    SetSoilDeflections(s, o.planar);
    if (auto st = soil.Update(n); st != RunStatus::Ok) return st;
    for (int d = 1; d <= directions; ++d) s.dir[d].y_old.CopyFrom(s.dir[d].y, n.nnodes);
  }
  outcome.converged = true;
  outcome.iterations = count;
  outcome.plastic_hinge = o.nonlinear_ei && hinge;
  ComputeLateralResults(o, s, outcome);
  if (outcome.plastic_hinge && o.print_hinge)
    out.push_back({.condition = Condition::PlasticHinge, .group = o.group});
  return RunStatus::Ok;
}

}  // namespace zanto
