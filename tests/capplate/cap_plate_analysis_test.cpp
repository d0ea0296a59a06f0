// The plate analysis of a flexible cap inside a run: the cap's plate model as
// the analysis reads it, a very stiff plate against the rigid cap on the same
// linear piles, the files of a complete run, and the halts and notes of a
// flexible cap.
#include "engine/capplate/cap_plate_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/analysis/pile_group_forces.h"
#include "engine/cap/cap_transforms.h"
#include "engine/capplate/plate_reader.h"
#include "engine/run/izanto.h"
#include "tests/cap/cap_model_run.h"
#include "tests/capplate/plate_fixture.h"
#include "tests/capplate/plate_run.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

// The cap's plate model, read back by the plate analysis' own reader: the
// mesh with its coordinates exchanged (plate x = Z, y = Y), the loads turned
// into the plate's freedoms (UX, UY, UZ, ROTX, ROTY, ROTZ) = (Z, Y, -X, -RY,
// RZ, -RX), the pile groups at (Z, Y) of their heads.
TEST(PlateModelText, IsTheCapsPlateModelInTheLayoutTheAnalysisReads) {
  PileCap cap;
  cap.length = 4.0;
  cap.width_as_read = 2.0;
  cap.thickness = 0.5;
  cap.plate = {0.0, 0.0, 2, 1, 3.0e7, 0.2};
  CapPlateModel m;
  m.mesh = CapPlateMesh(cap);
  m.e = 3.0e7;
  m.nu = 0.2;
  m.t = 0.5;
  m.dt = 0.25;
  m.dtmin = 0.01;
  m.maxiter = 30;
  m.toler = 1.0e-4;
  m.loads = CapPlateLoads({100.0, 5.0, -3.0, 8.0, 2.0, -7.0}, 0.5);
  m.pile_groups = {{0.0, -1.5, 0.5, 1, 1, 0, 1, 1, 1}, {0.0, 1.5, -0.5, 1, 1, 0, 0, 0, 0}};

  Channel input, log, report;
  input.OpenInMemory(PlateModelText(m, "PLATE MODEL OF THE CAP, LOAD CASE   1"));
  log.OpenInMemory();
  report.OpenInMemory();
  FieldReader in(input, log, report);
  PlateModel p;
  ASSERT_EQ(ReadPlateControl(in, report, p.control), RunStatus::Ok) << log.Contents();
  ASSERT_EQ(ReadPlateModel(in, report, p), RunStatus::Ok) << log.Contents();
  EXPECT_EQ(report.Contents().substr(0, 40), " PLATE MODEL OF THE CAP, LOAD CASE   1  ");
  const PlateControl& c = p.control;
  EXPECT_EQ(c.npoin, 13);
  EXPECT_EQ(c.nelem, 2);
  EXPECT_EQ(c.nclod, 9);
  EXPECT_EQ(c.nctsti, 2);
  EXPECT_EQ(c.pile_springs, 1);
  EXPECT_EQ(c.dt, 0.25);
  EXPECT_EQ(c.tini, 0.0);
  EXPECT_EQ(c.tend, 1.0);
  EXPECT_EQ(c.maxiter, 30);
  for (int n = 1; n <= 13; ++n) {
    EXPECT_EQ(p.nodes[static_cast<std::size_t>(n - 1)].x,
              m.mesh.xy[static_cast<std::size_t>(n - 1)][1]);
    EXPECT_EQ(p.nodes[static_cast<std::size_t>(n - 1)].y,
              m.mesh.xy[static_cast<std::size_t>(n - 1)][0]);
  }
  EXPECT_EQ(p.elements[0].nodes[2], 11);
  EXPECT_EQ(p.materials[0].e, 3.0e7);
  const PlateValues first = {-3.0, 5.0, -100.0, -2.0, -7.0, 0.0};
  EXPECT_EQ(p.concentrated_loads[0].v, first);
  // The first couple force: Fz = F at Y = a, on the plate's x.
  EXPECT_EQ(p.concentrated_loads[1].x, 0.0);
  EXPECT_EQ(p.concentrated_loads[1].y, 0.5);
  EXPECT_EQ(p.concentrated_loads[1].v[0], 8.0 / (8.0 * 0.5));
  EXPECT_EQ(p.piles[0].x, 0.5);
  EXPECT_EQ(p.piles[0].y, -1.5);
  // And every element has its nodes counter-clockwise in the plate's axes.
  for (const PlateElement& el : p.elements) {
    const PlateNode& a = p.nodes[static_cast<std::size_t>(el.nodes[0] - 1)];
    const PlateNode& b = p.nodes[static_cast<std::size_t>(el.nodes[1] - 1)];
    const PlateNode& d = p.nodes[static_cast<std::size_t>(el.nodes[3] - 1)];
    EXPECT_GT((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.0);
  }
}

// The linear model of the cap solver's tests under a flexible cap of
// modulus e on a 2 x 2 mesh.
std::string Flexible(const std::string& rigid, double e) {
  std::string text = rigid;
  const std::string control = "2 3 0 0 1 1 1 0 0 0 0 0 0 0 0 0\n";
  text.replace(text.find(control), control.size(), "2 3 0 1 1 1 1 0 0 0 0 0 0 0 0 0\n");
  const std::string cap = "3.0 3.0 1.0\n";
  std::ostringstream plate;
  plate << "0.0 0.0 2 2 " << e << " 0.2\n";
  text.insert(text.find(cap) + cap.size(), plate.str());
  return text;
}

// The rows of the last table of the report under `heading`: per group the
// six values (I10, 6E14.6).
std::vector<Vec6> LastTable(const std::string& report, const std::string& heading, int groups) {
  const std::size_t at = report.rfind(heading);
  std::vector<Vec6> rows;
  if (at == std::string::npos) return rows;
  std::istringstream in(report.substr(report.find('\n', at) + 1));
  for (int g = 0; g < groups; ++g) {
    int number = 0;
    Vec6 v{};
    in >> number;
    for (double& x : v) in >> x;
    rows.push_back(v);
  }
  return rows;
}

double LargestOf(const std::vector<Vec6>& rows, std::size_t k) {
  double m = 0.0;
  for (const Vec6& r : rows) m = std::max(m, std::fabs(r[k]));
  return m;
}

TEST(RunCapPlateAnalysis, AVeryStiffPlateReproducesTheRigidCap) {
  test::LinearModel m;
  m.piles = {{2, 0.0, -1.0, -1.0, 0.0, 90.0},
             {2, 0.0, 1.0, -1.0, 0.0, 90.0},
             {2, 0.0, -1.0, 1.0, 0.0, 90.0},
             {2, 0.0, 1.0, 1.0, 0.0, 90.0},
             {1, 0.0, 0.0, 0.0, 0.0, 80.0}};
  m.load = {400.0, 30.0, -20.0, 15.0, 40.0, -25.0};
  m.increments = 40;
  test::CapModelRun rigid("plate_rigid", m.Input());
  test::CapModelRun plate("plate_stiff", Flexible(m.Input(), 1.0e13));
  ASSERT_EQ(rigid.status, RunStatus::Ok) << rigid.Report();
  ASSERT_EQ(plate.status, RunStatus::Ok) << plate.Report();
  ASSERT_EQ(plate.outcomes.size(), 1u);
  EXPECT_NE(plate.CaseStatus().find("    1 ANALYSIS COMPLETED"), std::string::npos);

  // The cap's displacement at the origin: the plate's there.
  const Vec6& dr = rigid.outcomes[0].dv;
  const Vec6& dp = plate.outcomes[0].dv;
  const double translation = std::max({std::fabs(dr[0]), std::fabs(dr[1]), std::fabs(dr[2])});
  const double rotation = std::max({std::fabs(dr[3]), std::fabs(dr[4]), std::fabs(dr[5])});
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_NEAR(dp[k], dr[k], 0.01 * (k < 3 ? translation : rotation)) << "component " << k + 1;

  // Every pile-head force: the rigid cap's from its piles at TOFF DV, the
  // plate's from its pile table; each component within 1 % of its largest
  // value over the groups.
  std::vector<Vec6> expected;
  for (int g = 1; g <= 5; ++g) {
    const GroupRow& row = rigid.store->work.groups[g];
    Vec6 f{};
    ASSERT_EQ(AnalyseSinglePile(*rigid.store, *rigid.io, g,
                                Multiply(BuildTOFF(row.x, row.y, row.z), dr), f),
              RunStatus::Ok);
    expected.push_back(f);
  }
  const std::vector<Vec6> forces =
      LastTable(plate.Report(), "     GROUP       X-FORCE       Y-FORCE", 5);
  ASSERT_EQ(forces.size(), 5u);
  for (std::size_t k = 0; k < 6; ++k) {
    const double scale = LargestOf(expected, k);
    for (std::size_t g = 0; g < 5; ++g)
      EXPECT_NEAR(forces[g][k], expected[g][k], 0.01 * scale) << "group " << g + 1 << ", " << k + 1;
  }
  // The piles' forces at the origin balance the load.
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_NEAR(plate.outcomes[0].rv[k] + m.load[k], 0.0, 1e-4 * 400.0) << k + 1;
}

TEST(RunCapPlateAnalysis, RunsInACompleteRunWithItsFilesAndNoScratchLeft) {
  test::RunDir run("plate_run");
  run.WriteInput(test::FlexibleCapInput(1));
  ASSERT_EQ(RunInDirectory(run.Path()), RunStatus::Ok) << run.Read(ch::kRuntimeLog);
  EXPECT_NE(run.Read(ch::kCaseStatus).find("    1 ANALYSIS COMPLETED\n"), std::string::npos);
  const std::string report = run.Read(ch::kReport);
  for (const char* text :
       {" PLATE MODEL OF THE CAP, LOAD CASE   1", " MAXIMUM FRONTWIDTH ENCOUNTERED =   48",
        "      DISPLACEMENTS\n", "      REACTIONS\n",
        "      PILE GROUPS: HEAD DISPLACEMENTS AND FORCES ON THE CAP, GLOBAL AXES\n",
        "      DISPLACEMENT OF THE PLATE AT THE CAP ORIGIN\n", "          STRESSES\n",
        "          MAXIMUM STRESSES\n"}) {
    EXPECT_NE(report.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(report.find("NOT AVAILABLE"), std::string::npos);
  EXPECT_EQ(report.find("NUMBER OF GLOBAL ITERATIONS"), std::string::npos);
  // The node table on the summary file, the step log on the plot file.
  const std::string summary = run.Read(ch::kSummary);
  EXPECT_NE(summary.find("\nSTEP_DATA\n14\nSTEP       1\n"), std::string::npos);
  EXPECT_NE(summary.find("\nEND_STEP_DATA\n"), std::string::npos);
  EXPECT_NE(run.Read(ch::kPlot).find("\nSTEP     1   TCUR   =    1.0000  DT =     1.0000\n"),
            std::string::npos);
  const std::string log = run.Read(ch::kRuntimeLog);
  EXPECT_NE(log.find("\nITER =    2 ERR1 ="), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 24), "     ANALYSIS COMPLETED\n");
  EXPECT_TRUE(std::filesystem::exists(run.Path() / kPlateTraceFile));
  EXPECT_FALSE(std::filesystem::exists(run.Path() / kPlateScratchFile));
}

TEST(RunCapPlateAnalysis, AFailingPileAnalysisEndsTheRunWithItsStatus) {
  test::LinearModel m;
  m.piles = {{2, 0.0, -1.0, 0.0, 0.0, 90.0}, {2, 0.0, 1.0, 0.0, 0.0, 90.0}};
  m.load = {100.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  std::string text = Flexible(m.Input(), 3.0e7);
  // The soil ends above the pile tips.
  const std::string soil = "0.0 200\n";
  ASSERT_NE(text.find(soil), std::string::npos);
  text.replace(text.find(soil), soil.size(), "0.0 5.0\n");
  test::RunDir run("plate_pile_fails");
  run.WriteInput(text);
  EXPECT_EQ(RunInDirectory(run.Path()), RunStatus::PileBelowDeepestLayer3D);
  const std::string log = run.Read(ch::kRuntimeLog);
  EXPECT_NE(log.find("    PILE LENGTH EXTENDS BELOW THE BOTTOM"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.Path() / kPlateScratchFile));
  EXPECT_EQ(run.Read(ch::kCaseStatus).find("ANALYSIS COMPLETED"), std::string::npos);
}

TEST(RunCapPlateAnalysis, AFlexibleCapHasNeitherEnvelopesNorStiffnessEstimation) {
  test::LinearModel m;
  m.piles = {{2, 0.0, -1.0, 0.0, 0.0, 90.0}, {2, 0.0, 1.0, 0.0, 0.0, 90.0}};
  m.load = {100.0, 5.0, 0.0, 0.0, 0.0, 0.0};
  m.stiffness_option = 1;
  std::string text = Flexible(m.Input(), 3.0e7);
  // The load-case envelope on, with its column switches.
  std::string switches;
  for (int k = 0; k < 25; ++k) switches += " 1";
  text.replace(text.find("LOAD CASES\n1 0 0 1 0\n"), 21,
               "LOAD CASES\n1 1 0 1 0\n" + switches + "\n");
  test::CapModelRun run("plate_notes", text);
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  const std::string& report = run.Report();
  const std::string note =
      "     STIFFNESS ESTIMATION IS NOT AVAILABLE FOR A FLEXIBLE CAP: ONLY THE FULL LOAD IS "
      "ANALYSED\n";
  EXPECT_NE(report.find(note), std::string::npos);
  EXPECT_EQ(run.outcomes.size(), 1u);  // the full load alone
  EXPECT_NE(report.find("\n\n\n     ENVELOPES ARE NOT AVAILABLE FOR A FLEXIBLE CAP\n"),
            std::string::npos);
  EXPECT_EQ(report.find("MINIMUM ENVELOPE"), std::string::npos);
  EXPECT_NE(run.CaseStatus().find("    1 ANALYSIS COMPLETED"), std::string::npos);
}

}  // namespace
}  // namespace zanto
