// The results tables of a complete three-dimensional run: Table M on the
// report with the print options and intervals, the summary-file pile tables
// and the node tables of the results data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/channels.h"
#include "engine/run/izanto.h"
#include "tests/support/model_inputs.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

// Section capacities and resistance factors of the model below.
constexpr double kMn = 1563.4;  // kN-m
constexpr double kVn = 2466.5;  // kN
constexpr double kBendingFactor = 0.9;
constexpr double kShearFactor = 0.75;
constexpr int kNodes = 11;  // ten increments of 1 m

std::string AllOn() {
  std::string s = "1";
  for (int k = 2; k <= 25; ++k) s += " 1";
  return s;
}

// Two piles, one vertical and one battered (ALPHA 30, BETA 80 degrees), both
// with the user load-settlement and torque-rotation curve 1; one load case
// and one combination of 1.5 times it. `case_print` and `comb_print` are the
// "print option, print interval" pairs.
std::string Model(const std::string& case_print, const std::string& comb_print) {
  return test::Lines({
      "RESULTS TABLES",
      "TWO PILES WITH USER AXIAL AND TORSION CURVES",
      "* CONTROL",
      "2 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0",
      "* PILE CAP",
      "3.0 3.0 1.0",
      "* LOAD CASES",
      "1 0 0 1 0",
      "0 0 0 1 0 100 100",
      "1.0E-04 1.0E-08 0.5 0.01",
      "LATERAL",
      "0 0 0 0 0 0 0",
      case_print + " 1.0 0 1.0E-05 1.0E-05 1 0",
      "0",
      AllOn(),
      "1",
      "400.0 60.0 0.0 30.0 0.0 0.0 0.0 0.0 0.0",
      "0",
      "0",
      "* LOAD COMBINATIONS",
      "1 0 0 1 0",
      "0 0 0 1 0 100 100",
      "1.0E-04 1.0E-08 0.5 0.01",
      "1.5 LATERAL",
      "0.9 0.75 1",
      comb_print + " 0 1.0E-05 1.0E-05 1 0",
      "0",
      AllOn(),
      "1",
      "1 1.5",
      "* DISTRIBUTED LOAD SETS",
      "0",
      "* PILE GROUPS",
      "2",
      "2 2 1 0 1 1 0 0",
      "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
      "0.0 0.0 -1.0 0.0 90.0 0.0",
      "2 2 1 0 1 1 0 0",
      "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
      "0.0 0.0 1.0 30.0 80.0 0.0",
      "* PILE PROPERTIES",
      "1",
      "1 1",
      "10 10.0 1",
      "0.0 10.0 1 2.0E+08 0 0",
      "* CROSS SECTIONS",
      "1",
      "1 0 1",
      "'STEEL PIPE'",
      "0.610 0.5846 0.0 0.0 0.0 0.0 0.0 0.0",
      "7.7E+07 0.023831 1.0633E-03 1.0633E-03 0.0 1.6374E+05 1563.4 2466.5 0.0 0",
      "* SOIL LAYERS",
      "2",
      "1 1",
      "0.0 6.0",
      "2 9",
      "7.5 20.0 0.0 0.0 0.0 0.020 0.0 0.0 0.0",
      "8.0 35.0 0.0 0.0 0.0 0.010 0.0 0.0 0.0",
      "2 4",
      "6.0 30.0",
      "2 9",
      "9.5 0.0 32.0 16300.0 0.0 0.0 0.0 0.0 0.0",
      "10.5 0.0 36.0 16300.0 0.0 0.0 0.0 0.0 0.0",
      "* USER LOAD-SETTLEMENT CURVES",
      "1",
      "1 2",
      "-0.1 -5000.0",
      "0.1 5000.0",
      "* USER TORQUE-ROTATION CURVES",
      "1",
      "1 2",
      "-0.1 -500.0",
      "0.1 500.0",
  });
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1)
    lines.push_back(text.substr(pos, end - pos));
  return lines;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// One node table of the report: its first heading line and the x of its rows.
struct ReportTable {
  std::string heading;
  std::vector<std::string> x;
};

std::vector<ReportTable> ReportNodeTables(const std::string& report) {
  const std::vector<std::string> lines = SplitLines(report);
  std::vector<ReportTable> tables;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "        * EFFECTS FOR LATERALLY LOADED PILE *   ") continue;
    ReportTable t;
    t.heading = lines[i + 3];
    // Two empty lines, four heading lines, then the rows up to an empty line.
    for (std::size_t k = i + 7; k < lines.size() && !lines[k].empty(); ++k)
      t.x.push_back(lines[k].substr(1, 12));
    tables.push_back(t);
  }
  return tables;
}

struct RunFiles {
  std::string report, summary, data, log;
};

RunFiles RunModel(const std::string& name, const std::string& case_print,
                  const std::string& comb_print) {
  test::RunDir run(name);
  run.WriteInput(Model(case_print, comb_print));
  EXPECT_EQ(RunInDirectory(run.Path()), RunStatus::Ok);
  return {run.Read(ch::kReport), run.Read(ch::kSummary), run.Read(ch::kResultsData),
          run.Read(ch::kRuntimeLog)};
}

const std::string kTableM = "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE";

TEST(ResultsTables, PrintOptionTwoShowsTableMAndANodeTableForEveryPile) {
  const RunFiles f = RunModel("tables_p2", "2 3", "2 1");
  EXPECT_EQ(Count(f.report, "\n\n\n     " + kTableM + "\n"), 2);
  EXPECT_EQ(Count(f.summary, "\n\n\n     " + kTableM + "\n"), 2);
  const std::vector<ReportTable> tables = ReportNodeTables(f.report);
  ASSERT_EQ(tables.size(), 4u);
  // Every group has a user load-settlement curve: no axial columns (1, 5 to
  // 8, 18) although the switches and the axial variation ask for them; the
  // load case has no demand/capacity columns, the combination has both.
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(Count(tables[t].heading, "  DISPL.  "), 3);
    EXPECT_EQ(Count(tables[t].heading, " AXIAL F. "), 0);
    EXPECT_EQ(Count(tables[t].heading, " DEM./CAP."), t < 2 ? 0 : 2);
    EXPECT_EQ(Count(tables[t].heading, "  MOMENT  "), 3);
  }
  // The case prints every third node from the head: the tip (x = 10) is not
  // on the step; the combination prints every node.
  const std::vector<std::string> every_third = {"      0.0000", "      3.0000", "      6.0000",
                                                "      9.0000"};
  EXPECT_EQ(tables[0].x, every_third);
  EXPECT_EQ(tables[1].x, every_third);
  ASSERT_EQ(tables[2].x.size(), static_cast<std::size_t>(kNodes));
  EXPECT_EQ(tables[2].x.back(), "      10.000");  // five significant digits
  EXPECT_EQ(Count(f.report, "     NUMBER OF ITERATIONS IN LLP = "), 4);
  EXPECT_EQ(Count(f.log, " (PILE No    2)\n"), 2);
}

TEST(ResultsTables, PrintIntervalAboveTheNodeCountPrintsTheHeadAndTheTip) {
  const RunFiles f = RunModel("tables_interval", "2 50", "2 10");
  const std::vector<ReportTable> tables = ReportNodeTables(f.report);
  ASSERT_EQ(tables.size(), 4u);
  for (const ReportTable& t : tables)
    EXPECT_EQ(t.x, (std::vector<std::string>{"      0.0000", "      10.000"}));
}

TEST(ResultsTables, PrintOptionsZeroAndOneKeepTheSummaryAndDataFileTables) {
  struct Row {
    const char* name;
    const char* print;
    int table_m_on_report;
  };
  for (const Row& r : {Row{"tables_p0", "0 1", 0}, Row{"tables_p1", "1 1", 2}}) {
    SCOPED_TRACE(r.name);
    const RunFiles f = RunModel(r.name, r.print, r.print);
    EXPECT_EQ(Count(f.report, kTableM), r.table_m_on_report);
    EXPECT_EQ(Count(f.summary, kTableM), r.table_m_on_report);
    EXPECT_EQ(Count(f.report, "EFFECTS FOR LATERALLY LOADED PILE"), 0);
    EXPECT_EQ(Count(f.report, "NUMBER OF ITERATIONS IN LLP"), 0);
    EXPECT_EQ(Count(f.log, "NUMBER OF ITERATIONS IN LLP"), 0);
    // The summary-file pile tables of both analyses.
    EXPECT_EQ(Count(f.summary, "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM\n"), 2);
    EXPECT_EQ(Count(f.summary, "       * MAXIMUM VALUES AND LOCATIONS *\n"), 2);
    // The results data file: Table M and the blocks of both piles, each with
    // its flag line and every node.
    EXPECT_EQ(Count(f.data, "\n" + kTableM + "\n"), 2);
    EXPECT_EQ(Count(f.data, "* PILE GROUP *     2\n"), 2);
    EXPECT_EQ(Count(f.data, "\n        25    "), 4);
  }
}

// The node tables of the results data file, per analysis and pile: the 25
// flags and the flagged values at every node.
struct DataTable {
  std::vector<int> flags;
  std::vector<std::vector<double>> rows;  // x, then the flagged columns
};

std::vector<DataTable> DataNodeTables(const std::string& data) {
  const std::vector<std::string> lines = SplitLines(data);
  std::vector<DataTable> tables;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("        25", 0) != 0) continue;
    DataTable t;
    std::istringstream flags(lines[i].substr(10));
    for (int f; flags >> f;) t.flags.push_back(f);
    for (int k = 1; k <= kNodes; ++k) {
      std::istringstream row(lines[i + static_cast<std::size_t>(k)]);
      std::vector<double> values;
      for (double v; row >> v;) values.push_back(v);
      t.rows.push_back(values);
    }
    tables.push_back(t);
  }
  return tables;
}

// Value of column `col` (1 to 25) in a row of a data-file node table.
double Column(const DataTable& t, const std::vector<double>& row, int col) {
  std::size_t index = 1;
  for (int c = 1; c < col; ++c) index += t.flags[static_cast<std::size_t>(c - 1)] > 0 ? 1 : 0;
  return row.at(index);
}

TEST(ResultsTables, DemandOverCapacityIsTheResultantOverCapacityAndResistanceFactor) {
  const RunFiles f = RunModel("tables_dc", "0 1", "0 1");
  const std::vector<DataTable> tables = DataNodeTables(f.data);
  ASSERT_EQ(tables.size(), 4u);
  // The data file starts from all columns on: a load case drops 24 and 25,
  // every table the axial columns of the user load-settlement curves.
  const std::vector<int> case_flags = {0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1,
                                       1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0};
  std::vector<int> comb_flags = case_flags;
  comb_flags[23] = comb_flags[24] = 1;
  EXPECT_EQ(tables[0].flags, case_flags);
  EXPECT_EQ(tables[1].flags, case_flags);
  EXPECT_EQ(tables[2].flags, comb_flags);
  EXPECT_EQ(tables[3].flags, comb_flags);
  for (std::size_t t = 2; t < 4; ++t) {
    double largest = 0.0;
    for (const std::vector<double>& row : tables[t].rows) {
      ASSERT_EQ(row.size(), 20u);
      const double moment = Column(tables[t], row, 11);  // resultant, kN-m
      const double shear = Column(tables[t], row, 14);   // resultant, kN
      EXPECT_NEAR(std::hypot(Column(tables[t], row, 9), Column(tables[t], row, 10)), moment, 1e-7);
      // Printed with 8 decimals: half a unit of the last place each.
      EXPECT_NEAR(Column(tables[t], row, 24), moment / kMn / kBendingFactor, 1e-8);
      EXPECT_NEAR(Column(tables[t], row, 25), shear / kVn / kShearFactor, 1e-8);
      largest = std::max(largest, moment);
    }
    EXPECT_GT(largest, 1.0);  // the piles do bend
  }
}

// The point of a foundation stiffness estimation on the results data file:
// its load, its displacement and the equivalent stiffness rows.
struct StiffnessPoint {
  std::vector<double> load, displacement;
  std::vector<std::vector<double>> k;
};

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::vector<StiffnessPoint> StiffnessPoints(const std::string& data) {
  const std::vector<std::string> lines = SplitLines(data);
  std::vector<StiffnessPoint> points;
  for (std::size_t i = 0; i + 12 < lines.size(); ++i) {
    if (!lines[i].starts_with("        1   N:")) continue;
    StiffnessPoint p;
    p.load = Numbers(lines[i + 2]);
    p.displacement = Numbers(lines[i + 4]);
    for (std::size_t r = 0; r < 6; ++r) {
      std::vector<double> row = Numbers(lines[i + 6 + r]);
      row.erase(row.begin());  // the row number
      p.k.push_back(row);
    }
    points.push_back(p);
  }
  return points;
}

// A foundation stiffness estimation of the two piles in soft clay over sand
// at a quarter, half and the full load (`increments` per pile). Returns the
// largest |K DV - FV| over the components and points, relative to the
// largest load component of its point.
double NonlinearFoundationResidual(int increments, std::vector<StiffnessPoint>& points) {
  std::string model = Model("0 1", "0 1");
  const std::string plain = "LATERAL\n0 0 0 0 0 0 0\n";
  model.replace(model.find(plain), plain.size(), "LATERAL\n0 11 0 0 0 0 0\n");
  // Levels, then T = 0, c = 0, six targets, tolerance, K = 1, A = 0, spare.
  const std::string counts = "0.0 0.0 0.0\n0\n0\n* LOAD COMBINATIONS";
  model.replace(model.find(counts), counts.size(),
                "0.0 0.0 0.0\n0\n15\n0.25\n0.5\n1.0\n0\n0\n0\n0\n0\n0\n0\n0\n5\n1\n0\n0\n"
                "* LOAD COMBINATIONS");
  const std::string pile = "\n10 10.0 1\n";
  model.replace(model.find(pile), pile.size(), "\n" + std::to_string(increments) + " 10.0 1\n");
  test::RunDir run("foundation_nonlinear_" + std::to_string(increments));
  run.WriteInput(model);
  EXPECT_EQ(RunInDirectory(run.Path()), RunStatus::Ok);
  points = StiffnessPoints(run.Read(ch::kResultsData));
  double worst = 0.0;
  for (const StiffnessPoint& p : points) {
    double largest = 0.0;
    for (double f : p.load) largest = std::max(largest, std::fabs(f));
    for (std::size_t i = 0; i < 6; ++i) {
      double f = 0.0;
      for (std::size_t j = 0; j < 6; ++j) f += p.k[i][j] * p.displacement[j];
      worst = std::max(worst, std::fabs(f - p.load[i]) / largest);
    }
  }
  return worst;
}

// The equivalent (secant) stiffness falls as the load rises. The matrix
// times the point's displacement gives back the point's load up to the
// difference between the lateral solver's central differences and the
// cubic beam elements of the condensation on the same node springs: second
// order in the increment, 0.24 % of the largest load component with 20
// increments (0.5 m), a quarter of that with 40. The axial and torsional
// head stiffnesses are secants of the converged state and add nothing.
TEST(ResultsTables, FoundationStiffnessOfNonlinearPilesIsTheSecantOfTheConvergedState) {
  std::vector<StiffnessPoint> coarse, fine;
  const double residual_coarse = NonlinearFoundationResidual(20, coarse);
  const double residual_fine = NonlinearFoundationResidual(40, fine);
  ASSERT_EQ(coarse.size(), 3u);
  ASSERT_EQ(fine.size(), 3u);
  for (std::size_t i : {1u, 2u}) {  // the lateral terms
    SCOPED_TRACE("K(" + std::to_string(i + 1) + ", " + std::to_string(i + 1) + ")");
    EXPECT_GT(coarse[0].k[i][i], 1.2 * coarse[1].k[i][i]);
    EXPECT_GT(coarse[1].k[i][i], 1.2 * coarse[2].k[i][i]);
  }
  EXPECT_LT(residual_coarse, 0.01);
  EXPECT_LT(residual_fine, 0.35 * residual_coarse);
}

}  // namespace
}  // namespace zanto
