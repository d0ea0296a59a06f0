#include "engine/soil/soil_moduli_adapter.h"

#include <gtest/gtest.h>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;

TEST(SoilModuliAdapter, InitialModuliAreKTimesDepthBelowTheGround) {
  struct Row {
    const char* name;
    int units;
    int model;
    test::SoilRowValues values;
    double k;  // the modulus the look-up gives
  };
  for (const Row& r :
       {Row{"sand, its own k", 2, 4, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0}, 20000.0},
        Row{"clay without k, kN and m", 2, 1, {.gamma = 8.0, .c = 50.0, .e50 = 0.01}, 13575.0},
        Row{"clay without k, lb and in", 1, 1, {.gamma = 8.0, .c = 50.0, .e50 = 0.01}, 50.0}}) {
    SCOPED_TRACE(r.name);
    PyDriver d(r.units);
    // Head 2 above the ground at the soil surface X = 0.
    d.Layer(r.model, 0.0, 100.0, r.values).Pile(-2.0, 2.0, 1.0, 10, 1.0);
    d.Build();
    SoilModuliAdapter adapter(d.Store(), d.Out(), {});
    ASSERT_EQ(adapter.InitialModuli(d.Nodes()), RunStatus::Ok);
    EXPECT_EQ(d.Nodes().es[1], 0.0);
    EXPECT_EQ(d.Nodes().es[3], 0.0);  // at the ground surface
    EXPECT_DOUBLE_EQ(d.Nodes().es[4], r.k * 1.0);
    EXPECT_DOUBLE_EQ(d.Nodes().es[8], r.k * 5.0);
  }
}

TEST(SoilModuliAdapter, InitialMovementLoadFollowsTheModuli) {
  PyDriver d;
  d.Layer(4, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 10, 1.0);
  d.Build();
  PileNodes& n = d.Nodes();
  n.has_movement = true;
  n.move1[3] = 0.03;
  n.move2[3] = 0.04;
  SoilModuliAdapter adapter(d.Store(), d.Out(), {});
  ASSERT_EQ(adapter.InitialModuli(n), RunStatus::Ok);
  EXPECT_DOUBLE_EQ(n.move_load[3], 0.05 * 40000.0);
}

TEST(SoilModuliAdapter, UpdateRunsTheDispatcherWithTheLoading) {
  PyDriver d;
  d.Layer(1, 0.0, 100.0, {.gamma = 8.0, .c = 50.0, .e50 = 0.01}).Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  PileNodes& n = d.Nodes();
  for (int k = 1; k <= n.nnodes; ++k) n.y[k] = 0.5;  // 20 y50
  SoilModuliAdapter adapter(d.Store(), d.Out(), {.cyclic = false, .cycles = 1});
  ASSERT_EQ(adapter.Update(n), RunStatus::Ok);
  // Node 3, depth 2: static pu = 216.
  EXPECT_DOUBLE_EQ(n.p[3], -216.0);
  adapter.SetLoading({.cyclic = true, .cycles = 1});
  ASSERT_EQ(adapter.Update(n), RunStatus::Ok);
  // Cyclic, x = 2 < xr = 300 / 33: 0.72 pu x / xr.
  EXPECT_NEAR(n.p[3], -0.72 * 216.0 * 2.0 / (300.0 / 33.0), 1e-12);
}

TEST(SoilModuliAdapter, StatusAndWarningsReachTheChannels) {
  PyDriver d;
  d.Layer(1, 0.0, 5.0, {.gamma = 8.0, .c = 50.0, .e50 = 0.01}).Pile(0.0, 0.0, 1.0, 10, 1.0);
  d.Build();
  SoilModuliAdapter adapter(d.Store(), d.Out(), {});
  EXPECT_EQ(adapter.Update(d.Nodes()), RunStatus::UnitWeightOutOfRange);
  EXPECT_NE(d.Report().find("THE INPUT CURVE FOR UNIT WEIGHT"), std::string::npos);
  EXPECT_NE(d.Log().find("THE INPUT CURVE FOR UNIT WEIGHT"), std::string::npos);
}

}  // namespace
}  // namespace zanto
