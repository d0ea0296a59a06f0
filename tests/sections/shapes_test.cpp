// The shapes of the section library: what they are made of, what they
// refuse, and the general section against the shapes it can describe.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/sections/section_fixtures.h"

namespace zanto::test {
namespace {

using namespace zanto::sections;

constexpr double kPi = std::numbers::pi;

SectionInput Rectangle() {
  return Shape("rc_rectangular",
               {{"width", 0.4},
                {"depth", 0.6},
                {"bars_per_face", 3},
                {"bars_per_side", 2},
                {"bar_diameter", 0.025},
                {"cover", 0.06},
                {"fc", 30000},
                {"fy", 420000}},
               {{"transverse", "none"}});
}

TEST(SectionShapes, RefusesWhatCannotBeBuilt) {
  struct Bad {
    SectionInput in;
    std::string message;
  };
  auto with = [](SectionInput in, const char* key, double v) {
    in.params[key] = {v, "", false};
    return in;
  };
  auto word = [](SectionInput in, const char* key, const char* v) {
    in.params[key] = {0.0, v, true};
    return in;
  };
  SectionInput open = Rectangle();
  open.units_system = 3;
  SectionInput unknown = Rectangle();
  unknown.type = "rc_oval";
  SectionInput missing = Rectangle();
  missing.params.erase("fy");
  const std::vector<Bad> cases = {
      {open, "units_system must be 1 (pounds and inches) or 2"},
      {unknown, "type 'rc_oval'; allowed: rc_circular"},
      {missing, "rc_rectangular: fy is missing"},
      {with(Rectangle(), "diamter", 1.0),
       "no parameter 'diamter'; the parameters are: width, depth"},
      {word(Rectangle(), "fc", "high"), "rc_rectangular: fc must be a number"},
      {with(Rectangle(), "transverse", 1.0), "transverse must be one of spiral|ties|none"},
      {word(Rectangle(), "transverse", "hoops"),
       "transverse is 'hoops'; allowed: spiral|ties|none"},
      {with(Rectangle(), "bars_per_face", 2.5), "bars_per_face must be a whole number"},
      {with(Rectangle(), "cover", 0.35), "do not fit in the section"},
      {with(Rectangle(), "bars_per_face", 40), "the bars of a face overlap"},
      {with(Rectangle(), "transverse_diameter", 0.01), "give no transverse_diameter"},
      {with(with(Rectangle(), "fc", -30000), "fy", 420000), "fc must be above 0"},
      {with(Rectangle(), "steel_strain_limit", 0.001), "must exceed the yield strain"},
      {Shape("rc_circular", {{"diameter", 0.6},
                             {"fc", 30000},
                             {"bars", 60},
                             {"bar_diameter", 0.03},
                             {"cover", 0.06},
                             {"fy", 420000}}),
       "60 bars of this diameter overlap"},
      {Shape("hollow_circular", {{"diameter", 0.6},
                                 {"inner_diameter", 0.5},
                                 {"fc", 30000},
                                 {"bars", 8},
                                 {"bar_diameter", 0.02},
                                 {"cover", 0.06},
                                 {"fy", 420000}}),
       "the bars do not fit in the wall"},
      {Shape("steel_pipe", {{"diameter", 0.6}, {"thickness", 0.3}, {"fy", 345000}}),
       "thickness must be less than half the diameter"},
      {Shape("prestressed_square", {{"width", 0.4},
                                    {"strands", 10},
                                    {"strand_area", 1e-4},
                                    {"cover", 0.07},
                                    {"fpe", 1.1e6},
                                    {"fc", 40000}}),
       "a square pattern needs a multiple of 4 strands"},
      {Shape("prestressed_square", {{"width", 0.4},
                                    {"strands", 8},
                                    {"strand_area", 1e-4},
                                    {"cover", 0.07},
                                    {"fpe", 1.8e6},
                                    {"fc", 40000}}),
       "fpe must be below fpy = 0.9 fpu"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.message);
    SectionDefinition s;
    std::string error;
    EXPECT_FALSE(BuildSection(c.in, s, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(SectionShapes, AreasAndInertiasAreTheFiguresExactly) {
  SectionResults r;
  ASSERT_TRUE(Analyse(Shape("hollow_circular", {{"diameter", 1.0},
                                                {"inner_diameter", 0.6},
                                                {"fc", 40000},
                                                {"bars", 16},
                                                {"bar_diameter", 0.025},
                                                {"cover", 0.07},
                                                {"fy", 420000}}),
                      {}, r));
  EXPECT_NEAR(r.properties.area, kPi * (1.0 - 0.36) / 4.0, 1.0e-12);
  EXPECT_NEAR(r.properties.axis[0].inertia, kPi * (1.0 - std::pow(0.6, 4)) / 64.0, 1.0e-12);
  EXPECT_NEAR(r.properties.steel_area, 16 * kPi * 0.025 * 0.025 / 4.0, 1.0e-15);
  EXPECT_TRUE(r.axis[1].same_as_z);

  ASSERT_TRUE(Analyse(
      Shape("steel_h",
            {{"depth", 0.36}, {"width", 0.37}, {"flange", 0.02}, {"web", 0.015}, {"fy", 345000}},
            {{"strong_axis", "y"}}),
      {}, r));
  const double h = 0.36 - 0.04;
  EXPECT_NEAR(r.properties.area, 2 * 0.37 * 0.02 + h * 0.015, 1.0e-12);
  // Turned a quarter: the strong axis is y.
  EXPECT_NEAR(r.properties.axis[1].inertia,
              (0.37 * std::pow(0.36, 3) - (0.37 - 0.015) * std::pow(h, 3)) / 12.0, 1.0e-12);
  EXPECT_NEAR(r.properties.axis[0].inertia,
              (2 * 0.02 * std::pow(0.37, 3) + h * std::pow(0.015, 3)) / 12.0, 1.0e-12);
  EXPECT_GT(r.axis[1].mn, 2.0 * r.axis[0].mn);
  EXPECT_EQ(r.section.deck.section_type, 4);
}

// The rectangle of rc_rectangular, described as a general section.
SectionInput GeneralRectangle() {
  SectionInput in;
  in.type = "general";
  in.materials.push_back({"concrete", "concrete", {{"fc", {30000.0, "", false}}}});
  in.materials.push_back({"bars", "steel", {{"fy", {420000.0, "", false}}}});
  GeneralPatch p;
  p.shape = "rectangle";
  p.material = "concrete";
  p.width = 0.4;
  p.depth = 0.6;
  in.patches.push_back(p);
  const double a = kPi * 0.025 * 0.025 / 4.0;
  for (double y : {0.24, -0.24}) {
    GeneralLayer l;
    l.material = "bars";
    l.count = 3;
    l.bar_area = a;
    l.from = {y, -0.14};
    l.to = {y, 0.14};
    in.layers.push_back(l);
  }
  in.params["transverse"] = {0.0, "ties", true};
  return in;
}

TEST(SectionShapes, GeneralSectionMatchesTheShapeItDescribes) {
  AnalysisOptions o;
  o.axial_loads = {0.0, 1500.0};
  SectionResults shape, general;
  ASSERT_TRUE(Analyse(Rectangle(), o, shape));
  ASSERT_TRUE(Analyse(GeneralRectangle(), o, general));
  for (Axis a : kAxes) {
    SCOPED_TRACE(a == Axis::kZ ? "about z" : "about y");
    const int i = static_cast<int>(a);
    EXPECT_NEAR(general.axis[i].mn, shape.axis[i].mn, 1.0e-9 * shape.axis[i].mn);
    EXPECT_NEAR(general.properties.axis[i].ei_uncracked, shape.properties.axis[i].ei_uncracked,
                1.0e-9 * shape.properties.axis[i].ei_uncracked);
    EXPECT_NEAR(Tagged(general.axis[i].diagram, "balanced").p,
                Tagged(shape.axis[i].diagram, "balanced").p, 1.0e-6);
    for (std::size_t c = 0; c < 2; ++c) {
      const auto& gc = general.axis[i].curves[c].curve;
      const auto& sc = shape.axis[i].curves[c].curve;
      ASSERT_EQ(gc.points.size(), sc.points.size());
      EXPECT_NEAR(gc.ultimate.moment, sc.ultimate.moment, 1.0e-6 * sc.ultimate.moment);
      EXPECT_NEAR(gc.cracking.moment, sc.cracking.moment, 1.0e-6 * sc.cracking.moment);
    }
  }
  EXPECT_TRUE(general.axis[0].negative.empty());
}

TEST(SectionShapes, UnsymmetricSectionHasBothSensesOfBending) {
  // Bars along the bottom only: sagging (compression on top) is the strong sense.
  SectionInput in = GeneralRectangle();
  in.layers.erase(in.layers.begin());
  SectionResults r;
  ASSERT_TRUE(Analyse(in, {}, r));
  const Interaction& neg = r.axis[0].negative;
  ASSERT_FALSE(neg.empty());
  const double positive = Tagged(r.axis[0].diagram, "pure bending").m;
  const double negative = Tagged(neg, "pure bending").m;
  EXPECT_GT(positive, 0.0);
  EXPECT_LT(negative, 0.0);
  EXPECT_GT(positive, 3.0 * -negative);
  // The negative sense of this section is the positive sense of its mirror.
  SectionInput mirrored = in;
  mirrored.layers[0].from.y = 0.24;
  mirrored.layers[0].to.y = 0.24;
  SectionResults m;
  ASSERT_TRUE(Analyse(mirrored, {}, m));
  EXPECT_NEAR(Tagged(m.axis[0].diagram, "pure bending").m, -negative, 1.0e-9 * positive);
}

TEST(SectionShapes, DeckValuesAndLevels) {
  AnalysisOptions o;
  o.deck_levels = 11;
  o.deck_points = 60;
  SectionResults r;
  ASSERT_TRUE(Analyse(Shape("rc_circular", {{"diameter", 0.9},
                                            {"fc", 30000},
                                            {"bars", 12},
                                            {"bar_diameter", 0.028},
                                            {"cover", 0.09},
                                            {"fy", 420000},
                                            {"transverse_diameter", 0.013},
                                            {"transverse_spacing", 0.1}}),
                      o, r));
  // E A and E I are the uncracked section's; the area is the gross area.
  EXPECT_NEAR(r.deck.modulus * r.deck.area, r.properties.ea, 1.0e-6 * r.properties.ea);
  EXPECT_NEAR(r.deck.modulus * r.deck.iz, r.properties.axis[0].ei_uncracked, 1.0e-6);
  EXPECT_NEAR(r.deck.area, kPi * 0.81 / 4.0, 1.0e-12);
  EXPECT_NEAR(r.deck.mn, r.axis[0].mn, 0.0);
  ASSERT_EQ(r.deck_levels.size(), 11u);
  int zeros = 0;
  for (std::size_t i = 0; i < r.deck_levels.size(); ++i) {
    if (r.deck_levels[i] == 0.0) ++zeros;
    if (i > 0) {
      EXPECT_GT(r.deck_levels[i], r.deck_levels[i - 1]);
    }
  }
  EXPECT_EQ(zeros, 1);
  // 90 % of the axial range the materials' curves carry.
  const AxialRange range = CurveAxialRange(r.axis[0].fibres, r.section.materials);
  EXPECT_NEAR(r.deck_levels.front(), 0.9 * range.tension, 1.0e-9 * range.compression);
  EXPECT_NEAR(r.deck_levels.back(), 0.9 * range.compression, 1.0e-9 * range.compression);
  for (const CurveResult& c : r.axis[0].deck_curves) {
    SCOPED_TRACE(c.curve.axial_load);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_LE(c.curve.points.size(), 60u);
    EXPECT_GT(c.curve.points.front().curvature, 0.0);
    // Never a negative moment: the pile's rigidity M / phi stays at least 0.
    for (const CurvePoint& p : c.curve.points) EXPECT_GE(p.moment, 0.0);
    for (std::size_t i = 1; i < c.curve.points.size(); ++i)
      EXPECT_GT(c.curve.points[i].curvature, c.curve.points[i - 1].curvature);
  }
}

TEST(SectionShapes, MomentCurvatureNamesItsLimitsAndRange) {
  const SectionInput in = Rectangle();
  SectionDefinition s;
  std::string error;
  ASSERT_TRUE(BuildSection(in, s, error));
  AnalysisOptions o;
  o.axial_loads = {-1000.0, 0.0, 20000.0};
  SectionResults r;
  ASSERT_TRUE(AnalyseSection(s, o, r, error)) << error;
  const auto& curves = r.axis[0].curves;
  // In tension beyond the concrete's strength the section is cracked from the start.
  ASSERT_TRUE(curves[0].ok);
  EXPECT_FALSE(curves[0].curve.cracking.found);
  EXPECT_EQ(curves[0].curve.cracking.what, "cracked by the axial load alone");
  EXPECT_EQ(curves[0].curve.failure, Limit::kSteelStrain);
  EXPECT_EQ(curves[1].curve.failure, Limit::kConcreteCrushing);
  // 20000 kN is beyond the squash load of the section.
  EXPECT_FALSE(curves[2].ok);
  EXPECT_NE(curves[2].error.find("cannot carry the axial load"), std::string::npos);
}

}  // namespace
}  // namespace zanto::test
