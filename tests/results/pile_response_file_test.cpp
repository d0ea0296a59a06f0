/*
 * Checks the equivalent head stiffness rule and the exact text WritePileResponse writes for one
 * pile group. Both the spatial and the planar block come from SpatialBlock. The expected output is
 * a group line, local and global top displacements and reactions, the top equivalent stiffnesses,
 * the node spacing, and one spring row per node. The read-back test confirms that fixed
 * 17-character fields recover each printed number.
 */
#include "engine/results/pile_response_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

// The threshold applies to the magnitude. A displacement of -2.0e-14 still divides, since -50 /
// -2.0e-14 = 2.5e15. A displacement of exactly 1.0e-14 falls back to the third value.
TEST(EquivalentHeadStiffness, DividesOnlyAMeasurableDisplacement) {
  struct Row {
    std::string name;
    // The fields are force, displacement and the fallback stiffness, in the order the row names
    // use them.
    HeadStiffnessInput in;
    double want;
  };
  const std::vector<Row> rows = {
      {"force over displacement", {100.0, 0.001, 5.0e4}, 1.0e5},
      {"negative displacement", {-50.0, -2.0e-14, 5.0e4}, 2.5e15},
      {"displacement at the threshold: first slope", {100.0, 1.0e-14, 5.0e4}, 5.0e4},
      {"no displacement: first slope", {0.0, 0.0, 300.0}, 300.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(EquivalentHeadStiffness(r.in), r.want);
  }
}

const std::vector<double> kSpringY = {0.0, 40.0, 80.0};
const std::vector<double> kSpringZ = {0.0, 45.0, 90.0};

PileResponseBlock SpatialBlock() {
  PileResponseBlock b;
  b.group = 3;
  b.local_displacement = {0.001, 0.02, -0.03, 0.0, 0.004, -0.005};
  b.local_reaction = {-100.0, 20.0, 30.0, 0.0, 50.0, -60.0};
  b.global_displacement = {0.5, 0.25, 0.125, 0.0, 0.0, 0.0};
  b.global_reaction = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  // This value prints as the first of the top equivalent stiffnesses, ahead of the axial and
  // torsion results.
  b.axial_force = -100.0;
  // 100 / 0.001 gives the printed 0.10000000E+06.
  b.axial = {100.0, 0.001, 5.0e4};
  // The displacement 1.0e-15 is below the threshold, so the printed stiffness is the fallback 300.
  b.torsion = {2.0, 1.0e-15, 300.0};
  b.h = 2.5;
  // Node rows print x = (k - 1) * h, so node 3 sits at 2 * 2.5 = 5.0.
  b.nnodes = 3;
  b.spring_y = kSpringY;
  b.spring_z = kSpringZ;
  return b;
}

TEST(WritePileResponse, ThreeDimensionalBlock) {
  Channel c;
  c.OpenInMemory();
  WritePileResponse(c, SpatialBlock());
  const std::string want =
      "* PILE GROUP *     3\n"
      "* PILE TOP DISP. AND REACT. LOCAL\n"
      "   0.10000000E-02   0.20000000E-01  -0.30000000E-01   0.00000000E+00   0.40000000E-02"
      "  -0.50000000E-02\n"
      "  -0.10000000E+03   0.20000000E+02   0.30000000E+02   0.00000000E+00   0.50000000E+02"
      "  -0.60000000E+02\n"
      "* PILE TOP DISP. AND REACT. GLOBAL\n"
      "   0.50000000E+00   0.25000000E+00   0.12500000E+00   0.00000000E+00   0.00000000E+00"
      "   0.00000000E+00\n"
      "   0.10000000E+01   0.20000000E+01   0.30000000E+01   0.40000000E+01   0.50000000E+01"
      "   0.60000000E+01\n"
      "* PILE TOP EQUIVALENT STIFFNESSES\n"
      "  -0.10000000E+03   0.10000000E+06   0.30000000E+03\n"
      "* EQUIVALENT STIFFNESSES ALONG PILE\n"
      "   0.25000000E+01\n"
      "     1   0.00000000E+00   0.00000000E+00   0.00000000E+00\n"
      "     2   0.25000000E+01   0.40000000E+02   0.45000000E+02\n"
      "     3   0.50000000E+01   0.80000000E+02   0.90000000E+02\n";
  EXPECT_EQ(c.Contents(), want);
}

TEST(WritePileResponse, PlanarBlock) {
  PileResponseBlock b = SpatialBlock();
  // A planar block keeps the first three components of each top vector. It also drops the torsion
  // stiffness and the z spring column.
  b.planar = true;
  b.group = 12;
  // Only two node rows print, although the spring vectors still hold three entries.
  b.nnodes = 2;
  Channel c;
  c.OpenInMemory();
  WritePileResponse(c, b);
  const std::string want =
      "* PILE GROUP *    12\n"
      "* PILE TOP DISP. AND REACT. LOCAL\n"
      "   0.10000000E-02   0.20000000E-01  -0.30000000E-01\n"
      "  -0.10000000E+03   0.20000000E+02   0.30000000E+02\n"
      "* PILE TOP DISP. AND REACT. GLOBAL\n"
      "   0.50000000E+00   0.25000000E+00   0.12500000E+00\n"
      "   0.10000000E+01   0.20000000E+01   0.30000000E+01\n"
      "* PILE TOP EQUIVALENT STIFFNESSES\n"
      "  -0.10000000E+03   0.10000000E+06\n"
      "* EQUIVALENT STIFFNESSES ALONG PILE\n"
      "   0.25000000E+01\n"
      "     1   0.00000000E+00   0.00000000E+00\n"
      "     2   0.25000000E+01   0.40000000E+02\n";
  EXPECT_EQ(c.Contents(), want);
}

TEST(WritePileResponse, ReadsBackWithFixedFields) {
  // The stiffness estimation reads text lines whole, numbers as 17-character
  // fields, the node spacing from the first 17 characters of its line and
  // the node springs after 23 characters.
  Channel c;
  c.OpenInMemory();
  WritePileResponse(c, SpatialBlock());
  std::istringstream in(c.Contents());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The lines are the group line, four headings, four vector lines, the stiffness line, the
  // spacing line and three node rows.
  ASSERT_EQ(lines.size(), 14u);
  auto field = [](const std::string& line, std::size_t at) {
    return std::strtod(line.substr(at, 17).c_str(), nullptr);
  };
  // lines[8] holds the stiffnesses as consecutive 17-character fields starting at column 0.
  EXPECT_EQ(field(lines[8], 0), -100.0);
  EXPECT_EQ(field(lines[8], 17), 1.0e5);
  EXPECT_EQ(field(lines[8], 34), 300.0);
  EXPECT_EQ(field(lines[10], 0), 2.5);
  for (int k = 1; k <= 3; ++k) {
    const std::string& line = lines[static_cast<std::size_t>(10 + k)];
    // The springs start at 23, which is the 6-character node index plus the 17-character x field.
    EXPECT_EQ(field(line, 23), kSpringY[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(field(line, 40), kSpringZ[static_cast<std::size_t>(k - 1)]);
  }
}

}  // namespace
}  // namespace zanto
