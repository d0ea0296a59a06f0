#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "engine/model/model_store.h"
#include "engine/model/pile_nodes.h"
#include "engine/pile/lateral_solver.h"
#include "tests/support/written_diagnostics.h"

// A single uniform pile and simple spring beds for the lateral solver tests.
namespace zanto::test {

// Es from a function of the depth below ground (nodes above ground get 0),
// independent of the deflection: a linear spring bed.
class DepthSpringBed : public SoilModuliSource {
 public:
  explicit DepthSpringBed(std::function<double(double)> modulus) : modulus_(std::move(modulus)) {}
  RunStatus InitialModuli(PileNodes& n) override {
    ++initial_calls;
    Fill(n);
    return RunStatus::Ok;
  }
  RunStatus Update(PileNodes& n) override {
    ++update_calls;
    Fill(n);
    return RunStatus::Ok;
  }
  int initial_calls = 0;
  int update_calls = 0;

 private:
  void Fill(PileNodes& n) const {
    for (int k = 1; k <= n.nnodes; ++k) {
      const double z = DepthBelowGround(n, n.x[k]);
      n.es[k] = z < 0.0 ? 0.0 : modulus_(z);
    }
  }
  std::function<double(double)> modulus_;
};

// Constant modulus k below the ground surface (force / length^2).
inline DepthSpringBed ConstantSprings(double k) {
  return DepthSpringBed([k](double) { return k; });
}
// Modulus growing linearly with depth, kh z.
inline DepthSpringBed LinearSprings(double kh) {
  return DepthSpringBed([kh](double z) { return kh * z; });
}
// No soil.
inline DepthSpringBed NoSprings() {
  return DepthSpringBed([](double) { return 0.0; });
}

// Hyperbolic p-y curve at every node below ground: p = pu y / (y50 + y),
// secant Es = pu / (y50 + y), the initial modulus pu / y50.
class HyperbolicSprings : public SoilModuliSource {
 public:
  HyperbolicSprings(double pu, double y50) : pu_(pu), y50_(y50) {}
  RunStatus InitialModuli(PileNodes& n) override { return Update(n); }
  RunStatus Update(PileNodes& n) override {
    for (int k = 1; k <= n.nnodes; ++k) {
      const double z = DepthBelowGround(n, n.x[k]);
      n.es[k] = z < 0.0 ? 0.0 : pu_ / (y50_ + std::fabs(n.y[k]));
    }
    return RunStatus::Ok;
  }

 private:
  double pu_, y50_;
};

// One uniform pile: property 1 with one section from the head to the tip,
// group 1 with its head at X = 0 and the ground surface `ground` below it;
// what a solution meets is written in its words to the report and the
// runtime log, held in memory.
struct PileFixture {
  std::unique_ptr<ModelStore> store = NewModelStore();
  WrittenDiagnostics said;
  Channel& report = said.Io()[ch::kReport];
  Channel& log = said.Io()[ch::kRuntimeLog];

  PileFixture(double length, int increments, double ei, double diameter = 1.0, double ground = 0.0,
              int type = 1) {
    ModelStore& s = *store;
    PileProperty& prop = s.properties[1];
    s.properties.count = 1;
    prop.increments = increments;
    prop.length = length;
    prop.sections.count = 1;
    SectionProperties& sec = s.work.sections[1][1];
    sec.from = 0.0;
    sec.to = length;
    sec.e = 1.0;
    sec.type = type;
    for (SectionEnd* end : {&sec.top, &sec.bottom}) {
      end->diameter = diameter;
      end->area = 1.0;
      end->iz = ei;
      end->iy = ei;
      end->eiz = ei;
      end->eiy = ei;
    }
    s.work.groups.count = 1;
    s.work.groups[1].property = 1;
    s.work.groups[1].ground = ground;
    SetUpPileNodes(s.work, s.properties, 1, s.lateral.nodes);
  }

  SectionProperties& Section() { return store->work.sections[1][1]; }
  LateralState& State() { return store->lateral; }
  LateralModel Model() const {
    return LateralModel{store->work, store->properties, store->mc_sets};
  }
  RunStatus Solve(const LateralOptions& o, SoilModuliSource& soil, LateralOutcome& out) {
    const RunStatus s = SolveLateralPile(Model(), o, soil, store->lateral, said.Met(), out);
    said.Write();
    return s;
  }
};

// Options with a tight tolerance for the oracle comparisons.
inline LateralOptions OracleOptions(double tol = 1.0e-12) {
  LateralOptions o;
  o.tolerance = tol;
  o.max_iterations = 50;
  o.group = 1;
  return o;
}

inline double RelativeError(double got, double want) {
  return std::fabs(got - want) / std::fabs(want);
}

}  // namespace zanto::test
