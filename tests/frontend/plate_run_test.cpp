// The front end's runs of a flexible cap: a model whose cap only writes the
// plate model files (option 2), where the engine replaces the file
// "Names.dat" names on line 5 by the numeric model, so that the run must read
// a copy of the user's input; and the bundled model whose cap is analysed as
// a plate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sstream>
#include <vector>

#include "engine/capplate/cap_plate_analysis.h"
#include "engine/run/izanto.h"
#include "tests/capplate/plate_fixture.h"
#include "tests/support/cli_process.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto {
namespace {

namespace fs = std::filesystem;

int RunFrontEnd(const fs::path& input, const fs::path& out) {
  const std::string command = std::string("\"") + ZANTO_CLI + "\" run \"" + input.string() +
                              "\" --out \"" + out.string() + "\" > /dev/null 2>&1";
  return std::system(command.c_str());
}

void Write(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

std::string NamesLine(const fs::path& names, int line) {
  std::ifstream in(names);
  std::string s;
  for (int i = 0; i < line; ++i) std::getline(in, s);
  return s;
}

TEST(FrontEndPlateRun, UserInputAndRuntimeLogSurviveTheModelFiles) {
  test::RunDir dir("frontend_plate");
  const fs::path input = dir.Path() / "model.dat";
  const std::string text = test::FlexibleCapInput(2);
  Write(input, text);
  const fs::path out = dir.Path() / "out";
  ASSERT_EQ(RunFrontEnd(input, out), 0);
  EXPECT_EQ(test::ReadText(input), text);
  EXPECT_EQ(NamesLine(out / "work" / "Names.dat", 5), (out / "plate_model.dat").string());
  EXPECT_EQ(test::ReadText(out / "plate_model.dat").substr(0, 19), " TEST OF ZANTO5_FC\n");
  EXPECT_EQ(test::ReadText(out / "plate_model.key").substr(0, 11), " ZANTO5_FC\n");
  const std::string log = test::ReadText(out / "runtime.log");
  EXPECT_EQ(log.find("ZANTO5_FC"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 24), "     ANALYSIS COMPLETED\n");
  // A second run over the same folder starts again from the user's input.
  ASSERT_EQ(RunFrontEnd(input, out), 0);
  EXPECT_EQ(test::ReadText(input), text);
}

TEST(FrontEndPlateRun, OtherModelsReadTheUsersInputWhereItIs) {
  test::RunDir dir("frontend_rigid");
  const fs::path input = dir.Path() / "model.dat";
  Write(input, test::FlexibleCapInput(0));
  ASSERT_EQ(RunFrontEnd(input, dir.Path() / "out"), 0);
  EXPECT_EQ(NamesLine(dir.Path() / "out" / "work" / "Names.dat", 5), input.string());
  EXPECT_FALSE(fs::exists(dir.Path() / "out" / "plate_model.dat"));
}

// An input kept where the run writes its own files is refused, untouched.
TEST(FrontEndPlateRun, RefusesAnInputThatTheRunWouldOverwrite) {
  test::RunDir dir("frontend_clash");
  const fs::path out = dir.Path() / "out";
  fs::create_directories(out);
  for (const char* name : {"plate_model.dat", "plate_model.key", "report.out"}) {
    SCOPED_TRACE(name);
    const std::string text = test::FlexibleCapInput(2);
    Write(out / name, text);
    EXPECT_NE(RunFrontEnd(out / name, out), 0);
    EXPECT_EQ(test::ReadText(out / name), text);
  }
}

// The six values on the line after the last line of `report` that is
// `title`.
std::vector<double> RowAfter(const std::string& report, const std::string& title,
                             std::size_t from) {
  const std::size_t at = report.find(title + "\n", from);
  std::vector<double> v;
  if (at == std::string::npos) return v;
  std::istringstream in(report.substr(at + title.size() + 1));
  double x = 0.0;
  for (int k = 0; k < 6 && in >> x; ++k) v.push_back(x);
  return v;
}

// The bundled flexible cap, as a user runs it: both load cases solved as a
// plate, their report with the plate's displacements, pile reactions and
// stress resultants, the piles' forces balancing the load, the summary
// pointing there, and no scratch file left.
TEST(FrontEndPlateRun, TheBundledFlexibleCapRunsEndToEnd) {
  test::TempDir dir("frontend_flexible");
  const fs::path out = dir / "run";
  test::WriteText(out / "work" / "gslab.dat", "stale\n");
  test::WriteText(out / "work" / kPlateTraceFile, "stale\n");
  const test::CliResult r =
      test::RunCli({"run", test::SourcePath("examples/pile_group_3d_flexible_cap.dat").string(),
                    "--out", out.string()},
                   dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  const std::string note =
      "    Flexible cap: plate displacements, pile reactions and stress "
      "resultants in " +
      (out / "report.out").string() + "\n";
  EXPECT_NE(r.out.find("    Case status 1: ANALYSIS COMPLETED\n" + note), std::string::npos)
      << r.out;
  const std::string report = test::ReadText(out / "report.out");
  std::size_t from = 0;
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    from = report.find(" PLATE MODEL OF THE CAP, LOAD CASE   " + std::to_string(c), from);
    ASSERT_NE(from, std::string::npos);
    for (const char* table :
         {"   STEP =    2   TIME =    1.0000\n", "      DISPLACEMENTS\n", "      REACTIONS\n",
          "      PILE GROUPS: HEAD DISPLACEMENTS AND FORCES ON THE CAP", "          STRESSES\n",
          "          MINIMUM STRESSES\n"}) {
      EXPECT_NE(report.find(table, from), std::string::npos) << table;
    }
    const std::size_t last = report.find("   STEP =    2", from);
    const std::vector<double> piles =
        RowAfter(report, "      SUM OF THE PILE FORCES, MOVED TO THE CAP ORIGIN", last);
    const std::vector<double> load = RowAfter(report, "      APPLIED LOAD AT THE CAP ORIGIN", last);
    ASSERT_EQ(piles.size(), 6u);
    ASSERT_EQ(load.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(piles[k] + load[k], 0.0, 1e-3 * 4200.0) << k;
  }
  EXPECT_EQ(test::ReadText(out / "work" / "gslab.dat").find("stale"), std::string::npos);
  EXPECT_NE(test::ReadText(out / "work" / kPlateTraceFile).find("DSDIS"), std::string::npos);
  EXPECT_FALSE(fs::exists(out / "work" / kPlateScratchFile));
  EXPECT_NE(test::ReadText(out / "summary.out").find("\nEND_STEP_DATA\n"), std::string::npos);
}

// The bundled flexible cap changed as the audit changed it. A 2.5 m thick
// cap: the eight point forces of the twist at the thickness from the origin
// would leave the 4.2 m wide plate (a quarter of the 150 kN-m lost, yet
// "completed"); they now stay on it and the piles balance the whole load. A
// plate moved away from the piles and the load: no analysis may complete.
TEST(FrontEndPlateRun, NoLoadOrPileIsLostOffThePlate) {
  const std::string example =
      test::ReadText(test::SourcePath("examples/pile_group_3d_flexible_cap.dat"));
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = example;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  test::TempDir dir("frontend_off_plate");

  Write(dir / "thick.dat", changed("\n6.6 4.2 0.8 ", "\n6.6 4.2 2.5 "));
  const test::CliResult thick =
      test::RunCli({"run", (dir / "thick.dat").string(), "--out", (dir / "thick").string()},
                   dir.Path());
  EXPECT_EQ(thick.exit_code, 0) << thick.err;
  EXPECT_EQ(thick.err.find("NOT ON THE PLATE"), std::string::npos) << thick.err;
  const std::string report = test::ReadText(dir / "thick" / "report.out");
  const std::size_t last = report.rfind("   STEP =    2");
  const std::vector<double> piles =
      RowAfter(report, "      SUM OF THE PILE FORCES, MOVED TO THE CAP ORIGIN", last);
  const std::vector<double> load = RowAfter(report, "      APPLIED LOAD AT THE CAP ORIGIN", last);
  ASSERT_EQ(piles.size(), 6u);
  ASSERT_EQ(load.size(), 6u);
  EXPECT_NEAR(load[3], 150.0, 1e-9);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(piles[k] + load[k], 0.0, 1e-3 * 540.0) << k;

  Write(dir / "off.dat", changed("\n0.0 0.0 6 4 2.5E+07", "\n100.0 0.0 6 4 2.5E+07"));
  const test::CliResult off =
      test::RunCli({"run", (dir / "off.dat").string(), "--out", (dir / "off").string()},
                   dir.Path());
  EXPECT_EQ(off.exit_code, 50) << off.err;
  for (const char* analysis : {"load case 1 (VERTICAL DEAD LOAD)",
                               "load case 2 (LATERAL LOAD WITH OVERTURNING MOMENT AND TWIST)"}) {
    EXPECT_NE(off.err.find(std::string(analysis) +
                           ": case status 8: LOAD OR PILE OFF THE CAP PLATE"),
              std::string::npos)
        << off.err;
  }
  EXPECT_NE(off.err.find("WARNING: PILE GROUP 1 AT X = -0.12000E+01"), std::string::npos) << off.err;
  EXPECT_EQ(off.out.find("ANALYSIS COMPLETED\n    Flexible"), std::string::npos) << off.out;
}

// The plate trace is no file of "Names.dat": a write error on it still
// names its file.
TEST(EnginePlateRun, ATraceThatCannotBeWrittenIsNamed) {
  test::RunDir dir("plate_trace_full");
  dir.WriteInput(test::FlexibleCapInput(1));
  fs::create_symlink("/dev/full", dir.Path() / kPlateTraceFile);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunInDirectory(dir.Path()), RunStatus::WriteError);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write the file of channel 9: " +
                     (dir.Path() / kPlateTraceFile).string() + " (No space left on device)"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace zanto
