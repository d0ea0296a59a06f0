// zanto check: the deck as the engine's reader takes it, and the warnings
// about what is legal but most likely a mistake, each at its line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/deck.h"
#include "frontend/deck_checks.h"
#include "frontend/deck_fields.h"
#include "frontend/deck_listing.h"
#include "tests/support/cli_process.h"
#include "tests/support/model_inputs.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto::test {
namespace {

namespace fs = std::filesystem;
using frontend::CheckDeck;
using frontend::Deck;
using frontend::DeckWarning;
using frontend::ReadDeck;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Splits text at line ends with getline; a final line end gives no empty last entry.
std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The worked example of the user's guide, one element per line (line n at
// index n - 1): a clean deck that the edits below spoil one at a time.
std::vector<std::string> Example2x2() {
  return FileLines(ReadText(SourcePath("examples/pile_group_2x2_sand.dat")));
}

// Replaces `from` by `to` in line `line` (1-based); the text must be there.
void Edit(std::vector<std::string>& lines, int line, const std::string& from,
          const std::string& to) {
  // .at throws for a line number outside the deck. The ASSERT below ends only Edit, not the
  // calling test, which then goes on with the line unedited.
  std::string& l = lines.at(static_cast<std::size_t>(line - 1));
  const std::size_t at = l.find(from);
  ASSERT_NE(at, std::string::npos) << "line " << line << ": " << l;
  l.replace(at, from.size(), to);
}

// Each call overwrites the same model.dat in dir, so all the rows of a test can share one folder.
Deck DeckOf(const TempDir& dir, const std::vector<std::string>& lines) {
  const fs::path path = dir / "model.dat";
  WriteText(path, Lines(lines));
  return ReadDeck(path);
}

TEST(ZantoCheck, BundledExamplesHaveNoWarnings) {
  TempDir dir("check_examples");
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(SourcePath("examples"))) {
    // Only .dat files count as examples; the count checked below keeps an empty folder from
    // passing.
    if (entry.path().extension() != ".dat") continue;
    ++examples;
    SCOPED_TRACE(entry.path().filename().string());
    const CliResult r = RunCli({"check", entry.path().string()}, dir.Path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    // Each listing must have a SOIL LAYERS heading, so the reader got at least that far in every
    // example.
    EXPECT_TRUE(Contains(r.out, "\nSOIL LAYERS  (line ")) << r.out;
  }
  EXPECT_GE(examples, 4);
}

// Each row spoils the clean example in one place and names the line of the
// warning it must give and a part of its text.
struct Mistake {
  // line is where the warning must stand, which need not be the edited line.
  const char* name;
  std::function<void(std::vector<std::string>&)> edit;
  int line;
  const char* says;
};

TEST(CheckDeck, WarnsAtTheLineOfEachLikelyMistake) {
  const Mistake rows[] = {
      {"thousands separator", [](auto& l) { Edit(l, 17, "2000.0 150.0", "2,000.0 150.0"); }, 17,
       "\"2,000.0\" is read as two values, because a comma separates values: \"vertical force "
       "Fx\" is 2 and the digits after the comma go to the next value; write 2000.0"},
      {"thousands separator in the skipped rest of a record",
       [](auto& l) { Edit(l, 6, "2.6 2.6 1.0", "2.6 2.6 1,000"); }, 6,
       "\"cap thickness along X\" is 1"},
      {"decimal comma", [](auto& l) { Edit(l, 6, "2.6 2.6 1.0", "2.6 2.6 0,500"); }, 6,
       "write 0.500"},
      {"soil model code outside 1 to 11", [](auto& l) { Edit(l, 51, "1 8 ", "1 99 "); }, 51,
       "\"soil model code\" is 99, outside its documented values 1 to 11: it is taken as 1, soft "
       "clay"},
      {"section type outside 0 to 4", [](auto& l) { Edit(l, 45, "1 0 1 ", "1 0 7 "); }, 45,
       "\"section type\" is 7, outside its documented values 0 to 4: it acts as 4, an H section"},
      {"a present flag of 2", [](auto& l) { Edit(l, 4, "2 3 0 0 0 ", "2 3 0 0 2 "); }, 4,
       "\"user p-y curves present\" is 2, outside its documented values 0 or 1"},
      {"A = I = 0 for a pipe",
       [](auto& l) { Edit(l, 48, "0.023831 1.0633E-03 1.0633E-03", "0.0 0.0 0.0"); }, 48,
       "cross section 1: Iz (top value 11) is 0, so the engine takes a solid circular section of "
       "diameter 0.61: Iz = 0.0491 D^4 = 0.006798 m4"},
      {"GJ = 0", [](auto& l) { Edit(l, 48, "1.6374E+05", "0.0"); }, 48,
       "GJ (top value 14) is 0: a generated torque-rotation curve takes the pile as torsionally "
       "rigid"},
      {"piles longer than the soil profile", [](auto& l) { Edit(l, 52, "0.0 20.0", "0.0 12.0"); },
       28,
       "pile group 1 reaches X = 15 (head X 0 + length 15 of pile property 1, line 41), below the "
       "bottom of the deepest soil layer, X = 12 (line 52): the run stops before any analysis with "
       "status 23 (the soil's strength is read below the deepest layer"},
      {"a load case whose load has no force",
       [](auto& l) {
         Edit(l, 17, "2000.0 150.0 -300.0 0.0 0.0 0.0 0.0 0.0 0.0",
              "0.0 0.0 0.0 0.0 0.0 0.0 -2.0 0.0 0.0");
       },
       11, "load case 1 has no load"},
      {"an increment factor of a million steps",
       [](auto& l) { Edit(l, 10, "0.25 0.01", "1.0E-06 1.0E-06"); }, 10,
       "\"load increment factor\" is 1e-06: 1e+06 load steps per analysis, more than 1e+05"},
      {"a minimum factor that allows a billion steps",
       [](auto& l) { Edit(l, 10, "0.25 0.01", "0.25 1.0E-09"); }, 10,
       "\"minimum increment factor\" is 1e-09: up to 1e+09 load steps per analysis when its "
       "steps are halved"},
      {"a load case with scale factor 0", [](auto& l) { Edit(l, 13, "2 5 1.0 0", "2 5 0.0 0"); },
       11, "or a scale factor of 0"},
  };
  TempDir dir("check_mistakes");
  // The unedited example gives no warning, so any warning found below comes from the row's edit.
  ASSERT_TRUE(CheckDeck(DeckOf(dir, Example2x2())).empty());
  for (const Mistake& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> lines = Example2x2();
    row.edit(lines);
    const Deck deck = DeckOf(dir, lines);
    // Each edit must still leave a deck the reader accepts; these rows test warnings, not reader
    // errors.
    ASSERT_TRUE(deck.Read()) << deck.message;
    const std::vector<DeckWarning> warnings = CheckDeck(deck);
    bool found = false;
    for (const DeckWarning& w : warnings)
      found = found || (w.line == row.line && Contains(w.text, row.says));
    EXPECT_TRUE(found) << ::testing::PrintToString(warnings.size())
                       << " warning(s), first: " << (warnings.empty() ? "" : warnings.front().text);
  }
}

// What is not a thousands separator: a comma in a comment, a comma followed
// by a blank, four digits after the comma.
TEST(CheckDeck, CommasThatAreNoThousandsSeparatorGiveNoWarning) {
  TempDir dir("check_commas");
  const std::vector<std::pair<const char*, const char*>> edits = {
      {"2.6 2.6 1.0", "2.6 2.6 1.0   a cap of 1,000 mm"},
      {"2.6 2.6 1.0", "2.6,2.6, 1.0"},
      {"2.6 2.6 1.0", "2.6 2.6 1.0,5000"},
  };
  for (const auto& [from, to] : edits) {
    SCOPED_TRACE(to);
    std::vector<std::string> lines = Example2x2();
    Edit(lines, 6, from, to);
    const Deck deck = DeckOf(dir, lines);
    ASSERT_TRUE(deck.Read()) << deck.message;
    EXPECT_TRUE(CheckDeck(deck).empty());
  }
}

// A head connection outside 1 to 3: a warning while the reader accepts it,
// or the reader's error at the same line once it refuses it.
TEST(CheckDeck, HeadConnectionOutsideItsCodesIsAWarningOrAnError) {
  TempDir dir("check_connection");
  std::vector<std::string> lines = Example2x2();
  Edit(lines, 26, "2 2 1 0 ", "7 2 1 0 ");
  const Deck deck = DeckOf(dir, lines);
  if (!deck.Read()) {
    EXPECT_TRUE(Contains(deck.message, "input error, line 26 ")) << deck.message;
    return;
  }
  bool found = false;
  for (const DeckWarning& w : CheckDeck(deck))
    found = found || (w.line == 26 && Contains(w.text, "\"connection about y\" is 7"));
  EXPECT_TRUE(found);
}

// The two-dimensional model takes passive resistance only with option 1.
TEST(CheckDeck, WarnsOfATwoDimensionalCapEmbeddedWithOptionTwo) {
  TempDir dir("check_planar_cap");
  // The two-dimensional example, not the 2x2 one, because the warning concerns the two-dimensional
  // model.
  std::vector<std::string> lines = FileLines(ReadText(SourcePath("examples/pile_group_2d.dat")));
  Edit(lines, 4, "2 2 0 0 ", "2 2 2 0 ");
  lines.insert(lines.begin() + 6, "0 0 0 0.0 0.0 0.0");  // the passive resistance record
  const Deck deck = DeckOf(dir, lines);
  ASSERT_TRUE(deck.Read()) << deck.message;
  const std::vector<DeckWarning> warnings = CheckDeck(deck);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 4);
  EXPECT_TRUE(Contains(warnings[0].text, "only with option 1")) << warnings[0].text;
}

// Whole lines of the listing: a section heading, a record heading and
// fields with their units and code meanings.
TEST(PrintDeck, ListsEveryValueWithItsLineNameUnitAndMeaning) {
  TempDir dir("check_listing");
  const Deck deck = DeckOf(dir, Example2x2());
  ASSERT_TRUE(deck.Read());
  std::ostringstream out;
  frontend::PrintDeck(out, deck);
  const std::vector<std::string> listed = FileLines(out.str());
  // Each expected line is looked for anywhere in the listing, so their order here is not checked;
  // names are padded to a fixed width, and values to a column before the unit or meaning.
  const char* expected[] = {
      "PILE CAP  (line    5: \"* PILE CAP\")",
      "  cap dimensions",
      "    line    6  cap length along Y                           = 2.6           m",
      "    line    4  units system                                 = 2             kilonewtons "
      "and metres",
      "    line   17  moment Mz                                    = -300.0        kN-m",
      "    line   11  case name                                    = \"V = 2000 KN, H = 150 KN "
      "ALONG +Y, M = 300 KN-M ABOUT Z\"",
      "    line   48  top value 11 [Iz (I in 2D)]                  = 1.0633E-03    m4",
      "    line   51  soil model code                              = 8             sand, API "
      "criteria",
      "    line   54  value 3 [friction angle]                     = 34.0          deg",
      "    line   54  value 7 [RQD]                                = 0.0           %",
  };
  for (const char* line : expected) {
    SCOPED_TRACE(line);
    EXPECT_NE(std::find(listed.begin(), listed.end(), line), listed.end());
  }
}

TEST(UnitText, NamesTheUnitsOfEachUnitsSystem) {
  using frontend::Unit;
  using frontend::UnitText;
  EXPECT_EQ(UnitText(Unit::kStress, 1), "lb/in2");
  EXPECT_EQ(UnitText(Unit::kUnitWeight, 2), "kN/m3");
  EXPECT_EQ(UnitText(Unit::kRotationalSpring, 3), "F-L/rad");
  EXPECT_EQ(UnitText(Unit::kDegrees, 2), "deg");
  EXPECT_EQ(UnitText(Unit::kNone, 2), "");
}

TEST(ZantoCheck, ExitStatusAndMessagesNameTheModelAndTheLine) {
  TempDir dir("check_cli");
  const fs::path model = dir / "model.dat";
  const std::string name = model.string();

  // Exit statuses: 0 for a clean deck, 1 when there are only warnings, 2 when the reader stops or
  // the file is missing, and 64 for a wrong command line.
  WriteText(model, Lines(Example2x2()));
  CliResult r = RunCli({"check", "--quiet", name}, dir.Path());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");

  std::vector<std::string> lines = Example2x2();
  Edit(lines, 51, "1 8 ", "1 99 ");
  WriteText(model, Lines(lines));
  r = RunCli({"check", name}, dir.Path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Contains(r.out,
                       "soil model code                              = 99            "
                       "(not a documented value)"))
      << r.out;
  // The warning goes to stderr as file:line: warning: text, while the listing on stdout marks the
  // value as not documented.
  EXPECT_EQ(r.err, name +
                       ":51: warning: \"soil model code\" is 99, outside its documented values 1 "
                       "to 11: it is taken as 1, soft clay\n");

  // A thousands separator that shifts an integer onto a real: the warning
  // explains the reader's error, and the listing stops there.
  lines = Example2x2();
  Edit(lines, 41, "60 15.0 1", "60 15,000.0 1");
  WriteText(model, Lines(lines));
  r = RunCli({"check", name}, dir.Path());
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(Contains(r.err, name + ":41: warning: \"15,000.0\" is read as two values")) << r.err;
  EXPECT_TRUE(Contains(r.err, name + ": error: input error, line 41 (PILE PROPERTIES, property 1, "
                                     "record 2): expected an integer for \"pile type\", found "
                                     "\"000.0\""))
      << r.err;
  // The listing keeps the values read before the error, here the length of 15, and stops there,
  // before CROSS SECTIONS.
  EXPECT_TRUE(Contains(r.out, "length                                       = 15")) << r.out;
  EXPECT_FALSE(Contains(r.out, "CROSS SECTIONS")) << r.out;

  r = RunCli({"check", (dir / "nowhere.dat").string()}, dir.Path());
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(Contains(r.err, "input data file not found")) << r.err;

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check"}, std::vector<std::string>{"check", "--bogus", name}}) {
    r = RunCli(args, dir.Path());
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_EQ(r.out, "");
  }
  r = RunCli({"check", "--help"}, dir.Path());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(Contains(r.out, "Exit status:"));
}

// --json: what a form needs of every value (its line, column, unit, codes)
// and the diagnostics with their lines, also when the reader stops.
TEST(ZantoCheck, JsonGivesValuesWithTheirPlacesAndDiagnosticsWithTheirLines) {
  TempDir dir("check_json");
  const fs::path model = dir / "model.dat";
  std::vector<std::string> lines = Example2x2();
  Edit(lines, 51, "1 8 ", "1 99 ");
  WriteText(model, Lines(lines));
  CliResult r = RunCli({"check", "--json", model.string()}, dir.Path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "");
  // With --json the warning goes into the document, and stderr stays empty; the exit status is
  // still 1.
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["read"].get<bool>());
  EXPECT_EQ(j["units_system"], 2);
  EXPECT_TRUE(j["error"].is_null());
  // Finds the first field of that name; a missing one adds a non-fatal failure and yields an empty
  // object.
  const auto field = [&](const std::string& name) {
    for (const auto& f : j["fields"])
      if (f["field"] == name) return f;
    ADD_FAILURE() << "no field " << name;
    return nlohmann::json::object();
  };
  // The pile length where it stands on line 41, in metres.
  const nlohmann::json length = field("length");
  EXPECT_EQ(length["section"], "PILE PROPERTIES");
  EXPECT_EQ(length["line"], 41);
  EXPECT_EQ(length["column"], 4);
  EXPECT_EQ(length["text"], "15.0");
  EXPECT_EQ(length["unit"], "m");
  // Codes are listed only for coded fields, and the length has none.
  EXPECT_FALSE(length.contains("codes"));
  const nlohmann::json soil = field("soil model code");
  EXPECT_EQ(soil["text"], "99");
  // An undocumented code has an empty meaning. The 11 documented codes are listed, with index 7
  // holding code 8.
  EXPECT_EQ(soil["meaning"], "");
  EXPECT_EQ(soil["codes"].size(), 11u);
  EXPECT_EQ(soil["codes"][7], (nlohmann::json{{"code", 8}, {"meaning", "sand, API criteria"}}));
  ASSERT_EQ(j["warnings"].size(), 1u);
  EXPECT_EQ(j["warnings"][0]["line"], 51);
  EXPECT_TRUE(Contains(j["warnings"][0]["text"].get<std::string>(), "\"soil model code\" is 99"));

  // A thousands separator that stops the reader: the warning and the
  // error, both at line 41.
  lines = Example2x2();
  Edit(lines, 41, "60 15.0 1", "60 15,000.0 1");
  WriteText(model, Lines(lines));
  r = RunCli({"check", "--json", model.string()}, dir.Path());
  EXPECT_EQ(r.exit_code, 2);
  const nlohmann::json refused = nlohmann::json::parse(r.out);
  // When the reader stops, read is false and error carries its line and text; the warnings are
  // still reported.
  EXPECT_FALSE(refused["read"].get<bool>());
  EXPECT_EQ(refused["error"]["line"], 41);
  EXPECT_TRUE(Contains(refused["error"]["text"].get<std::string>(),
                       "expected an integer for \"pile type\""));
  ASSERT_FALSE(refused["warnings"].empty());
  EXPECT_EQ(refused["warnings"][0]["line"], 41);
  EXPECT_TRUE(Contains(refused["warnings"][0]["text"].get<std::string>(), "is read as two values"));
}

}  // namespace
}  // namespace zanto::test

namespace zanto::frontend {
namespace {

// What zanto check announces for piles longer than the soil profile is the
// status the run then ends with, in two and three dimensions.
TEST(ZantoCheck, ThePileLengthWarningNamesTheRunsStatus) {
  test::TempDir dir("check_length_status");
  // Each row shortens the soil profile of an example by replacing text that begins a line, so that
  // its piles reach below the profile.
  const struct {
    const char* example;
    const char* from;
    const char* to;
  } rows[] = {
      {"examples/pile_group_2x2_sand.dat", "\n0.0 20.0 ", "\n0.0 10.0 "},
      {"examples/pile_group_2d.dat", "\n5.0 25.0 ", "\n5.0 10.0 "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.example);
    std::string text = test::ReadText(test::SourcePath(row.example));
    const std::size_t at = text.find(row.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(row.from).size(), row.to);
    test::WriteText(dir / "short.dat", text);
    const test::CliResult check = test::RunCli({"check", (dir / "short.dat").string()}, dir.Path());
    const std::string said = "the run stops before any analysis with status ";
    // The announcement is looked for in stdout first, then in stderr, and the status is read from
    // the stream where it was found.
    const std::size_t where = check.out.find(said) != std::string::npos ? check.out.find(said)
                                                                         : check.err.find(said);
    const std::string& text_of = check.out.find(said) != std::string::npos ? check.out : check.err;
    ASSERT_NE(where, std::string::npos) << check.out << check.err;
    // stoi reads the leading digits and stops at the first non-digit, so "23 (the soil's..." gives
    // 23.
    const int announced = std::stoi(text_of.substr(where + said.size()));
    const test::CliResult run = test::RunCli(
        {"run", (dir / "short.dat").string(), "--out", (dir / "run").string(), "-q"}, dir.Path());
    EXPECT_EQ(run.exit_code, announced) << run.err;
  }
}

}  // namespace
}  // namespace zanto::frontend
