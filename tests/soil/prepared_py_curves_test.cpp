/*
 * Checks that p-y curves prepared once and then evaluated through SoilModuliAdapter leave the same
 * node moduli, node loads, movement loads, threshold and equivalent depths as walks through
 * GenerateSoilModuli, compared bit for bit. Each case builds a PyDriver model, deflects its nodes
 * with a decaying, sign-changing shape and walks twice. It then restores the threshold and depths,
 * clears the prepared curves and repeats both deflections through the adapter. Other tests cover
 * the initial moduli, the store staying untouched while preparing, groups whose walk warns or
 * fails staying walked, and a Pi other than 4 atan(1).
 */
#include "engine/soil/prepared_py_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/soil/soil_moduli_adapter.h"
#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::SoilRowValues;

// Fields left out of the designated initializers stay 0.0, so kLiquefied carries only a unit
// weight.
constexpr SoilRowValues kSoftClay{.gamma = 8.0, .c = 20.0, .e50 = 0.02};
constexpr SoilRowValues kStiffClay{.gamma = 9.0, .c = 100.0, .k = 135000.0, .e50 = 0.005};
constexpr SoilRowValues kSand{.gamma = 9.5, .phi_deg = 34.0, .k = 16300.0};
constexpr SoilRowValues kSilt{.gamma = 9.0, .c = 10.0, .phi_deg = 25.0, .k = 10000.0};
constexpr SoilRowValues kLiquefied{.gamma = 9.0};
constexpr SoilRowValues kLimestone{.gamma = 12.0, .c = 3000.0};
constexpr SoilRowValues kRock{.gamma = 12.0, .c = 5000.0, .er = 2.0e5, .e50 = 0.0005, .rqd = 50.0};

// Counts are 1-based: the pre-increment puts the first curve at index 1, and points are appended
// in the order given.
void AddCurve(UserPySet& s, double x, std::vector<CurvePoint> points) {
  UserPyCurve& c = s.curves[++s.curves.count];
  c.x = x;
  for (const CurvePoint& p : points) c.points[++c.points.count] = p;
}

// build runs before the test calls Build(). loading goes both to the dispatcher's PyEvaluation and
// to the adapter, so the two paths see the same loading.
struct Case {
  const char* name;
  std::function<void(PyDriver&)> build;  // layers, pile and anything else; Build() follows
  PyLoading loading;
  bool movement = false;  // the nodes carry a soil movement
};

// Everything a walk leaves behind, compared bit for bit.
struct WalkResult {
  // Index i holds node i + 1; the vectors are compared exactly, not within a tolerance.
  std::vector<double> es, p, move_load;
  double threshold = 0.0;
  std::vector<double> xeq;
};

// Only group 1's equivalent depths are read, one per layer up to limits::kSoilLayers, including
// layers the case leaves unused.
WalkResult Capture(PyDriver& d) {
  WalkResult r;
  const PileNodes& n = d.Nodes();
  for (int k = 1; k <= n.nnodes; ++k) {
    r.es.push_back(n.es[k]);
    r.p.push_back(n.p[k]);
    r.move_load.push_back(n.move_load[k]);
  }
  r.threshold = d.Store().soil.threshold;
  for (int l = 1; l <= limits::kSoilLayers; ++l) r.xeq.push_back(d.Store().soil.xeq[1][l]);
  return r;
}

void ExpectSame(const WalkResult& walked, const WalkResult& prepared) {
  // An ASSERT here returns from the function, so the loop below never indexes past the shorter
  // vector.
  ASSERT_EQ(prepared.es.size(), walked.es.size());
  for (std::size_t i = 0; i < walked.es.size(); ++i) {
    SCOPED_TRACE("node " + std::to_string(i + 1));
    EXPECT_EQ(prepared.es[i], walked.es[i]);
    EXPECT_EQ(prepared.p[i], walked.p[i]);
    EXPECT_EQ(prepared.move_load[i], walked.move_load[i]);
  }
  EXPECT_EQ(prepared.threshold, walked.threshold);
  EXPECT_EQ(prepared.xeq, walked.xeq);
}

// A deflected shape from the head down that crosses zero and spans the
// branches of the curves, from below every threshold to far beyond yu.
void Deflect(PileNodes& n, double amplitude) {
  // cos(0.4 (k - 1)) changes sign between nodes 4 and 5 (0.4 * 4 = 1.6 > pi / 2), so both signs
  // are walked.
  for (int k = 1; k <= n.nnodes; ++k)
    n.y[k] = amplitude * std::exp(-0.15 * (k - 1)) * std::cos(0.4 * (k - 1));
  // Node 3 is set to 1e-16, below both starting thresholds used below (1e-14 and 7e-6).
  n.y[3] = 1.0e-16;
}

// Zeroing every group's depths together with the threshold lets the adapter pass start from
// exactly the state the dispatcher pass started from.
void Restart(ModelStore& s, double threshold) {
  s.soil.threshold = threshold;
  for (auto& row : s.soil.xeq.items) row.items.fill(0.0);
}

const std::vector<Case>& Cases() {
  // This is a function-local static, so the table is built once and shared by every test that
  // calls Cases().
  static const std::vector<Case> cases = {
      {"soft clay over sand over API sand, static",
       [](PyDriver& d) {
         // Each pile here is 40 increments of 0.5, so 20 long with diameter 0.6, while the layers
         // reach 40.
         d.Layer(1, 0.0, 4.0, kSoftClay).Layer(4, 4.0, 9.0, kSand).Layer(8, 9.0, 40.0, kSand);
         d.Pile(0.0, 0.0, 0.5, 40, 0.6);
       },
       {false, 1}},
      {"the same, cyclic",
       [](PyDriver& d) {
         d.Layer(1, 0.0, 4.0, kSoftClay).Layer(4, 4.0, 9.0, kSand).Layer(8, 9.0, 40.0, kSand);
         d.Pile(0.0, 0.0, 0.5, 40, 0.6);
       },
       {true, 1}},
      {"stiff clays, cyclic with 50 cycles",
       [](PyDriver& d) {
         d.Layer(2, 0.0, 4.0, kStiffClay).Layer(3, 4.0, 9.0, kStiffClay);
         d.Layer(10, 9.0, 40.0, kStiffClay).Pile(0.0, 0.0, 0.5, 40, 0.6);
       },
       {true, 50}},
      {"stiff clay with free water over soft clay, static",
       [](PyDriver& d) {
         d.Layer(2, 0.0, 3.0, kStiffClay).Layer(1, 3.0, 40.0, kSoftClay);
         d.Pile(0.0, 0.0, 0.5, 40, 0.6);
       },
       {false, 1}},
      {"silt over liquefied sand over soft clay: the sand's threshold reaches the clay",
       [](PyDriver& d) {
         d.Layer(7, 0.0, 3.0, kSilt).Layer(11, 3.0, 6.0, kLiquefied);
         d.Layer(1, 6.0, 40.0, kSoftClay).Pile(0.0, 0.0, 0.5, 40, 0.6);
       },
       {true, 10}},
      {"soft clay over limestone over weak rock, head below the ground",
       [](PyDriver& d) {
         d.Layer(1, 0.0, 4.0, kSoftClay).Layer(6, 4.0, 8.0, kLimestone);
         d.Layer(9, 8.0, 40.0, kRock).Pile(1.0, -1.0, 0.5, 40, 0.9);
       },
       {false, 1}},
      {"sand with the head above the ground, multipliers and soil movement",
       [](PyDriver& d) {
         // pm 0.7 and ym 1.3 go to group 1's multipliers, and the case's last field turns on soil
         // movement at the nodes.
         d.Layer(4, 0.0, 40.0, kSand).Pile(-1.5, 1.5, 0.5, 40, 0.6).Multipliers(0.7, 1.3);
       },
       {false, 1},
       true},
      {"soft clay under depth-wise reduction factors, no y-multiplier",
       [](PyDriver& d) {
         d.Layer(1, 0.0, 40.0, kSoftClay).Pile(0.0, 0.0, 0.5, 40, 0.6).Multipliers(0.8, 0.0);
         ModelStore& s = d.Store();
         // The three-point set is assigned to group 1 through rf_set, and ym is 0.0, as the case
         // name says.
         s.header.reduction_along_depth = 1;
         s.rf_sets.count = 1;
         ReductionFactorSet& set = s.rf_sets[1];
         set.points.count = 3;
         set.points[1] = {0.0, 0.6, 1.0};
         set.points[2] = {5.0, 0.9, 1.4};
         set.points[3] = {12.0, 1.0, 1.0};
         s.work.groups[1].rf_set = 1;
       },
       {false, 1}},
      {"sand over user curves",
       [](PyDriver& d) {
         // The layer below 5 gives only a unit weight, and the user curves at 5 and 25 are
         // assigned to group 1 through py_set = 1.
         d.Layer(4, 0.0, 5.0, kSand).Layer(5, 5.0, 40.0, {.gamma = 9.0});
         d.Pile(0.0, 0.0, 0.5, 40, 0.6).Multipliers(0.9, 1.5);
         ModelStore& s = d.Store();
         s.py_sets.count = 1;
         AddCurve(s.py_sets[1], 5.0, {{50.0, 0.01}, {80.0, 0.05}});
         AddCurve(s.py_sets[1], 25.0, {{150.0, 0.01}, {200.0, 0.05}});
         s.work.groups[1].py_set = 1;
       },
       {false, 1},
       true},
      {"user curves assigned to the whole pile",
       [](PyDriver& d) {
         d.Layer(1, 0.0, 40.0, kSoftClay).Pile(0.0, 0.0, 0.5, 40, 0.6);
         ModelStore& s = d.Store();
         s.py_sets.count = 1;
         AddCurve(s.py_sets[1], 0.0, {{50.0, 0.01}, {80.0, 0.05}});
         AddCurve(s.py_sets[1], 25.0, {{150.0, 0.01}, {200.0, 0.05}});
         // Here py_set is -1 and the first curve starts at 0.0.
         s.work.groups[1].py_set = -1;
       },
       {false, 1}},
  };
  return cases;
}

// Two walks in a row, from a threshold another pile left behind: the walks
// of the dispatcher, then the same through the adapter, which prepares the
// curves at its first walk and evaluates them from then on.
TEST(PreparedPyCurves, GiveTheModuliOfTheWalkBitForBit) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    PyDriver d;
    c.build(d);
    d.Build();
    ModelStore& s = d.Store();
    PileNodes& n = d.Nodes();
    n.has_movement = c.movement;
    for (int k = 1; k <= n.nnodes; ++k) {
      // With movement off, both arrays are zeroed, so a case never inherits movements from an
      // earlier run.
      n.move1[k] = c.movement ? 0.002 * std::exp(-0.2 * k) : 0.0;
      n.move2[k] = c.movement ? -0.001 * std::exp(-0.1 * k) : 0.0;
    }
    PyEvaluation eval;
    eval.loading = c.loading;
    // Each starting threshold gets its own pair of passes, and the trace names it.
    for (double start : {1.0e-14, 7.0e-6}) {
      SCOPED_TRACE(start);
      Restart(s, start);
      std::vector<WalkResult> walked;
      // The second walk starts from the threshold and depths the first left, so the comparison
      // covers a walk that does not begin from a restart.
      for (double amplitude : {0.02, -0.3}) {
        Deflect(n, amplitude);
        ASSERT_EQ(GenerateSoilModuli(s, n, eval, d.Out()), RunStatus::Ok);
        walked.push_back(Capture(d));
      }
      Restart(s, start);
      // Clearing the prepared curves makes the adapter's first Update prepare them and its second
      // evaluate them.
      ResetPreparedPyCurves(s);
      SoilModuliAdapter adapter(s, d.Out(), c.loading);
      for (std::size_t i = 0; i < walked.size(); ++i) {
        // The amplitude must match walked[i]'s, in the same order: 0.02, then -0.3.
        Deflect(n, i == 0 ? 0.02 : -0.3);
        ASSERT_EQ(adapter.Update(n), RunStatus::Ok);
        ExpectSame(walked[i], Capture(d));
      }
      // Group 1's prepared curves sit at py_curves[0].
      EXPECT_EQ(s.py_curves[0].state, PreparedPyCurves::State::Prepared);
    }
    // Neither pass may write anything to the report or the runtime log.
    EXPECT_EQ(d.Report(), "");
    EXPECT_EQ(d.Log(), "");
  }
}

TEST(PreparedPyCurves, GiveTheInitialModuliOfTheSubgradeModulus) {
  PyDriver d;
  d.Layer(1, 0.0, 4.0, kSoftClay).Layer(4, 4.0, 40.0, kSand).Pile(-1.0, 1.0, 0.5, 40, 0.6);
  d.Build();
  ModelStore& s = d.Store();
  PileNodes& n = d.Nodes();
  // The second adapter runs after ResetPreparedPyCurves and must leave the same moduli, so the two
  // InitialModuli calls are compared exactly.
  SoilModuliAdapter walking(s, d.Out(), {});
  ASSERT_EQ(walking.InitialModuli(n), RunStatus::Ok);
  const WalkResult walked = Capture(d);
  ResetPreparedPyCurves(s);
  SoilModuliAdapter prepared(s, d.Out(), {});
  ASSERT_EQ(prepared.InitialModuli(n), RunStatus::Ok);
  EXPECT_EQ(s.py_curves[0].state, PreparedPyCurves::State::Prepared);
  ExpectSame(walked, Capture(d));
}

// Preparing changes nothing of the store: the first walk still computes the
// equivalent depths, and the threshold stays where the last walk left it.
TEST(PreparedPyCurves, PreparingLeavesTheStoreAlone) {
  PyDriver d;
  d.Layer(11, 0.0, 3.0, kLiquefied).Layer(1, 3.0, 40.0, kSoftClay).Pile(0.0, 0.0, 0.5, 40, 0.6);
  d.Build();
  ModelStore& s = d.Store();
  // A non-default threshold shows that preparing does not overwrite it.
  s.soil.threshold = 3.0e-9;
  PreparedPyCurves curves;
  PreparePyCurves(s, d.Nodes(), {}, curves);
  EXPECT_EQ(curves.state, PreparedPyCurves::State::Prepared);
  EXPECT_EQ(s.soil.threshold, 3.0e-9);
  // Layer 2 is the soft clay: its store depth stays 0.0, while the prepared copy holds a positive
  // one.
  EXPECT_EQ(s.soil.xeq[1][2], 0.0);
  EXPECT_GT(curves.xeq[2], 0.0);
  // The walk ends in the clay, below the liquefied sand's threshold.
  EXPECT_TRUE(curves.fixed_threshold_after);
  // The value is 2.0e-5 times the 0.6 pile diameter, compared exactly.
  EXPECT_EQ(curves.threshold_after, 2.0e-5 * 0.6);
}

// A walk that writes a warning or fails must do so at every walk, as it
// always did: such a group is walked in full, and preparing writes nothing.
TEST(PreparedPyCurves, WalksThatWarnOrFailStayWalks) {
  struct Row {
    const char* name;
    std::function<void(PyDriver&)> build;
    RunStatus status;
    // nullptr means only that some report text must appear.
    const char* report;
  };
  const Row rows[] = {
      {"user curves above the tip",
       [](PyDriver& d) {
         // The pile is 11 increments of 1.0, so 11 long, while the user curves stop at 10.
         d.Layer(5, 0.0, 40.0, {.gamma = 9.0}).Pile(0.0, 0.0, 1.0, 11, 0.6);
         ModelStore& s = d.Store();
         s.py_sets.count = 1;
         AddCurve(s.py_sets[1], 0.0, {{50.0, 0.01}});
         AddCurve(s.py_sets[1], 10.0, {{150.0, 0.01}});
         s.work.groups[1].py_set = 1;
       },
       RunStatus::Ok, "\n\n     P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE\n"},
      {"weak rock without strength",
       [](PyDriver& d) {
         // Setting no c leaves the rock's strength at 0.0.
         d.Layer(9, 0.0, 40.0, {.gamma = 12.0, .er = 2.0e5, .e50 = 0.0005})
             .Pile(0.0, 0.0, 1.0, 11, 0.6);
       },
       RunStatus::WeakRockZeroStrength, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PyDriver d;
    r.build(d);
    d.Build();
    ModelStore& s = d.Store();
    ResetPreparedPyCurves(s);
    PreparedPyCurves& curves = s.py_curves[0];
    PreparePyCurves(s, d.Nodes(), {}, curves);
    // Preparing does not succeed here, so the group stays Walked and nothing is written yet.
    EXPECT_EQ(curves.state, PreparedPyCurves::State::Walked);
    EXPECT_EQ(d.Report(), "");
    SoilModuliAdapter adapter(s, d.Out(), {});
    Deflect(d.Nodes(), 0.01);
    EXPECT_EQ(adapter.Update(d.Nodes()), r.status);
    if (r.report != nullptr) {
      const std::string once = r.report;
      EXPECT_EQ(d.Report(), std::string(once));
      EXPECT_EQ(adapter.Update(d.Nodes()), r.status);
      // The same warning is appended again at each Update, so two Updates leave the text twice.
      EXPECT_EQ(d.Report(), once + once);
    } else {
      EXPECT_NE(d.Report(), "");
    }
  }
}

// API sand sets Pi to 4 atan(1); curves kept with another Pi could differ
// from a later walk's, so a run with another Pi walks.
TEST(PreparedPyCurves, AnotherPiWalks) {
  PyDriver d;
  d.Layer(8, 0.0, 40.0, kSand).Pile(0.0, 0.0, 0.5, 40, 0.6);
  d.Build();
  // The single-precision value widened to double differs from 4 atan(1).
  d.Store().constants.pi = static_cast<double>(3.14159f);
  PreparedPyCurves curves;
  PreparePyCurves(d.Store(), d.Nodes(), {}, curves);
  EXPECT_EQ(curves.state, PreparedPyCurves::State::Walked);
}

}  // namespace
}  // namespace zanto
