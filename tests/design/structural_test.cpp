#include "design/structural.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/section_input.h"
#include "sections/shapes.h"

namespace zanto::design {
namespace {

constexpr double kPi = 3.14159265358979323846;

sections::SectionResults Analysed(const std::string& json) {
  sections::SectionInput in;
  sections::SectionDefinition def;
  sections::SectionResults out;
  std::string error;
  EXPECT_TRUE(frontend::SectionFromJson(json, "test", in, error)) << error;
  EXPECT_TRUE(sections::BuildSection(in, def, error)) << error;
  EXPECT_TRUE(sections::AnalyseSection(def, sections::AnalysisOptions{}, out, error)) << error;
  return out;
}

// The pipe of the bundled 3D example: D 610, t 12.7, Fy 345 MPa. D/t = 48
// lies between 0.07 E/Fy (40.6) and 0.31 E/Fy: a noncompact wall in
// flexure (F8-2), a nonslender one in compression (below 0.11 E/Fy).
constexpr double kD = 0.61, kT = 0.0127, kFy = 345000.0, kE = 2.0e8;
const char* const kPipe =
    R"({"type": "steel_pipe", "units_system": 2, "diameter": 0.61, "thickness": 0.0127,
        "fy": 345000})";

struct PipeHand {
  double area, s, phi_pn, phi_mn, phi_vn;
};

PipeHand PipeByHand() {
  const double di = kD - 2.0 * kT;
  PipeHand h;
  h.area = kPi / 4.0 * (kD * kD - di * di);
  h.s = kPi * (std::pow(kD, 4) - std::pow(di, 4)) / (32.0 * kD);
  h.phi_pn = 0.9 * kFy * h.area;                          // E3, Lc = 0: Fcr = Fy
  h.phi_mn = 0.9 * (0.021 * kE / (kD / kT) + kFy) * h.s;  // F8-2
  h.phi_vn = 0.9 * 0.6 * kFy * h.area / 2.0;              // G5: Fcr = 0.6 Fy
  return h;
}

TEST(SteelPipeChecks, InteractionShearAndStressAgreeWithHandCalculation) {
  const sections::SectionResults s = Analysed(kPipe);
  const PipeHand h = PipeByHand();
  struct Case {
    const char* name;
    NodeForces f;
    bool second_form;
  };
  const Case cases[] = {
      // P / phi Pn = 0.31: H1-1a.
      {"large axial force", {0.31 * h.phi_pn, 300.0, -400.0, 120.0, -90.0}, false},
      // P / phi Pn = 0.05: H1-1b.
      {"small axial force", {0.05 * h.phi_pn, -900.0, 200.0, 40.0, 10.0}, true},
      // Tension takes phi Pn in tension, the same Fy Ag here.
      {"tension", {-0.1 * h.phi_pn, 500.0, 0.0, 0.0, 60.0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NodeChecks r = CheckNode(s, c.f);
    const double ratio = std::fabs(c.f.p) / h.phi_pn;
    const double m = std::hypot(c.f.mz, c.f.my) / h.phi_mn;  // round: the resultant
    const double expected = c.second_form ? ratio / 2.0 + m : ratio + 8.0 / 9.0 * m;
    ASSERT_TRUE(r.interaction.checked);
    EXPECT_EQ(r.interaction.rule, c.second_form ? "H1-1b" : "H1-1a");
    EXPECT_NEAR(r.interaction.utilization, expected, 1e-6 * expected);
    ASSERT_TRUE(r.shear.checked);
    EXPECT_NEAR(r.shear.demand, std::hypot(c.f.vy, c.f.vz), 1e-9);
    EXPECT_NEAR(r.shear.capacity, h.phi_vn, 1e-6 * h.phi_vn);
    ASSERT_TRUE(r.stress.checked);
    const double sigma = std::fabs(c.f.p) / h.area + std::hypot(c.f.mz, c.f.my) / h.s;
    EXPECT_NEAR(r.stress.utilization, sigma / kFy, 1e-6 * sigma / kFy);
  }
}

// The drilled shaft of the section examples.
const char* const kShaft =
    R"({"type": "rc_circular", "units_system": 2, "diameter": 1.2, "fc": 35000, "fy": 420000,
        "bars": 20, "bar_diameter": 0.032, "cover": 0.075, "cover_to": "transverse",
        "transverse": "spiral", "transverse_diameter": 0.016, "transverse_spacing": 0.1})";

// A load k (phi Pn, phi Mn) on the ray through a point of the design
// diagram reaches the diagram at that point: its utilization is k, whatever
// the shape of the diagram elsewhere. The point is taken inside the
// compression-controlled region (eps_t below eps_ty, phi 0.75 for a spiral)
// and inside the tension-controlled one (eps_t beyond eps_ty + 0.003, phi
// 0.90); the moment is split between the two directions, which a round
// section takes as their resultant.
TEST(ReinforcedShaftInteraction, ConstantEccentricityRayInBothRegions) {
  const sections::SectionResults s = Analysed(kShaft);
  const double eps_ty = s.phi.eps_ty;
  const sections::Interaction& d = s.axis[0].diagram;
  struct Case {
    const char* name;
    bool compression_controlled;
    double k;
  };
  const Case cases[] = {{"compression controlled, inside", true, 0.8},
                        {"compression controlled, outside", true, 1.25},
                        {"tension controlled, inside", false, 0.6},
                        {"tension controlled, outside", false, 1.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sections::InteractionPoint* point = nullptr;
    for (const sections::InteractionPoint& q : d) {
      if (!q.has_strain || q.design_m <= 0.0) continue;
      const bool fits = c.compression_controlled
                            ? q.eps_t > 0.0 && q.eps_t < eps_ty && q.design_p > 0.0
                            : q.eps_t > eps_ty + 0.003 + 1e-4 && q.eps_t < 0.04;
      if (fits) {
        point = &q;
        break;
      }
    }
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->phi_m, c.compression_controlled ? 0.75 : 0.90, 1e-9);
    const double m = c.k * point->design_m;
    const NodeForces f{c.k * point->design_p, 0.6 * m, -0.8 * m, 0.0, 0.0};
    const NodeChecks r = CheckNode(s, f);
    ASSERT_TRUE(r.interaction.checked);
    EXPECT_EQ(r.interaction.rule, "constant eccentricity");
    EXPECT_NEAR(r.interaction.utilization, c.k, 1e-9 * c.k);
    EXPECT_FALSE(r.stress.checked);  // no structural steel
  }
}

TEST(ReinforcedShaftShear, ResultantAgainstPhiVnAtTheNodesAxialLoad) {
  const sections::SectionResults s = Analysed(kShaft);
  const double p = 3000.0;
  const sections::ShearStrength v = sections::AciShear(s.section, sections::Axis::kZ, p);
  ASSERT_TRUE(v.given);
  // SI edition, Av above its minimum: Vc = (0.17 sqrt(f'c) + Nu / 6Ag) bw d
  // with bw = D, d = 0.8 D (MPa, then kN); Vs = Av fyt d / s with the
  // spiral's two legs; phi Vn = 0.75 (Vc + Vs).
  const double ag = kPi / 4.0 * 1.2 * 1.2, bw = 1.2, d = 0.96;
  const double vc = (0.17 * std::sqrt(35.0) + p / (6.0 * ag) / 1000.0) * 1000.0 * bw * d;
  const double vs = 2.0 * kPi / 4.0 * 0.016 * 0.016 * 420000.0 * d / 0.1;
  EXPECT_NEAR(v.vc, vc, 1e-6 * vc);
  EXPECT_NEAR(v.vs, vs, 1e-6 * vs);
  EXPECT_NEAR(v.phi_vn, 0.75 * (vc + vs), 1e-6 * v.phi_vn);
  const NodeChecks r = CheckNode(s, {p, 100.0, 50.0, 300.0, -400.0});
  ASSERT_TRUE(r.shear.checked);
  EXPECT_NEAR(r.shear.demand, 500.0, 1e-9);
  EXPECT_NEAR(r.shear.utilization, 500.0 / v.phi_vn, 1e-9);
}

// A rectangle in biaxial bending: the linear load contour with phi Mn of
// each direction at the node's axial load; a moment of one direction alone
// lies on that direction's diagram.
TEST(RectangularPileInteraction, LoadContourInBiaxialBending) {
  const sections::SectionResults s = Analysed(
      R"({"type": "rc_rectangular", "units_system": 2, "width": 0.6, "depth": 0.9,
          "fc": 30000, "fy": 420000, "bars_per_face": 4, "bars_per_side": 5,
          "bar_diameter": 0.025, "cover": 0.05, "cover_to": "transverse",
          "transverse": "ties", "transverse_diameter": 0.012, "transverse_spacing": 0.15})");
  const double p = 1500.0;
  double mz = 0.0, my = 0.0;
  ASSERT_TRUE(sections::MomentOnDiagram(s.axis[0].diagram, p, true, mz));
  ASSERT_TRUE(sections::MomentOnDiagram(s.axis[1].diagram, p, true, my));
  const NodeChecks both = CheckNode(s, {p, 0.3 * mz, -0.4 * my, 0.0, 0.0});
  EXPECT_EQ(both.interaction.rule, "load contour");
  EXPECT_NEAR(both.interaction.utilization, 0.7, 1e-9);
  const NodeChecks one = CheckNode(s, {p, mz, 0.0, 0.0, 0.0});
  EXPECT_EQ(one.interaction.rule, "constant eccentricity");
  EXPECT_LT(one.interaction.utilization, 1.0 + 1e-6);  // on or inside, along the ray
  EXPECT_GT(one.interaction.utilization, 0.9);
  // Beyond the axial strength the axial force decides.
  const NodeChecks crushed = CheckNode(s, {2.0 * s.aci.phi_pn_max, 10.0, 10.0, 0.0, 0.0});
  EXPECT_EQ(crushed.interaction.rule, "axial strength");
  EXPECT_NEAR(crushed.interaction.utilization, 2.0, 1e-9);
}

TEST(SteelInteraction, SwitchesFormAtOneFifthOfTheAxialStrength) {
  bool second = false;
  EXPECT_NEAR(SteelInteraction(20.0, 100.0, 40.0, 100.0, 0.0, 1.0, second), 0.2 + 8.0 / 9.0 * 0.4,
              1e-12);
  EXPECT_FALSE(second);
  EXPECT_NEAR(SteelInteraction(19.0, 100.0, 40.0, 100.0, 10.0, 50.0, second), 0.095 + 0.4 + 0.2,
              1e-12);
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace zanto::design
