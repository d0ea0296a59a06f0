#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "frontend/design_checks.h"

// The design checks as data and as text: the "checks" member of the
// results JSON, the checks.csv of the CSV folder, and the lines the command
// prints after a run's summary.
namespace zanto::frontend {

// The "checks" object of the results JSON, as JSON text.
std::string ChecksJsonText(const DesignChecks& checks);

// DIR/checks.csv: one row per check, long form.
[[nodiscard]] bool WriteChecksCsv(const DesignChecks& checks, const std::filesystem::path& dir,
                                  std::string& error);

// How many checks there are and fail, and the `count` highest
// utilizations, one per pile and check, with where they govern.
// `shown` names the design file as the user named it.
void PrintCheckSummary(std::ostream& out, const DesignChecks& checks, const std::string& shown,
                       std::size_t count);

}  // namespace zanto::frontend
