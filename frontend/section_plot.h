#pragma once

#include <filesystem>
#include <string>

// The figures of `zanto section --plot`: drawn by the Python package
// ("python3 -m zanto.sections plot JSON --out DIR"), found as for the figures
// of a run ($ZANTO_PYTHON, python3, /usr/bin/python3).
namespace zanto::frontend {

// Draws the figures of the section results in `json` into `dir`. False,
// with the reason in `error`, when no interpreter has the package or the
// drawing fails.
bool PlotSection(const std::filesystem::path& json, const std::filesystem::path& dir,
                 std::string& error);

}  // namespace zanto::frontend
