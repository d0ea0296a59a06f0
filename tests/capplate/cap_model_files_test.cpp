// The mesh of the cap plate, the two model files of the flexible cap's
// option 2 and "gslab.dat", checked line by line against hand-made text.
#include "engine/capplate/cap_model_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/capplate/cap_plate_mesh.h"
#include "engine/capplate/file_name_list.h"
#include "tests/support/model_inputs.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

using test::Lines;

TEST(GeneratePlateMesh, TwoByOneHasThirteenNodesAndTheConnectivityOfTheRows) {
  const PlateMesh m = GeneratePlateMesh(2, 1, 0.0, 0.0, 1.0, 1.0);
  EXPECT_EQ(m.nelem, 2);
  EXPECT_EQ(m.npoin, 13);
  ASSERT_EQ(m.xy.size(), 13u);
  ASSERT_EQ(m.connectivity.size(), 2u);
  // R = 3 NX + 2 = 8: corners n, n + 2, n + R + 2, n + R; mid-sides n + 1, m + 1, n + R + 1, m.
  EXPECT_EQ(m.connectivity[0], (std::array<int, 8>{1, 3, 11, 9, 2, 7, 10, 6}));
  EXPECT_EQ(m.connectivity[1], (std::array<int, 8>{3, 5, 13, 11, 4, 8, 12, 7}));
  const PlateMesh big = GeneratePlateMesh(3, 4, 0.0, 0.0, 1.0, 1.0);
  EXPECT_EQ(big.nelem, 12);
  EXPECT_EQ(big.npoin, 7 * 5 + 4 * 4);
  // Element 6 (row 2, column 3): n = 12 + 4 = 16, m = 19 + 2 = 21, R = 11.
  EXPECT_EQ(big.connectivity[5], (std::array<int, 8>{16, 18, 29, 27, 17, 22, 28, 21}));
}

// The cap's mesh runs along the length from xc - Lx/2 and across the width
// from -yc + Ly/2 downwards, with the width as read (the echo replaces the
// stored width by the plan diagonal).
TEST(CapPlateMesh, SpansTheCapFromItsReferenceCoordinates) {
  PileCap cap;
  cap.length = 4.0;
  cap.width_as_read = 2.0;
  cap.width = std::sqrt(20.0);
  cap.plate.xc = 1.0;
  cap.plate.yc = 0.5;
  cap.plate.nx = 2;
  cap.plate.ny = 1;
  const PlateMesh m = CapPlateMesh(cap);
  const std::vector<std::array<double, 2>> xy = {
      {-1, 0.5},  {0, 0.5},  {1, 0.5},  {2, 0.5},  {3, 0.5},    // full row
      {-1, -0.5}, {1, -0.5}, {3, -0.5},                         // middle row
      {-1, -1.5}, {0, -1.5}, {1, -1.5}, {2, -1.5}, {3, -1.5}};  // full row
  EXPECT_EQ(m.xy, xy);
}

// The eight point forces that stand for a moment about the vertical axis
// carry that moment and no force.
TEST(CapPlateLoads, TorsionCouplesCarryTheTwistAndNoForce) {
  const Vec6 p = {500, 20, -30, 80, 15, -25};
  EXPECT_EQ(CapPlateLoads({500, 20, -30, 1.0e-10, 15, -25}, 0.5).size(), 1u);
  const std::vector<CapLoadRecord> loads = CapPlateLoads(p, 0.5);
  ASSERT_EQ(loads.size(), 9u);
  EXPECT_EQ(loads[0].c, (Vec6{500, 20, -30, 0, 15, -25}));
  double fy = 0.0, fz = 0.0, mx = 0.0;
  for (std::size_t k = 1; k < loads.size(); ++k) {
    const CapLoadRecord& r = loads[k];
    fy += r.c[1];
    fz += r.c[2];
    const double m = r.at[1] * r.c[2] - r.at[2] * r.c[1];  // Y Fz - Z Fy
    EXPECT_NEAR(m, 80.0 / 8.0, 1e-12) << k;
    mx += m;
    EXPECT_NEAR(std::hypot(r.at[1], r.at[2]), 0.5, 1e-15) << k;
  }
  EXPECT_NEAR(fy, 0.0, 1e-12);
  EXPECT_NEAR(fz, 0.0, 1e-12);
  EXPECT_NEAR(mx, 80.0, 1e-12);
}

// A 4 x 2 x 0.5 cap in two elements, a case with a twist, a fixed vertical
// group and a pinned battered one.
std::unique_ptr<ModelStore> SmallCap() {
  auto s = NewModelStore();
  s->header.flexible_cap = 2;
  PileCap& cap = s->cap;
  cap.length = 4.0;
  cap.width_as_read = 2.0;
  cap.width = std::sqrt(20.0);
  cap.thickness = 0.5;
  cap.plate = {1.0, 0.5, 2, 1, 3.0e7, 0.2};
  AnalysisState& a = s->analysis;
  a.load_increment_factor = 0.25;
  a.min_load_increment_factor = 0.01;
  a.max_cap_iterations = 100;
  a.cap_tolerance = 1.0e-4;
  s->cap_state.fv = {500, 20, -30, 80, 15, -25};
  s->work.groups.count = 2;
  GroupRow& g1 = s->work.groups[1];
  g1.x = 0.0;
  g1.y = 1.0;
  g1.z = 0.5;
  g1.alpha = 0.0;
  g1.beta = 2.0 * std::asin(1.0) / 2.0;
  g1.connect_y = g1.connect_z = 2;
  GroupRow& g2 = s->work.groups[2];
  g2.x = 0.2;
  g2.y = -1.0;
  g2.z = -0.5;
  g2.alpha = 0.3;
  g2.beta = 1.2;
  g2.connect_y = 1;  // pinned about one axis: a pinned head
  g2.connect_z = 2;
  return s;
}

const std::string kZero = "  0.00000E+00";

// The nine load records of the small cap: a = 0.5 (the thickness),
// F = 80 / (8 a) = 20, b = a sqrt(2)/2 = 0.35355, f = F sqrt(2)/2 = 14.142.
std::vector<std::string> LoadRecords() {
  const std::string z3 = kZero + kZero + kZero;
  const std::string a = "  0.50000E+00", ma = " -0.50000E+00";
  const std::string b = "  0.35355E+00", mb = " -0.35355E+00";
  const std::string f = "  0.20000E+02", mf = " -0.20000E+02";
  const std::string g = "  0.14142E+02", mg = " -0.14142E+02";
  return {z3 + "  0.50000E+03  0.20000E+02 -0.30000E+02" + kZero + "  0.15000E+02 -0.25000E+02",
          kZero + a + kZero + kZero + kZero + f + z3,
          kZero + kZero + a + kZero + mf + kZero + z3,
          kZero + ma + kZero + kZero + kZero + mf + z3,
          kZero + kZero + ma + kZero + f + kZero + z3,
          kZero + b + b + kZero + mg + g + z3,
          kZero + mb + b + kZero + mg + mg + z3,
          kZero + mb + mb + kZero + g + mg + z3,
          kZero + b + mb + kZero + g + g + z3};
}

// Head (X, Y, Z), |cos A|, |cos B cos A|, |sin B cos A| (below 1.0E-10: 0),
// rotation flags (0 for a pinned group).
const std::vector<std::string> kGroupRecords = {
    kZero + "  0.10000E+01  0.50000E+00  0.10000E+01" + kZero +
        "  0.10000E+01  0.10000E+01  0.10000E+01  0.10000E+01",
    "  0.20000E+00 -0.10000E+01 -0.50000E+00  0.95534E+00  0.34617E+00  0.89041E+00" + kZero +
        kZero + kZero};

const std::vector<std::string> kNodeCoordinates = {
    "      0.0000     -1.0000      0.5000", "      0.0000      0.0000      0.5000",
    "      0.0000      1.0000      0.5000", "      0.0000      2.0000      0.5000",
    "      0.0000      3.0000      0.5000", "      0.0000     -1.0000     -0.5000",
    "      0.0000      1.0000     -0.5000", "      0.0000      3.0000     -0.5000",
    "      0.0000     -1.0000     -1.5000", "      0.0000      0.0000     -1.5000",
    "      0.0000      1.0000     -1.5000", "      0.0000      2.0000     -1.5000",
    "      0.0000      3.0000     -1.5000"};

const std::string kTimeRecord = "    0.2500    0.0000    1.0000    0.0100       100  0.10000E-03";
const std::string kElementNodes1 =
    "       1       3      11       9       2       7      10       6";
const std::string kElementNodes2 =
    "       3       5      13      11       4       8      12       7";

std::string I8(int v) {
  std::string s = std::to_string(v);
  return std::string(8 - s.size(), ' ') + s;
}

TEST(WriteNumericModelFile, WritesTheSmallCapRecordByRecord) {
  const auto store = SmallCap();
  Channel out;
  out.OpenInMemory();
  WriteNumericModelFile(out, BuildCapPlateModel(*store));
  std::vector<std::string> expected = {
      " TEST OF ZANTO5_FC",
      "      13       2       1       8       2       0       0       0       0       0       9"
      "       0       0       0       2       1",
      kTimeRecord, "       1       1       1" + kElementNodes1,
      "       2       2       1" + kElementNodes2};
  for (int n = 1; n <= 13; ++n)
    expected.push_back(I8(n) + I8(n) + kNodeCoordinates[static_cast<std::size_t>(n - 1)]);
  expected.push_back("       1  0.30000E+08  0.20000E+00  0.50000E+00");
  for (const std::string& l : LoadRecords()) expected.push_back(l);
  for (const std::string& l : kGroupRecords) expected.push_back(l);
  EXPECT_EQ(out.Contents(), Lines(expected));
}

TEST(WriteKeywordModelFile, WritesTheSmallCapBetweenItsKeywords) {
  const auto store = SmallCap();
  Channel out;
  out.OpenInMemory();
  WriteKeywordModelFile(out, BuildCapPlateModel(*store));
  std::vector<std::string> expected = {" ZANTO5_FC",
                                       " TITLE",
                                       " TEST OF ZANTO5_FC",
                                       " ELEMENT_DATA",
                                       " QUAD8  REDUCED_INTEGRATION",
                                       "*       1       1" + kElementNodes1,
                                       "*       2       1" + kElementNodes2,
                                       " END_ELEMENT_DATA",
                                       " NODE_DATA"};
  for (int n = 1; n <= 13; ++n)
    expected.push_back("*" + I8(n) + kNodeCoordinates[static_cast<std::size_t>(n - 1)]);
  for (const std::string& l :
       {std::string(" END_NODE_DATA"), std::string(" MATERIAL_DATA"),
        std::string("*    ALL  0.30000E+08  0.20000E+00  0.50000E+00"),
        std::string(" END_MATERIAL_DATA"), std::string(" CONCENTRATED_LOAD_DATA")})
    expected.push_back(l);
  for (const std::string& l : LoadRecords()) expected.push_back("*" + l);
  expected.push_back(" END_CONCENTRATED_LOAD_DATA");
  expected.push_back(" TOTAL_CONCENTRATED_STIFFNESS_DATA");
  for (const std::string& l : kGroupRecords) expected.push_back("*" + l);
  for (const std::string& l :
       {std::string(" END_TOTAL_CONCENTRATED_STIFFNESS_DATA"), std::string(" TIME_STEPPING_DATA"),
        kTimeRecord, std::string(" END_TIME_STEPPING_DATA"), std::string(" END_DATA")})
    expected.push_back(l);
  EXPECT_EQ(out.Contents(), Lines(expected));
}

// Without a twist there is one load record; a case on two groups of which
// neither is pinned has rotation flags 1.
TEST(BuildCapPlateModel, OneLoadRecordWithoutTwistAndFlagsOfAFixedGroup) {
  auto store = SmallCap();
  store->cap_state.fv[3] = 0.0;
  store->work.groups[2].connect_y = 3;
  const CapPlateModel m = BuildCapPlateModel(*store);
  EXPECT_EQ(m.loads.size(), 1u);
  EXPECT_EQ(m.pile_groups[1][6], 1.0);
  EXPECT_EQ(m.pile_groups[1][8], 1.0);
}

// The torsion couples sit at the smallest dimension of the cap, but never
// beyond the plate's nearest edge from the origin: a point off the plate
// would carry its share of the twist nowhere.
TEST(BuildCapPlateModel, TorsionCouplesStayOnThePlate) {
  auto store = SmallCap();  // 4 x 2, thickness 0.5, plate centre (1, 0.5)
  const struct {
    const char* name;
    double thickness, xc, yc, arm;
  } rows[] = {
      {"thin cap: its thickness", 0.5, 0.0, 0.0, 0.5},
      {"thick cap: half the width, not the width", 3.0, 0.0, 0.0, 1.0},
      {"off-centre plate: its nearest edge", 3.0, 1.0, 0.5, 0.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    store->cap.thickness = row.thickness;
    store->cap.plate.xc = row.xc;
    store->cap.plate.yc = row.yc;
    const CapPlateModel m = BuildCapPlateModel(*store);
    ASSERT_EQ(m.loads.size(), 9u);
    EXPECT_DOUBLE_EQ(m.loads[1].at[1], row.arm);
    double twist = 0.0;
    for (const CapLoadRecord& r : m.loads) twist += r.at[1] * r.c[2] - r.at[2] * r.c[1];
    EXPECT_NEAR(twist, store->cap_state.fv[3], 1e-9);
  }
}

std::string Padded(const std::string& s) {
  return s + std::string(75 - s.size(), ' ');
}

TEST(WriteFileNameList, ListsLinesNineAndFiveToEightOfNamesDat) {
  test::RunDir dir("gslab");
  Channel log;
  log.OpenInMemory();
  PlateFileNames names;
  ASSERT_EQ(WriteFileNameList(dir.Path(), log, names), RunStatus::Ok);
  EXPECT_EQ(names.first, "input.dat");
  EXPECT_EQ(names.ninth, "ch10.txt");
  EXPECT_EQ(test::ReadText(dir.Path() / "gslab.dat"),
            Lines({Padded("ch10.txt"), Padded("input.dat"), Padded("ch16.txt"), Padded("ch18.txt"),
                   Padded("ch17.txt")}));
  // A name longer than 75 characters is written whole.
  const std::string long_name = std::string(90, 'n') + ".txt";
  std::string text = test::ReadText(dir.Path() / "Names.dat");
  text.replace(text.find("ch16.txt"), 8, long_name);
  test::RunDir other("gslab_long");
  {
    Channel names_file;
    ASSERT_TRUE(names_file.OpenForWriting((other.Path() / "Names.dat").string()));
    names_file.Append(text);
  }
  ASSERT_EQ(WriteFileNameList(other.Path(), log, names), RunStatus::Ok);
  EXPECT_EQ(test::ReadText(other.Path() / "gslab.dat"),
            Lines({Padded("ch10.txt"), Padded("input.dat"), long_name, Padded("ch18.txt"),
                   Padded("ch17.txt")}));
  // A "Names.dat" of fewer than nine lines.
  {
    Channel names_file;
    ASSERT_TRUE(names_file.OpenForWriting((other.Path() / "Names.dat").string()));
    names_file.WriteLine("SHORT");
  }
  EXPECT_EQ(WriteFileNameList(other.Path(), log, names), RunStatus::RunControlFileError);
  EXPECT_NE(log.Contents().find("cannot read the first nine lines of "), std::string::npos);
}

}  // namespace
}  // namespace zanto
