// The equivalent stiffness of a foundation stiffness point from the pile
// response blocks: the records and tables of small hand-checked fixtures,
// and the condensation of one pile against closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/pile_condensation.h"
#include "engine/analysis/stiffness_estimation.h"
#include "engine/results/pile_response_file.h"
#include "engine/results/pile_response_output.h"
#include "tests/analysis/driver_fixture.h"

namespace zanto {
namespace {

using test::DriverFixture;
using test::kDegree;
using test::Lines;
const auto R = test::RightAligned;

// Every group on pile property 1: `increments` elements over `length`, one
// section of flexural rigidity `ei` about both axes.
void SetPile(DriverFixture& f, int increments, double length, double ei) {
  ModelStore& s = *f.store;
  s.properties[1].increments = increments;
  s.properties[1].length = length;
  s.properties[1].sections.count = 1;
  SectionProperties& sp = s.work.sections[1][1];
  sp.from = 0.0;
  sp.to = length;
  sp.top.eiz = sp.top.eiy = sp.bottom.eiz = sp.bottom.eiy = ei;
}

// One pile's block as the lateral solver writes it in the final pass.
struct Response {
  double axial = 0.0;    // N / ux
  double torsion = 0.0;  // T / theta_x
  std::vector<double> spring_y, spring_z;
};

// Channel 23 of a point: the driver's heading, the cap stiffness and one
// block per group, the pile's length split into one increment.
std::string Listing(bool planar, const std::vector<Response>& piles, double h) {
  Channel c;
  c.OpenInMemory();
  c.WriteLine("LOAD CASE :     1");
  c.WriteLine("     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  for (int i = 0; i < (planar ? 3 : 6); ++i) c.WriteLine("     (a row of the cap stiffness)");
  for (std::size_t g = 0; g < piles.size(); ++g) {
    PileResponseBlock b;
    b.group = static_cast<int>(g) + 1;
    b.planar = planar;
    b.local_displacement = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    b.axial = {piles[g].axial, 1.0, 0.0};
    b.torsion = {piles[g].torsion, 1.0, 0.0};
    b.h = h;
    b.nnodes = static_cast<int>(piles[g].spring_y.size());
    b.spring_y = piles[g].spring_y;
    b.spring_z = piles[g].spring_z.empty() ? piles[g].spring_y : piles[g].spring_z;
    WritePileResponse(c, b);
  }
  return c.Contents();
}

// One element of unit length and rigidity: with the tip spring 12 and the
// head spring 6 (halved as end nodes) the condensed lateral block of a fixed
// head is [[5, 2], [2, 2]]; a pinned head keeps 5 - 2 x 2 / 2 = 3. Group 1 is
// fixed at the origin, group 2 two pinned piles at e = 1, so the origin sees
// [[100, 0, 0], [0, 5, 2], [0, 2, 2]] + 2 [[100, 0, -100], [0, 3, 0],
// [-100, 0, 100]].
TEST(EquivalentFoundationStiffness, TwoDimensionalRecordsAndTables) {
  DriverFixture f("foundation_2d");
  f.store->header.analysis_type = 2;
  SetPile(f, 1, 1.0, 1.0);
  f.store->work.groups[1].connect_y = 2;
  f.store->work.groups[2].connect_y = 1;
  f.store->work.groups[2].piles = 2.0;
  f.dir.WriteFile(
      ch::kEquivalentStiffness,
      Listing(true, {{100.0, 0.0, {6.0, 12.0}, {}}, {100.0, 0.0, {6.0, 12.0}, {}}}, 1.0));
  (*f.io)[ch::kStiffnessMatrix].OpenInMemory();

  PrepareFoundationStiffness(*f.store, *f.io, 0);
  ASSERT_EQ(ReadPileResponse(*f.store, *f.io), RunStatus::Ok);
  EXPECT_FALSE((*f.io)[ch::kEquivalentStiffness].IsOpen());
  CapVector load, displacement;
  load[1] = 100.0;
  load[2] = 10.0;
  load[3] = 5.0;
  displacement[1] = 0.5;
  displacement[2] = 2.5;
  displacement[3] = 0.25;
  Array1<double, 36> ko;
  ASSERT_EQ(EquivalentFoundationStiffness(*f.store, *f.io, 0, 1, 1, 0.5, load, displacement, ko),
            RunStatus::Ok);
  EXPECT_EQ(ko[1], 300.0);
  EXPECT_EQ(ko[3], -200.0);
  EXPECT_EQ(ko[6 + 3], 2.0) << "K(3, 2)";

  const std::string spring3 = "   3.0000000000000000     ";
  const std::string spring6 = "   6.0000000000000000     ";
  EXPECT_EQ(
      f.Text(ch::kStiffnessData),
      Lines({"     NPILES=    2", "     PILE=    1     NNODES=    2", "   100.00000000000000     ",
             spring3, spring6, "     PILE=    2     NNODES=    2", "   100.00000000000000     ",
             spring3, spring6}));
  const auto w19 = [](const std::string& d) { return R(d, 19); };
  EXPECT_EQ((*f.io)[ch::kStiffnessMatrix].Contents(),
            Lines({"     * EQV. STIFFNESS MATRIX AT ORIGIN *",
                   "     " + w19("300.000") + w19("0.00000") + w19("-200.000") + " ",
                   "     " + w19("0.00000") + w19("11.0000") + w19("2.00000") + " ",
                   "     " + w19("-200.000") + w19("2.00000") + w19("202.000") + " "}));
  const std::string matrix = Lines({"    DOF          1              2              3    ",
                                    "      1        300.000        0.00000       -200.000 ",
                                    "      2        0.00000        11.0000        2.00000 ",
                                    "      3       -200.000        2.00000        202.000 "});
  const std::string vectors = Lines({"   LOAD        100.000        10.0000        5.00000 ",
                                     "   DISP        0.50000        2.50000        0.25000 "});
  const std::string heading = Lines(
      {"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "     - BASED ON TOTAL APPLIED LOAD  "});
  EXPECT_EQ(f.Text(ch::kReport),
            heading + vectors + Lines({"", "          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *"}) +
                matrix);
  EXPECT_EQ(f.Text(ch::kSummary),
            heading + Lines({"", "       N:    1  FACTOR :    0.5000"}) + vectors +
                Lines({"", "          * EQV. STIFFNESS MATRIX AT ORIGIN *"}) + matrix);
  const auto v18 = [](const std::string& d, int blanks) {
    return R(d, 18) + std::string(static_cast<std::size_t>(blanks), ' ');
  };
  EXPECT_EQ(
      f.Text(ch::kResultsData),
      Lines({"     * PILE CAP STIFFNESS ESTIMATION *", "        1   N:    1  FACTOR :    0.5000",
             "       * EQUIVALENT CONC. LOAD AT ORIGIN *",
             "       " + v18("100.000000", 5) + v18("10.0000000", 5) + v18("5.00000000", 5) + " ",
             "       * DISPLACEMENT OF PILE CAP AT ORIGIN *",
             "       " + v18("0.50000000", 5) + v18("2.50000000", 5) + v18("0.25000000", 5) + " ",
             "              " + v18("300.000000", 4) + v18("11.0000000", 4) + v18("202.000000", 4) +
                 " ",
             "         1    " + v18("300.000000", 4) + v18("0.00000000", 4) +
                 v18("-200.000000", 4) + " ",
             "         2    " + v18("0.00000000", 4) + v18("11.0000000", 4) + v18("2.00000000", 4) +
                 " ",
             "         3    " + v18("-200.000000", 4) + v18("2.00000000", 4) +
                 v18("202.000000", 4) + " "}));
  EXPECT_EQ(f.Text(ch::kRuntimeLog), Lines({"", "     * PILE CAP STIFFNESS ESTIMATION *"}));
}

// The same element in three dimensions: the z plane's coupling has the
// opposite sign, the torsional head stiffness 20 sits on K(4, 4), and where
// the two lateral springs of a node differ the larger serves both. Group 2
// (pinned, no torque) is one pile at Y = 1: TOFF carries X and the twist to
// its head, u1 = D1 - D6 and u3 = D3 + D4.
TEST(EquivalentFoundationStiffness, ThreeDimensionalRecordsAndTargetLine) {
  DriverFixture f("foundation_3d");
  SetPile(f, 1, 1.0, 1.0);
  ModelStore& s = *f.store;
  s.work.groups[1].connect_y = s.work.groups[1].connect_z = 2;
  s.analysis.level_values[1] = 0.5;  // one level, then T = 1 and c = 2
  s.analysis.level_values[2] = 1.0;
  s.analysis.level_values[3] = 2.0;
  s.analysis.target_value = 0.004;
  s.analysis.computed_deflection = 0.0039;
  f.dir.WriteFile(
      ch::kEquivalentStiffness,
      Listing(false, {{100.0, 20.0, {6.0, 12.0}, {2.0, 3.0}}, {100.0, 0.0, {6.0, 12.0}, {}}}, 1.0));
  (*f.io)[ch::kStiffnessMatrix].OpenInMemory();
  ASSERT_EQ(ReadPileResponse(*f.store, *f.io), RunStatus::Ok);
  CapVector load, displacement;
  Array1<double, 36> ko;
  ASSERT_EQ(EquivalentFoundationStiffness(s, *f.io, 0, 1, 1, 0.5, load, displacement, ko),
            RunStatus::Ok);
  const double expected[6][6] = {{200, 0, 0, 0, 0, -100}, {0, 8, 0, 0, 0, 2},
                                 {0, 0, 8, 3, -2, 0},     {0, 0, 3, 23, 0, 0},
                                 {0, 0, -2, 0, 2, 0},     {-100, 2, 0, 0, 0, 102}};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      EXPECT_NEAR(ko[(j - 1) * 6 + i], expected[i - 1][j - 1], 1.0e-12) << i << " " << j;

  const std::string spring3 = "   3.0000000000000000     ";
  const std::string spring6 = "   6.0000000000000000     ";
  EXPECT_EQ(f.Text(ch::kStiffnessData),
            Lines({"     NPILES=    2", "     PILE=    1     NNODES=    2",
                   "   100.00000000000000        20.000000000000000     ", spring3, spring6,
                   "     PILE=    2     NNODES=    2",
                   "   100.00000000000000        0.0000000000000000     ", spring3, spring6}));
  // Six rows of six fields (the batter transform of a vertical pile leaves
  // round-off of 1e-14 where the 2D fixture has exact zeros).
  const std::string listing = (*f.io)[ch::kStiffnessMatrix].Contents();
  const std::string row1 = listing.substr(listing.find('\n') + 1, 5 + 6 * 19 + 2);
  EXPECT_EQ(listing.substr(0, 41), "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n");
  EXPECT_EQ(row1.substr(0, 24), "     " + R("200.000", 19));
  EXPECT_EQ(row1.substr(5 + 5 * 19), R("-100.000", 19) + " \n");
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 7);
  const std::string target =
      "       DISPLACEMENT Y,  TARGET =  4.00000E-03 IN , COMPUTED =  3.90000E-03 IN \n";
  EXPECT_EQ(f.Text(ch::kReport).substr(0, target.size()), target);
  EXPECT_NE(f.Text(ch::kSummary).find("       N:    1  FACTOR :    0.5000\n" + target),
            std::string::npos);
}

TEST(ReadPileResponse, ShortListingIsAnInternalError) {
  DriverFixture f("foundation_short");
  SetPile(f, 1, 1.0, 1.0);
  std::string listing = Listing(false, {{100.0, 20.0, {6.0, 12.0}, {}}}, 1.0);
  listing.resize(listing.rfind('\n', listing.size() - 2) + 1);  // drop the tip node
  f.dir.WriteFile(ch::kEquivalentStiffness, listing);
  EXPECT_EQ(ReadPileResponse(*f.store, *f.io), RunStatus::InternalError);
  EXPECT_FALSE((*f.io)[ch::kEquivalentStiffness].IsOpen());
  EXPECT_NE(f.Text(ch::kRuntimeLog).find("the work file of channel 23 ends early"),
            std::string::npos);
}

// --- The condensation of one pile ---

// A pile of `increments` elements over `length` with the spring k per unit
// length at every node (halved at the ends), read back as the response of
// group 1.
struct PileFixture {
  DriverFixture f;
  PileFixture(const std::string& name, int analysis_type, int increments, double length, double ei,
              double k)
      : f(name) {
    f.store->header.analysis_type = analysis_type;
    SetPile(f, increments, length, ei);
    f.SetGroups(1);
    const double h = length / increments;
    PileResponseState& r = f.store->results.pile_response;
    r.axial_force = {0.0};
    r.axial_stiffness = {1.0e5};
    r.torsional_stiffness = {1.0e4};
    r.nnodes = {increments + 1};
    r.springs.assign(limits::kNodes, 0.0);
    for (int n = 1; n <= increments + 1; ++n)
      r.springs[static_cast<std::size_t>(n - 1)] =
          (n == 1 || n == increments + 1 ? 0.5 : 1.0) * k * h;
  }
  GroupRow& Row() { return f.store->work.groups[1]; }
  Mat6 Condense(int axial_switch = 0) { return CondensePile(*f.store, *f.io, 1, axial_switch); }
};

// The long pile of the linear cap tests: E I = 212660, k = 1.0e4, beta L =
// 6.6 and beta h = 0.066. Hetenyi: fixed head [4 EI b^3, 2 EI b^2; 2 EI b^2,
// 2 EI b], pinned head 2 EI b^3; in three dimensions the same in each plane,
// the z plane's coupling reversed (dz/dx = -theta_y).
TEST(CondensePile, LongPileOnConstantSpringsHasTheHeadStiffnessOfABeamOnElasticFoundation) {
  const double ei = 2.0e8 * 1.0633e-3, k = 1.0e4;
  const double b = std::pow(k / (4.0 * ei), 0.25);
  const double kyy = 4.0 * ei * b * b * b, kyr = 2.0 * ei * b * b, krr = 2.0 * ei * b;
  auto near = [](double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 0.01 * std::fabs(expected)) << what;
  };

  PileFixture planar("condense_bef_2d", 2, 100, 20.0, ei, k);
  planar.Row().connect_y = 2;
  Mat6 w = planar.Condense();
  near(At(w, 2, 2), kyy, "k_yy");
  near(At(w, 2, 3), kyr, "k_y theta");
  near(At(w, 3, 2), kyr, "k_theta y");
  near(At(w, 3, 3), krr, "k_theta theta");
  EXPECT_EQ(At(w, 1, 1), 1.0e5);
  planar.Row().connect_y = 1;
  w = planar.Condense();
  near(At(w, 2, 2), 2.0 * ei * b * b * b, "pinned k_yy");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(At(w, 3, i), 0.0);
    EXPECT_EQ(At(w, i, 3), 0.0);
  }

  PileFixture solid("condense_bef_3d", 3, 100, 20.0, ei, k);
  solid.Row().connect_y = solid.Row().connect_z = 2;
  w = solid.Condense();
  near(At(w, 2, 2), kyy, "k_yy");
  near(At(w, 3, 3), kyy, "k_zz");
  near(At(w, 2, 6), kyr, "k_y theta_z");
  near(At(w, 3, 5), -kyr, "k_z theta_y");
  near(At(w, 5, 5), krr, "k theta_y");
  near(At(w, 6, 6), krr, "k theta_z");
  EXPECT_EQ(At(w, 4, 4), 1.0e4);
  EXPECT_NEAR(At(w, 2, 3), 0.0, 1.0e-9 * kyy) << "the planes are independent";
}

// No soil along the pile, its tip held sideways by a stiff spring, the head
// fixed against rotation: the cantilever from the head to a pinned tip,
// [3 EI / L^3, 3 EI / L^2; 3 EI / L^2, 3 EI / L]. Without the tip spring
// nothing holds the pile sideways.
TEST(CondensePile, PileWithoutSoilIsACantilever) {
  const double ei = 5.0e4, length = 8.0;
  PileFixture p("condense_cantilever", 2, 40, length, ei, 0.0);
  p.Row().connect_y = 2;
  Mat6 w = p.Condense();
  EXPECT_NEAR(At(w, 2, 2), 0.0, 1.0e-9 * ei / (length * length * length));
  EXPECT_NEAR(At(w, 3, 3), 0.0, 1.0e-9 * ei / length);
  p.f.store->results.pile_response.springs[40] = 1.0e12;
  w = p.Condense();
  const double l3 = length * length * length;
  EXPECT_NEAR(At(w, 2, 2), 3.0 * ei / l3, 0.01 * 3.0 * ei / l3);
  EXPECT_NEAR(At(w, 2, 3), 3.0 * ei / (length * length), 0.01 * 3.0 * ei / (length * length));
  EXPECT_NEAR(At(w, 3, 3), 3.0 * ei / length, 0.01 * 3.0 * ei / length);
}

// The head connection on the condensed pile: a spring s in series with the
// pile's rotational stiffness C(r, r) gives C(r, r) s / (C(r, r) + s); a
// very stiff spring is the fixed head, a spring of 0.0 the pinned head.
TEST(CondensePile, HeadConnectionsActOnEachPlane) {
  PileFixture p("condense_connections", 3, 50, 10.0, 2.0e5, 5.0e3);
  GroupRow& row = p.Row();
  row.connect_y = row.connect_z = 2;
  const Mat6 fixed = p.Condense();
  row.connect_y = row.connect_z = 1;
  const Mat6 pinned = p.Condense();
  const double cvv = At(fixed, 2, 2), cvr = At(fixed, 2, 6), crr = At(fixed, 6, 6);
  EXPECT_NEAR(At(pinned, 2, 2), cvv - cvr * cvr / crr, 1.0e-9 * cvv);
  EXPECT_EQ(At(pinned, 6, 6), 0.0);
  EXPECT_EQ(At(pinned, 5, 3), 0.0);

  struct Row {
    const char* name;
    double spring;
    Mat6 expected_like;
  };
  for (const Row& r : {Row{"spring 0.0 is pinned", 0.0, pinned},
                       Row{"a very stiff spring is fixed", 1.0e20, fixed}}) {
    SCOPED_TRACE(r.name);
    row.connect_y = row.connect_z = 3;
    row.spring_y = row.spring_z = r.spring;
    const Mat6 w = p.Condense();
    for (std::size_t i = 0; i < w.size(); ++i)
      EXPECT_NEAR(w[i], r.expected_like[i], 1.0e-6 * cvv) << i;
  }
  // A spring as stiff as the pile in rotation halves it; the z plane keeps
  // its fixed head.
  row.connect_y = 3;
  row.spring_y = crr;
  row.connect_z = 2;
  const Mat6 w = p.Condense();
  EXPECT_NEAR(At(w, 6, 6), 0.5 * crr, 1.0e-9 * crr);
  EXPECT_NEAR(At(w, 2, 6), 0.5 * cvr, 1.0e-9 * crr);
  EXPECT_NEAR(At(w, 2, 2), cvv - cvr * cvr / (2.0 * crr), 1.0e-9 * cvv);
  EXPECT_EQ(At(w, 5, 5), At(fixed, 5, 5));
}

// The axial force softens the pile in compression and stiffens it in
// tension, and only with the axial switch.
TEST(CondensePile, AxialForceActsThroughTheAxialSwitchOnly) {
  PileFixture p("condense_axial", 2, 50, 10.0, 2.0e5, 5.0e3);
  p.Row().connect_y = 2;
  const double free = At(p.Condense(1), 2, 2);
  PileResponseState& r = p.f.store->results.pile_response;
  r.axial_force[0] = 2.0e4;  // compression
  EXPECT_EQ(At(p.Condense(0), 2, 2), free);
  const double compressed = At(p.Condense(1), 2, 2);
  r.axial_force[0] = -2.0e4;
  const double stretched = At(p.Condense(1), 2, 2);
  EXPECT_LT(compressed, 0.99 * free);
  EXPECT_GT(stretched, 1.01 * free);
  EXPECT_EQ(At(p.Condense(1), 1, 1), 1.0e5) << "the axial head stiffness is read, not condensed";
}

}  // namespace
}  // namespace zanto
