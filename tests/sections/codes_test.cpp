// The code rules: ACI 318-19 axial strength and shear, and AISC 360-16 for
// pipes, H sections and filled pipes, each against the clause by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/sections/section_fixtures.h"

namespace zanto::test {
namespace {

using namespace zanto::sections;

constexpr double kPi = std::numbers::pi;

TEST(AciRules, AxialStrengthAndShearOfARoundColumn) {
  const double D = 1.2, fc = 35000.0, fy = 420000.0, ab = kPi * 0.032 * 0.032 / 4.0;
  SectionResults r;
  ASSERT_TRUE(Analyse(Shape("rc_circular", {{"diameter", D},
                                            {"fc", fc},
                                            {"bars", 20},
                                            {"bar_diameter", 0.032},
                                            {"cover", 0.1},
                                            {"fy", fy},
                                            {"transverse_diameter", 0.016},
                                            {"transverse_spacing", 0.1}}),
                      {}, r));
  const double ag = kPi * D * D / 4.0, ast = 20 * ab;
  EXPECT_NEAR(r.aci.po, 0.85 * fc * (ag - ast) + fy * ast, 1.0e-6);  // 22.4.2.2
  EXPECT_NEAR(r.aci.pnt, fy * ast, 1.0e-6);                          // 22.4.3.1
  EXPECT_NEAR(Tagged(r.axis[0].diagram, "pure compression").p, r.aci.po, 1.0e-6 * r.aci.po);
  // 22.5.5.1(a) in the SI edition: Vc = 0.17 sqrt(f'c) bw d, d = 0.8 D; Vs
  // with the two legs of the spiral.
  const double bwd = D * 0.8 * D;
  const double vc = 0.17 * std::sqrt(35.0) * 1000.0 * bwd;
  const double vs = 2.0 * kPi * 0.016 * 0.016 / 4.0 * fy * 0.8 * D / 0.1;
  const ShearStrength& v = r.axis[0].shear;
  EXPECT_NEAR(v.vc, vc, 1.0e-6);
  EXPECT_NEAR(v.vs, vs, 1.0e-6);
  EXPECT_NEAR(v.phi_vn, 0.75 * (vc + vs), 1.0e-6);
  // With axial compression Nu: + Nu / 6Ag, up to 0.42 sqrt(f'c) bw d.
  const ShearStrength at = AciShear(r.section, Axis::kZ, 5000.0);
  EXPECT_NEAR(at.vc, vc + 5000.0 / (6.0 * ag) * bwd, 1.0e-6);
  const ShearStrength big = AciShear(r.section, Axis::kZ, 1.0e6);
  EXPECT_NEAR(big.vc, 0.42 * std::sqrt(35.0) * 1000.0 * bwd, 1.0e-6);
  const ShearStrength pull = AciShear(r.section, Axis::kZ, -1.0e6);
  EXPECT_EQ(pull.vc, 0.0);
}

TEST(DesignDiagram, UtilisationAlongARayOfConstantEccentricity) {
  SectionResults r;
  ASSERT_TRUE(Analyse(Shape("rc_circular", {{"diameter", 0.9},
                                            {"fc", 30000},
                                            {"bars", 12},
                                            {"bar_diameter", 0.028},
                                            {"cover", 0.09},
                                            {"fy", 420000}}),
                      {}, r));
  const Interaction& d = r.axis[0].diagram;
  for (std::size_t i : {std::size_t{3}, d.size() / 2, d.size() - 3}) {
    const InteractionPoint& p = d[i];
    SCOPED_TRACE(i);
    EXPECT_NEAR(RayUtilisation(d, {}, p.design_p, p.design_m), 1.0, 1.0e-9);
    EXPECT_NEAR(RayUtilisation(d, {}, 0.5 * p.design_p, -0.5 * p.design_m), 0.5, 1.0e-9);
  }
  EXPECT_NEAR(RayUtilisation(d, {}, r.aci.phi_pn_max, 0.0), 1.0, 1.0e-9);
  EXPECT_NEAR(RayUtilisation(d, {}, -2.0 * r.aci.phi_pnt, 0.0), 2.0, 1.0e-9);
  EXPECT_EQ(RayUtilisation(d, {}, 0.0, 0.0), 0.0);
  // On the pure-bending ray the design moment itself.
  EXPECT_NEAR(RayUtilisation(d, {}, 0.0, 0.25 * r.axis[0].phi_mn), 0.25, 1.0e-6);
}

TEST(AciRules, PoundsAndInchesUseTheUsFormulas) {
  // 24 in circle, f'c 5000 psi, 8 #9 bars (1.00 in2), Grade 60, no spiral.
  SectionInput in = Shape("rc_circular",
                          {{"diameter", 24.0},
                           {"fc", 5000.0},
                           {"bars", 8},
                           {"bar_diameter", 1.128},
                           {"bar_area", 1.0},
                           {"cover", 3.0},
                           {"fy", 60000.0}},
                          {{"transverse", "none"}});
  in.units_system = 1;
  SectionResults r;
  ASSERT_TRUE(Analyse(in, {}, r));
  const double ag = kPi * 144.0;
  EXPECT_NEAR(r.aci.po, 0.85 * 5000.0 * (ag - 8.0) + 60000.0 * 8.0, 1.0e-6);
  EXPECT_EQ(r.aci.max_factor, 0.80);
  EXPECT_EQ(r.phi.compression, 0.65);
  EXPECT_NEAR(r.section.materials[0].concrete.ec, 57000.0 * std::sqrt(5000.0), 1.0e-6);
  EXPECT_NEAR(r.section.materials[0].concrete.fr, 7.5 * std::sqrt(5000.0), 1.0e-9);
  EXPECT_NEAR(Beta1(Units::kPoundInch, 5000.0), 0.80, 1.0e-12);
  // No shear reinforcement: 22.5.5.1(c) with rho_w of the bars below the
  // centre (3 of 8 here, one on the axis) and lambda_s for d = 19.2 in.
  const double d = 0.8 * 24.0, bwd = 24.0 * d;
  double below = 0.0;
  for (const Bar& b : r.section.bars)
    if (b.at.y < 0.0) below += b.area;
  const double rho = below / bwd, ls = std::sqrt(2.0 / (1.0 + d / 10.0));
  EXPECT_NEAR(r.axis[0].shear.vc, 8.0 * ls * std::cbrt(rho) * std::sqrt(5000.0) * bwd, 1.0e-6);
  EXPECT_NE(r.axis[0].shear.clause.find("22.5.5.1(c)"), std::string::npos);
}

TEST(AiscRules, PipeFlexureByItsSlenderness) {
  // F8: compact (D/t <= 0.07 E/Fy) Mp; noncompact (<= 0.31 E/Fy)
  // (0.021 E / (D/t) + Fy) S; slender 0.33 E / (D/t) S; G5 shear 0.6 Fy A / 2.
  const double E = 200.0e6, fy = 345000.0, D = 0.6;
  struct Case {
    double t;
    const char* clause;
  };
  for (const Case& c :
       {Case{0.02, "F8 (compact)"}, Case{0.01, "F8 (noncompact)"}, Case{0.003, "F8 (slender)"}}) {
    SCOPED_TRACE(c.clause);
    SectionResults r;
    ASSERT_TRUE(
        Analyse(Shape("steel_pipe", {{"diameter", D}, {"thickness", c.t}, {"fy", fy}}), {}, r));
    const double d = D - 2 * c.t, lambda = D / c.t;
    const double S = kPi * (std::pow(D, 4) - std::pow(d, 4)) / (32.0 * D);
    const double Z = (std::pow(D, 3) - std::pow(d, 3)) / 6.0;
    const double mn = lambda <= 0.07 * E / fy   ? fy * Z
                      : lambda <= 0.31 * E / fy ? (0.021 * E / lambda + fy) * S
                                                : 0.33 * E / lambda * S;
    EXPECT_EQ(r.aisc.axis[0].clause, c.clause);
    EXPECT_NEAR(r.axis[0].mn, mn, 1.0e-9 * mn);
    EXPECT_NEAR(r.axis[0].phi_mn, 0.9 * mn, 1.0e-9 * mn);
  }
  // D/t beyond 0.45 E/Fy lies outside F8 and E7: refused.
  SectionDefinition s;
  SectionResults out;
  std::string error;
  ASSERT_TRUE(BuildSection(Shape("steel_pipe", {{"diameter", D}, {"thickness", 0.002}, {"fy", fy}}),
                           s, error));
  EXPECT_FALSE(AnalyseSection(s, {}, out, error));
  EXPECT_NE(error.find("exceeds 0.45 E/Fy"), std::string::npos) << error;
}

TEST(AiscRules, HSectionStrongAndWeakAxes) {
  const double d = 0.36, bf = 0.37, tf = 0.0216, tw = 0.0216, fy = 345000.0, h = d - 2 * tf;
  SectionResults r;
  ASSERT_TRUE(Analyse(
      Shape("steel_h", {{"depth", d}, {"width", bf}, {"flange", tf}, {"web", tw}, {"fy", fy}}), {},
      r));
  const double zx = bf * tf * (d - tf) + tw * h * h / 4.0;
  const double zy = bf * bf * tf / 2.0 + h * tw * tw / 4.0;
  const double sy = (2 * tf * std::pow(bf, 3) + h * std::pow(tw, 3)) / 12.0 / (bf / 2.0);
  EXPECT_NEAR(r.axis[0].mn, fy * zx, 1.0e-6);                           // F2-1
  EXPECT_NEAR(r.axis[1].mn, std::min(fy * zy, 1.6 * fy * sy), 1.0e-6);  // F6-1
  EXPECT_NEAR(r.axis[0].plastic_moment, fy * zx, 1.0e-6 * fy * zx);     // the fibres' Mp
  // G2.1: h/tw <= 2.24 sqrt(E/Fy), phi 1.00 and Vn = 0.6 Fy d tw; G6 on both flanges.
  EXPECT_NEAR(r.axis[0].shear.vn, 0.6 * fy * d * tw, 1.0e-6);
  EXPECT_EQ(r.axis[0].shear.phi, 1.0);
  EXPECT_NEAR(r.axis[1].shear.vn, 2.0 * 0.6 * fy * bf * tf, 1.0e-6);
  // H1.1 design diagram: phi Pn, then 0.9 phi Mn at 0.2 phi Pn, then phi Mn.
  const Interaction& dz = r.axis[0].diagram;
  ASSERT_EQ(dz.size(), 5u);
  EXPECT_NEAR(dz[0].design_p, 0.9 * fy * r.aisc.steel_area, 1.0e-6);
  EXPECT_NEAR(dz[1].design_p, 0.2 * dz[0].design_p, 1.0e-6);
  EXPECT_NEAR(dz[1].design_m, 0.9 * 0.9 * fy * zx, 1.0e-6);
  EXPECT_NEAR(dz[2].design_m, 0.9 * fy * zx, 1.0e-6);
}

TEST(AiscRules, GeneralSteelSectionIsPlasticWithItsElasticModulus) {
  // A welded I of two 200 x 20 flanges and a 360 x 10 web, described by figures.
  SectionInput in;
  in.type = "general";
  in.materials.push_back({"s", "steel", {{"fy", {345000.0, "", false}}}});
  for (double y : {0.19, -0.19}) {
    GeneralPatch f;
    f.shape = "rectangle";
    f.material = "s";
    f.width = 0.2;
    f.depth = 0.02;
    f.centre = {y, 0.0};
    in.patches.push_back(f);
  }
  GeneralPatch w;
  w.shape = "rectangle";
  w.material = "s";
  w.width = 0.01;
  w.depth = 0.36;
  in.patches.push_back(w);
  SectionResults r;
  ASSERT_TRUE(Analyse(in, {}, r));
  const double zx = 0.2 * 0.02 * 0.38 + 0.01 * 0.36 * 0.36 / 4.0;
  const double sx = (0.2 * std::pow(0.4, 3) - 0.19 * std::pow(0.36, 3)) / 12.0 / 0.2;
  EXPECT_EQ(r.section.code, DesignCode::kAisc360);
  EXPECT_NEAR(r.axis[0].mn, 345000.0 * zx, 1.0e-6);
  EXPECT_NEAR(r.aisc.axis[0].elastic_modulus, sx, 1.0e-12);
  EXPECT_NEAR(r.aisc.pn_compression, 345000.0 * (2 * 0.2 * 0.02 + 0.01 * 0.36), 1.0e-6);
  EXPECT_FALSE(r.axis[0].shear.given);  // no shear_area given
}

TEST(AiscRules, FilledPipeIsComposite) {
  // I2.2b compact: Pno = Fy As + 0.95 f'c Ac; phi_c 0.75; tension Fy As.
  const double D = 0.61, t = 0.0127, fy = 345000.0, fc = 30000.0, d = D - 2 * t;
  SectionResults r;
  ASSERT_TRUE(Analyse(
      Shape("filled_pipe", {{"diameter", D}, {"thickness", t}, {"fy", fy}, {"fc", fc}}), {}, r));
  const double as = kPi * (D * D - d * d) / 4.0, ac = kPi * d * d / 4.0;
  EXPECT_TRUE(r.aisc.composite);
  EXPECT_NEAR(r.aisc.pn_compression, fy * as + 0.95 * fc * ac, 1.0e-6);
  EXPECT_NEAR(r.aisc.pn_tension, fy * as, 1.0e-6);
  EXPECT_EQ(r.aisc.phi_c, 0.75);
  // The plastic distribution's Mp exceeds the steel pipe's alone.
  EXPECT_GT(r.axis[0].mn, fy * (std::pow(D, 3) - std::pow(d, 3)) / 6.0);
  EXPECT_NEAR(Tagged(r.axis[0].diagram, "pure compression").design_p, 0.75 * r.aisc.pn_compression,
              1.0e-6);
  EXPECT_NE(r.axis[0].shear.clause.find("I4.1(a)"), std::string::npos);
}

}  // namespace
}  // namespace zanto::test
