/*
 * Implements the PyDriver test model and the ExpectPyRows check. Layer, Pile, Loading and
 * Multipliers fill a ModelStore for group 1. Build turns those rows into soil profiles and pile
 * nodes, and it has to run before Run, At or Curve. Run deflects every node by one y and calls
 * GenerateSoilModuli in solution mode; At reads one node back, and Curve evaluates a single node
 * at a given depth in curve mode.
 */
#include "tests/soil/py_driver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/soil/soil_profile.h"

namespace zanto::test {

PyDriver::PyDriver(int units_system) : store_(NewModelStore()) {
  store_->header.units_system = units_system;
  // Pi has to be set before any Layer call, because Layer converts friction angles with it.
  store_->constants.pi = 2.0 * std::asin(1.0);  // as the echo sets it
}

// The seven values fill slots 1 to 7 of top and bottom in this order: gamma, c, phi in radians, k,
// er, e50, rqd. The conversion uses the store's Pi at call time, so a later change to Pi does not
// touch rows already added.
PyDriver& PyDriver::Layer(int model, double top, double bottom, SoilRowValues t, SoilRowValues b) {
  auto& rows = store_->work.soil;
  SoilRow& r = rows[++rows.count];
  r.model = model;
  r.x_top = top;
  r.x_bottom = bottom;
  const double to_rad = store_->constants.pi / 180.0;
  const double tv[] = {t.gamma, t.c, t.phi_deg * to_rad, t.k, t.er, t.e50, t.rqd};
  const double bv[] = {b.gamma, b.c, b.phi_deg * to_rad, b.k, b.er, b.e50, b.rqd};
  for (int i = 1; i <= 7; ++i) {
    r.top[i] = tv[i - 1];
    r.bottom[i] = bv[i - 1];
  }
  return *this;
}

// Each call overwrites group 1 and property 1 with a single section over the whole length. For
// example, h 0.5 with 40 increments gives a length of 20, and both ends of the section share
// diameter b.
PyDriver& PyDriver::Pile(double head_x, double ground, double h, int increments, double b) {
  ModelStore& s = *store_;
  s.work.groups.count = 1;
  GroupRow& g = s.work.groups[1];
  g.property = 1;
  g.x = head_x;
  g.ground = ground;
  s.groups.count = 1;
  s.properties.count = 1;
  PileProperty& p = s.properties[1];
  p.increments = increments;
  p.length = h * increments;
  p.sections.count = 1;
  p.sections[1].from = 0.0;
  p.sections[1].to = p.length;
  SectionProperties& sp = s.work.sections[1][1];
  sp.from = 0.0;
  sp.to = p.length;
  sp.top.diameter = b;
  sp.bottom.diameter = b;
  return *this;
}

PyDriver& PyDriver::Loading(bool cyclic, int cycles) {
  loading_ = {cyclic, cycles};
  return *this;
}

PyDriver& PyDriver::Multipliers(double pm, double ym) {
  store_->soil.pm[1] = pm;
  store_->soil.ym[1] = ym;
  return *this;
}

PyDriver& PyDriver::Build() {
  BuildSoilProfiles(*store_);
  // Nodes are set up after the profiles and only for property 1.
  SetUpPileNodes(store_->work, store_->properties, 1, nodes_);
  return *this;
}

RunStatus PyDriver::Run(double y) {
  for (int k = 1; k <= nodes_.nnodes; ++k) nodes_.y[k] = y;
  PyEvaluation eval;
  eval.loading = loading_;
  return GenerateSoilModuli(*store_, nodes_, eval, Out());
}

PyPoint PyDriver::At(int k, double y) {
  PyPoint out;
  out.status = Run(y);
  // The sign is flipped so that a positive deflection gives a positive p.
  out.p = -nodes_.p[k];
  out.es = nodes_.es[k];
  return out;
}

RunStatus PyDriver::Curve(double x, std::span<const double> ys, double diameter) {
  PileNodes one;
  SetUpCurveNode(*store_, 1, x, one);
  PyEvaluation eval;
  eval.mode = PyMode::Curve;
  eval.loading = loading_;
  eval.y_values = ys;
  eval.diameter = diameter;
  return GenerateSoilModuli(*store_, one, eval, Out());
}

void ExpectPyRows(PyDriver& d, int k, std::span<const PyRow> rows) {
  for (const PyRow& r : rows) {
    SCOPED_TRACE(r.name);
    const PyPoint pt = d.At(k, r.y);
    ASSERT_EQ(pt.status, RunStatus::Ok);
    // The 1e-300 keeps the tolerance above zero when the expected p is 0. The modulus tolerance is
    // divided by y because es = p / y.
    const double tol = r.rel_tol * std::fabs(r.p) + 1e-300;
    EXPECT_NEAR(pt.p, r.p, tol) << "y = " << r.y;
    EXPECT_NEAR(pt.es, r.p / r.y, tol / r.y) << "y = " << r.y;
  }
}

}  // namespace zanto::test
