#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Draws the figures of a run folder and writes its calculation report with
// the Python package zanto ("python3 -m zanto plot RUNDIR", "python3 -m
// zanto report RUNDIR"), for the user who does not script.
namespace zanto::frontend {

// The interpreter is $ZANTO_PYTHON when set, otherwise the first of
// "python3" on the PATH and /usr/bin/python3 that can import the package
// with pandas and matplotlib. The package is told this very zanto through
// $ZANTO_BIN. `json` names the run's JSON when one was written, so that the
// package need not export it again (empty: none). False, with the reason
// in `error`, when no interpreter has the package or the plotting fails.
bool PlotRunFolder(const std::filesystem::path& dir, const std::filesystem::path& json,
                   std::string& error);

// What a report is written into: an HTML file, a PDF file (printed by
// headless Chromium), or both; `json` as for the figures.
struct ReportFiles {
  std::filesystem::path json, html, pdf;
};

// Writes the report of the run folder `dir` with the same interpreter (one
// that can also import the package's report writer and Jinja2). The files
// written are listed on stdout unless `quiet`. False, with the reason in
// `error`, when no interpreter has the package or the report cannot be
// written (the package has said why on stderr).
bool ReportRunFolder(const std::filesystem::path& dir, const ReportFiles& files, bool quiet,
                     std::string& error);

// Runs the browser application's server ("python3 -m zanto serve OPTIONS")
// with the same interpreter (one that can import the package's server and
// aiohttp) until it ends, and returns its exit status; -1, with the reason
// in `error`, when no interpreter has them or it could not be started.
int ServeWorkspace(const std::vector<std::string>& options, std::string& error);

}  // namespace zanto::frontend
