// The Python builder's table of the engine's bounds (python/zanto/bounds.py)
// must hold the engine's own values: the builder then refuses what the
// engine's reader refuses, and takes what it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "engine/model/field_reader.h"
#include "engine/model/limits.h"
#include "engine/model/record_reader.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

// "NAME = value" lines of the table, comments and other lines passed over.
std::map<std::string, double> Table() {
  const std::string text =
      test::ReadText(std::filesystem::path(ZANTO_SOURCE_DIR) / "python/zanto/bounds.py");
  std::map<std::string, double> table;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find(" = ");
    if (eq == std::string::npos || line.empty() || line[0] == '#' || line[0] == ' ') continue;
    table[line.substr(0, eq)] = std::stod(line.substr(eq + 3));
  }
  return table;
}

TEST(BoundsTable, ThePythonBuildersBoundsAreTheEngines) {
  const std::map<std::string, double> table = Table();
  const std::map<std::string, double> engine = {
      {"REAL_LARGEST", kLargestReal},
      {"REAL_SMALLEST", kSmallestReal},
      {"INCREMENTS", limits::kIncrements},
      {"LOAD_CASES", limits::kLoadCases},
      {"CONCENTRATED_LOADS", limits::kConcentratedLoads},
      {"DISTRIBUTED_LOADS", limits::kDistributedLoads},
      {"INPUT_LINE", static_cast<double>(kInputLineLimit)},
      {"INPUT_FILE", static_cast<double>(kInputFileLimit)},
  };
  EXPECT_EQ(table.size(), engine.size()) << "a bound without its engine constant";
  for (const auto& [name, value] : engine) {
    SCOPED_TRACE(name);
    ASSERT_EQ(table.count(name), 1u);
    EXPECT_EQ(table.at(name), value);
  }
}

}  // namespace
}  // namespace zanto
