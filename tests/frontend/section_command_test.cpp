// zanto section as a user runs it: a shape by flags, a general section in
// JSON, the JSON written, and the errors with their exit statuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/cli_process.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A 0.5 by 0.5 concrete square with a 0.2 by 0.2 hole subtracted, two layers of 3 bars and 2
// single bars: 8 bars in all, as checked below. units_system 2 is kN and m.
constexpr const char* kGeneral = R"({
  "type": "general", "name": "BOX WITH BARS", "units_system": 2,
  "materials": [{"name": "c", "type": "concrete", "fc": 35000},
                {"name": "s", "type": "steel", "fy": 420000}],
  "patches": [{"shape": "rectangle", "material": "c", "width": 0.5, "depth": 0.5},
              {"shape": "rectangle", "material": "c", "width": 0.2, "depth": 0.2, "subtract": true}],
  "layers": [{"material": "s", "count": 3, "bar_area": 5e-4, "from": [0.19, -0.19], "to": [0.19, 0.19]},
             {"material": "s", "count": 3, "bar_area": 5e-4, "from": [-0.19, -0.19], "to": [-0.19, 0.19]}],
  "bars": [{"material": "s", "area": 5e-4, "at": [0, 0.19]}, {"material": "s", "area": 5e-4, "at": [0, -0.19]}],
  "shear_width": 0.3, "shear_depth": 0.44
})";

// The shape, its dimensions and its options come from flags, in both the "--flag value" and the
// "--flag=value" form. "--json -" sends the JSON to standard output, where it is parsed.
TEST(SectionCommand, ShapeByFlagsAsJson) {
  TempDir dir("section_flags");
  const CliResult r =
      RunCli({"section", "steel_pipe", "--diameter", "0.61", "--thickness=0.0127", "--fy", "345000",
              "--deck-levels", "5", "--deck-points", "40", "--at", "2000", "--json", "-"},
             dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // No non-finite number may reach the JSON, in any of the spellings a printer might give it.
  for (const char* word : {": nan", ": -nan", ": inf", ": -inf", "NaN", "Infinity"})
    EXPECT_FALSE(Contains(r.out, word)) << word;
  const Json j = Json::parse(r.out);
  EXPECT_EQ(j["section"]["type"], "steel_pipe");
  EXPECT_EQ(j["section"]["name"], "STEEL PIPE 0.61 x 0.0127");
  EXPECT_EQ(j["section"]["parameters"]["E"], 200.0e6);  // the default, recorded
  EXPECT_EQ(j["code"]["name"], "AISC 360-16");
  EXPECT_EQ(j["steel"]["fy"], 345000.0);
  EXPECT_TRUE(j["axes"]["y"]["same_as_z"].get<bool>());
  EXPECT_NEAR(j["axes"]["z"]["first_yield"]["moment"].get<double>(), 1202.7, 0.1);
  EXPECT_EQ(j["axes"]["z"]["capacities"][0]["P"], 2000.0);
  EXPECT_EQ(j["deck"]["section_type"], 1);
  const Json& sets = j["deck"]["moment_curvature_sets"]["z"];
  // --deck-levels 5 gives five moment-curvature sets about z, each with at most the 40 points
  // asked by --deck-points; the middle set, at index 2, is at zero axial load.
  ASSERT_EQ(sets.size(), 5u);
  for (const Json& c : sets) EXPECT_LE(c["points"].size(), 40u);
  EXPECT_EQ(sets[2]["axial_load"], 0.0);
}

TEST(SectionCommand, GeneralSectionFromAFile) {
  TempDir dir("section_general");
  WriteText(dir / "box.json", kGeneral);
  CliResult r =
      RunCli({"section", (dir / "box.json").string(), "--axial-load", "1000", "--moment", "100"},
             dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* part : {"Section BOX WITH BARS (general)", "design code ACI 318-19",
                           "Interaction diagram", "balanced", "Moment-curvature at P = 1000 kN",
                           "secant EI at M = 100", "ACI 318-19 22.5.5.1(c)"})
    EXPECT_TRUE(Contains(r.out, part)) << part;
  // From standard input, with the echo of the description in the JSON.
  const fs::path out = dir / "box_out.json";
  // Options may come before the file name as well as after it; here --json names a file to write
  // instead of standard output.
  r = RunCli({"section", "--json", out.string(), (dir / "box.json").string()}, dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Json j = Json::parse(ReadText(out));
  // The JSON echoes the input's two patches and lists the 8 bars of the layers and the single
  // bars; the subtracted patch is marked as a hole.
  EXPECT_EQ(j["section"]["input"]["patches"].size(), 2u);
  EXPECT_EQ(j["geometry"]["bars"].size(), 8u);
  EXPECT_TRUE(j["geometry"]["patches"][1]["hole"].get<bool>());
}

TEST(SectionCommand, ErrorsHaveTheirStatusAndMessage) {
  TempDir dir("section_errors");
  // A truncated JSON document, a units_system outside 1 and 2, and a parameter the shape does not
  // have.
  WriteText(dir / "broken.json", "{\"type\": \"steel_pipe\", ");
  WriteText(dir / "open.json", R"({"type": "steel_pipe", "units_system": 3})");
  WriteText(dir / "typo.json", R"({"type": "steel_pipe", "diameter": 0.6, "thickness": 0.01,
                                   "fy": 345000, "fyy": 1})");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // The statuses are 64 for a wrong command line, 66 for a missing section file, 65 for bad data
  // in the file or in a flag, and 74 when the JSON cannot be written.
  const std::vector<Case> cases = {
      {{"section"}, 64, "one section, please"},
      {{"section", "steel_pipe", "--points", "200"},
       64,
       "--points must be a whole number from 4 to 150"},
      {{"section", (dir / "typo.json").string(), "--colour", "red"}, 64, "unknown option --colour"},
      {{"section", (dir / "missing.json").string()}, 66, "no section file"},
      {{"section", (dir / "broken.json").string()}, 65, "broken.json: not valid JSON"},
      {{"section", (dir / "open.json").string()},
       65,
       "units_system must be 1 (lb, in) or 2 (kN, m)"},
      {{"section", (dir / "typo.json").string()}, 65, "no parameter 'fyy'"},
      {{"section", "steel_pipe", "--diameter", "0.6", "--thickness", "thin", "--fy", "345000"},
       65,
       "--thickness must be a number, not 'thin'"},
      {{"section", "rc_circular", "--diameter", "0.6"}, 65, "rc_circular: bars is missing"},
      {{"section", "steel_pipe", "--diameter", "0.6", "--thickness", "0.01", "--fy", "345000",
        "--json", (dir / "no" / "such" / "folder" / "x.json").string()},
       74,
       "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CliResult r = RunCli(c.args, dir.Path());
    EXPECT_EQ(r.exit_code, c.status);
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
  }
}

TEST(SectionCommand, ListsTheParametersOfAShape) {
  TempDir dir("section_parameters");
  const CliResult r = RunCli({"section", "--parameters", "rc_circular"}, dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Each parameter is listed with its unit symbol and whether it is required; some defaults are
  // given as formulas.
  for (const char* part : {"rc_circular:", "bar_diameter (L)", "required", "cover_to",
                           "57000 sqrt(f'c) psi", "transverse_spacing"})
    EXPECT_TRUE(Contains(r.out, part)) << part;
  // Only the shape asked for is listed.
  EXPECT_FALSE(Contains(r.out, "steel_pipe:"));
}

}  // namespace
}  // namespace zanto::test
