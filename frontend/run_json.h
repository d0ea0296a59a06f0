#pragma once

#include <filesystem>
#include <string>

#include "frontend/design_checks.h"
#include "frontend/run_record.h"

// The record of a run as JSON: the layout docs/results-schema.json
// describes, versioned by its "schema_version".
namespace zanto::frontend {

inline constexpr int kResultsSchemaVersion = 1;

// The whole record as one JSON text, ended by a line end; with `checks`, the
// design checks as its "checks" member.
std::string RunJsonText(const RunRecord& record, const DesignChecks* checks = nullptr);

// Writes the JSON to `file` ("-": standard output). A write that fails is
// an error with the path in `error`.
bool WriteRunJson(const RunRecord& record, const std::filesystem::path& file, std::string& error,
                  const DesignChecks* checks = nullptr);

}  // namespace zanto::frontend
