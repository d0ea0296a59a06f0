// The section library against closed forms and hand calculations: one table
// of quantities, each computed by the library and by hand from the same
// data, with the tolerance the fibre model is held to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/sections/section_fixtures.h"

namespace zanto::test {
namespace {

using sections::AnalysisOptions;
using sections::Axis;
using sections::SectionResults;

constexpr double kPi = std::numbers::pi;

struct Row {
  std::string name;
  double computed;
  double expected;
  double tolerance;  // relative to `scale` (or to |expected| when scale is 0)
  double scale = 0.0;
};

// Steel pipe 610 x 12.7 mm, Fy 345 MPa: first yield S Fy, plastic Z Fy.
void SteelPipe(std::vector<Row>& rows) {
  const double D = 0.61, t = 0.0127, fy = 345000.0, d = D - 2 * t;
  SectionResults r;
  if (!Analyse(Shape("steel_pipe", {{"diameter", D}, {"thickness", t}, {"fy", fy}}), {}, r)) return;
  const double S = kPi * (std::pow(D, 4) - std::pow(d, 4)) / (32.0 * D);
  const double Z = (std::pow(D, 3) - std::pow(d, 3)) / 6.0;
  const auto& z = r.axis[0];
  rows.push_back({"pipe first-yield moment = S fy", z.at_zero.first_yield.moment, S * fy, 0.005});
  rows.push_back({"pipe plastic moment = Z fy", z.plastic_moment, Z * fy, 0.005});
  rows.push_back(
      {"pipe moment at the strain limit 0.05 -> Z fy", z.at_zero.ultimate.moment, Z * fy, 0.005});
}

// A thin ring of radius R and wall t, elastic-perfectly plastic: with
// k = phi / phi_y and theta_e = asin(1 / k),
//   M = E phi pi R^3 t                                   (k <= 1)
//   M = 4 t R^2 fy [k (theta_e / 2 - sin 2theta_e / 4) + cos theta_e]   (k > 1).
void ThinRing(std::vector<Row>& rows) {
  const double D = 1.0, t = 0.005, fy = 250000.0, E = 200.0e6, R = (D - t) / 2.0;
  AnalysisOptions o;
  o.axial_loads = {0.0};
  o.points = 150;
  SectionResults r;
  if (!Analyse(Shape("steel_pipe", {{"diameter", D}, {"thickness", t}, {"fy", fy}}), o, r)) return;
  double worst = 0.0;
  const double my = fy * kPi * R * R * t;
  for (const auto& p : r.axis[0].curves[0].curve.points) {
    const double k = p.curvature * E * R / fy;
    double m = E * p.curvature * kPi * R * R * R * t;
    if (k > 1.0) {
      const double th = std::asin(1.0 / k);
      m = 4.0 * t * R * R * fy * (k * (th / 2.0 - std::sin(2.0 * th) / 4.0) + std::cos(th));
    }
    worst = std::max(worst, std::fabs(p.moment - m) / m);
  }
  rows.push_back({"thin ring M(phi): largest error over the curve", worst, 0.0, 0.005, 1.0});
  rows.push_back({"thin ring curve reaches past 10 phi_y",
                  r.axis[0].curves[0].curve.points.back().moment / my, 4.0 / kPi, 0.01});
}

// Rectangle 400 x 600 mm, 3 bars of 25 mm top and bottom at 60 mm, f'c 30
// MPa, fy 420 MPa, no confinement: the stress block by hand.
struct Block {
  double b = 0.4, h = 0.6, dp = 0.06, d = 0.54, fc = 30000.0, fy = 420000.0, es = 200.0e6;
  double as = 3.0 * kPi * 0.025 * 0.025 / 4.0;
  double beta1 = 0.85 - 0.05 * (30.0 - 28.0) / 7.0;
  // P and M about mid-depth for a neutral axis at depth c (0.003 at the top).
  std::pair<double, double> At(double c) const {
    const double a = beta1 * c, ecu = 0.003;
    const double cc = 0.85 * fc * b * a;
    const double fsc = std::clamp(es * ecu * (c - dp) / c, -fy, fy);
    const double cs = as * fsc - (dp <= a ? 0.85 * fc * as : 0.0);
    const double t = as * std::min(fy, es * ecu * (d - c) / c);
    return {cc + cs - t, cc * (h / 2 - a / 2) + cs * (h / 2 - dp) + t * (d - h / 2)};
  }
};

void RectangularRc(std::vector<Row>& rows) {
  const Block k;
  AnalysisOptions o;
  o.axial_loads = {0.0};
  SectionResults r;
  const auto in = Shape("rc_rectangular",
                        {{"width", k.b},
                         {"depth", k.h},
                         {"bars_per_face", 3},
                         {"bars_per_side", 2},
                         {"bar_diameter", 0.025},
                         {"cover", 0.06},
                         {"fc", k.fc},
                         {"fy", k.fy}},
                        {{"transverse", "none"}});
  if (!Analyse(in, o, r)) return;
  const auto& z = r.axis[0];
  double lo = 0.001, hi = k.h;
  for (int i = 0; i < 200; ++i) ((k.At(0.5 * (lo + hi)).first > 0.0) ? hi : lo) = 0.5 * (lo + hi);
  const double mn = k.At(lo).second;
  rows.push_back(
      {"rectangle pure bending Mn (block, fibres)", Tagged(z.diagram, "pure bending").m, mn, 0.02});
  rows.push_back({"rectangle moment at crushing 0.003 (Hognestad) vs block Mn",
                  z.curves[0].curve.ultimate.moment, mn, 0.02});
  const auto bal = k.At(0.003 * k.d / (0.003 + k.fy / k.es));
  rows.push_back({"rectangle balanced Pb", Tagged(z.diagram, "balanced").p, bal.first, 0.03});
  rows.push_back({"rectangle balanced Mb", Tagged(z.diagram, "balanced").m, bal.second, 0.03});

  // Uncracked: Ec It with the bars transformed, n = Es / Ec; Mcr = fr It / yt.
  const double ec = 4700.0 * std::sqrt(30.0) * 1000.0, fr = 0.62 * std::sqrt(30.0) * 1000.0;
  const double ig = k.b * std::pow(k.h, 3) / 12.0;
  const double it = ig + 2.0 * (k.es / ec - 1.0) * k.as * std::pow(k.h / 2 - k.dp, 2);
  rows.push_back({"rectangle EI gross = Ec Ig", r.properties.axis[0].ei_gross, ec * ig, 1.0e-9});
  rows.push_back(
      {"rectangle uncracked slope = Ec It", z.curves[0].curve.ei_initial, ec * it, 0.005});
  // Hognestad's parabola is a little softer than Ec at the compressed face.
  rows.push_back({"rectangle cracking moment = fr It / yt", z.at_zero.cracking.moment,
                  fr * it / (k.h / 2), 0.01});
}

// A plain concrete rectangle: the uncracked slope is Ec Ig itself.
void PlainConcrete(std::vector<Row>& rows) {
  sections::SectionInput in;
  in.type = "general";
  in.params["code"] = {0.0, "none", true};
  in.materials.push_back({"c", "concrete", {{"fc", {30000.0, "", false}}}});
  sections::GeneralPatch p;
  p.shape = "rectangle";
  p.material = "c";
  p.width = 0.4;
  p.depth = 0.6;
  in.patches.push_back(p);
  AnalysisOptions o;
  o.axial_loads = {0.0};
  SectionResults r;
  if (!Analyse(in, o, r)) return;
  const double ec = 4700.0 * std::sqrt(30.0) * 1000.0;
  rows.push_back({"plain concrete uncracked slope = Ec Ig", r.axis[0].curves[0].curve.ei_initial,
                  ec * 0.4 * std::pow(0.6, 3) / 12.0, 0.001});
}

// Prestressed square 457 mm, 12 strands of 98.7 mm2 at 75 mm, fpe 1100
// MPa, f'c 41.4 MPa: the decompression point (0.003 at the top, 0 at the
// bottom) with the strands' strain of the prestress and the elastic
// shortening of the concrete, stresses by the power formula.
void PrestressedDecompression(std::vector<Row>& rows) {
  const double w = 0.457, ap = 98.7e-6, cover = 0.075, fpe = 1.1e6, fc = 41400.0;
  const double ep = 196.5e6, fpu = 1860.0e3;
  SectionResults r;
  const auto in = Shape("prestressed_square",
                        {{"width", w},
                         {"strands", 12},
                         {"strand_area", ap},
                         {"cover", cover},
                         {"fpe", fpe},
                         {"fc", fc}},
                        {{"transverse", "none"}});
  if (!Analyse(in, {}, r)) return;
  auto power = [&](double e) {
    return std::min(ep * e * (0.031 + 0.969 / std::pow(1.0 + std::pow(112.4 * e, 7.36), 1 / 7.36)),
                    fpu);
  };
  double lo = 0.0, hi = 0.02;
  for (int i = 0; i < 200; ++i) ((power(0.5 * (lo + hi)) < fpe) ? lo : hi) = 0.5 * (lo + hi);
  const double ec = 4700.0 * std::sqrt(41.4) * 1000.0;
  const double shortening = 12.0 * ap * fpe / (ec * (w * w - 12.0 * ap));
  const double locked = lo + shortening;
  const double half = w / 2.0 - cover, third = half / 3.0;
  const double beta1 = 0.85 - 0.05 * (41.4 - 28.0) / 7.0, a = beta1 * w;
  const std::pair<double, int> levels[] = {{half, 4}, {third, 2}, {-third, 2}, {-half, 4}};
  double p = 0.85 * fc * w * a, m = p * (w / 2.0 - a / 2.0);
  for (const auto& [y, n] : levels) {
    const double strain = 0.003 * (y + w / 2.0) / w;
    const double pull = power(locked - strain) * n * ap;
    const double displaced = y >= w / 2.0 - a ? 0.85 * fc * n * ap : 0.0;
    p -= pull + displaced;
    m -= (pull + displaced) * y;
  }
  const auto& dec = Tagged(r.axis[0].diagram, "decompression");
  rows.push_back({"prestressed decompression P", dec.p, p, 0.005});
  rows.push_back({"prestressed decompression M", dec.m, m, 0.005});
}

// phi of the design diagram: 0.75 (spiral) or 0.65 (ties) up to eps_ty,
// 0.90 from eps_ty + 0.003, linear between; every point, and the named ones.
void PhiTransitions(std::vector<Row>& rows) {
  const auto round = Shape("rc_circular", {{"diameter", 1.2},
                                           {"fc", 35000},
                                           {"bars", 20},
                                           {"bar_diameter", 0.032},
                                           {"cover", 0.1},
                                           {"fy", 420000},
                                           {"transverse_diameter", 0.016},
                                           {"transverse_spacing", 0.1}});
  const auto tied = Shape("rc_rectangular", {{"width", 0.5},
                                             {"depth", 0.5},
                                             {"bars_per_face", 4},
                                             {"bar_diameter", 0.025},
                                             {"cover", 0.06},
                                             {"fc", 35000},
                                             {"fy", 420000}});
  for (const auto& [in, phic] : {std::pair{round, 0.75}, std::pair{tied, 0.65}}) {
    SectionResults r;
    if (!Analyse(in, {}, r)) return;
    const auto& d = r.axis[0].diagram;
    const double ety = 420000.0 / 200.0e6;
    double worst = 0.0;
    for (const auto& pt : d) {
      if (!pt.has_strain) continue;
      const double phi = pt.eps_t <= ety           ? phic
                         : pt.eps_t >= ety + 0.003 ? 0.9
                                                   : phic + (0.9 - phic) * (pt.eps_t - ety) / 0.003;
      worst = std::max(worst, std::fabs(pt.phi_p - phi));
      if (pt.design_p < r.aci.phi_pn_max)
        worst = std::max(worst, std::fabs(pt.design_p - phi * pt.p));
    }
    const std::string kind = in.type;
    rows.push_back({kind + " phi at every point (largest error)", worst, 0.0, 1.0e-9, 1.0});
    rows.push_back(
        {kind + " phi at the balanced point", Tagged(d, "balanced").phi_p, phic, 1.0e-12});
    rows.push_back(
        {kind + " eps_t of the balanced point", Tagged(d, "balanced").eps_t, ety, 1.0e-12});
    rows.push_back({kind + " phi at the tension-controlled limit",
                    Tagged(d, "tension controlled").phi_p, 0.9, 1.0e-12});
    rows.push_back({kind + " eps_t of the tension-controlled limit",
                    Tagged(d, "tension controlled").eps_t, ety + 0.003, 1.0e-12});
    rows.push_back({kind + " phi Pn,max", r.aci.phi_pn_max,
                    (phic == 0.75 ? 0.85 : 0.80) * phic * r.aci.po, 1.0e-12});
  }
}

// Mn(P) along the whole diagram: no jump between neighbouring loads, and on
// the diagram's polyline.
void NominalMomentContinuity(std::vector<Row>& rows) {
  const auto in = Shape("rc_circular", {{"diameter", 0.9},
                                        {"fc", 30000},
                                        {"bars", 12},
                                        {"bar_diameter", 0.028},
                                        {"cover", 0.09},
                                        {"fy", 420000},
                                        {"transverse_diameter", 0.013},
                                        {"transverse_spacing", 0.1}});
  SectionResults r;
  if (!Analyse(in, {}, r)) return;
  const auto& d = r.axis[0].diagram;
  double mmax = 0.0;
  for (const auto& pt : d) mmax = std::max(mmax, pt.m);
  double jump = 0.0, gap = 0.0, last = 0.0;
  constexpr int kSteps = 400;
  for (int i = 0; i <= kSteps; ++i) {
    const double p = -r.aci.pnt + (r.aci.po + r.aci.pnt) * i / kSteps;
    const auto row = sections::CapacityAt(r, Axis::kZ, p);
    double on = 0.0;
    if (!row.inside || !sections::MomentOnDiagram(d, p, false, on)) continue;
    if (i > 0) jump = std::max(jump, std::fabs(row.mn - last));
    gap = std::max(gap, std::fabs(row.mn - on));
    last = row.mn;
  }
  rows.push_back(
      {"Mn(P): largest change between neighbouring P (of Mn,max)", jump, 0.0, 0.02, mmax});
  rows.push_back({"Mn(P): largest distance to the diagram (of Mn,max)", gap, 0.0, 0.005, mmax});
}

TEST(SectionClosedForms, AgreesWithHandCalculations) {
  std::vector<Row> rows;
  SteelPipe(rows);
  ThinRing(rows);
  RectangularRc(rows);
  PlainConcrete(rows);
  PrestressedDecompression(rows);
  PhiTransitions(rows);
  NominalMomentContinuity(rows);
  ASSERT_GE(rows.size(), 20u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double scale = row.scale > 0.0 ? row.scale : std::fabs(row.expected);
    EXPECT_LE(std::fabs(row.computed - row.expected), row.tolerance * scale)
        << "computed " << row.computed << ", expected " << row.expected;
  }
}

}  // namespace
}  // namespace zanto::test
