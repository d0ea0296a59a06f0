#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/channels.h"
#include "engine/model/input_echo.h"
#include "engine/model/model_store.h"

// Small models built record by record for the tests of the input echo, and
// stand-ins for the operations the echo calls. Each model is written so that
// it can be mirrored as an input data file line by line.
namespace zanto::testing {

// The text blank-padded (or cut) to 80 characters, as names are stored.
std::string Pad80(const std::string& text);

// A three-dimensional model that reaches every table of the echo: an
// embedded cap with given passive-resistance parameters, two load cases (one
// with concentrated, distributed and default stiffness levels; one special,
// cyclic and not analysed with detailed stiffness data), a combination,
// envelopes, a distributed load set, three pile groups, two pile properties
// (one tapered section with default moments of inertia), five cross sections
// of every type, one soil layer of each of the eleven soil models, printed
// p-y requests, user p-y, load-settlement and torque-rotation curves,
// moment-curvature and reduction-factor sets, soil movement and group
// reduction factors given per group (option 2).
std::unique_ptr<ModelStore> EchoModel3D();

// A two-dimensional model in metric units: a cap that is not embedded, one
// load case, two pile rows, one property with moment-curvature sets, two
// soil layers, soil movement and computed group reduction factors
// (option 1). No user curves: every load-settlement curve is generated.
std::unique_ptr<ModelStore> EchoModel2D();

// The lines, each ended by a line end.
std::string Lines(const std::vector<std::string>& lines);

// A part of the echo on the report: from the two empty lines above the
// title line that begins with `title` down to the two empty lines above the
// next title (a line beginning "     * TABLE " or the printed p-y curve
// requests), or to the end. An empty `title` gives the heading before the
// first table. Empty when the title is missing.
std::string ReportPart(const std::string& report, const std::string& title);
// The title lines of the report's parts, in order.
std::vector<std::string> PartTitles(const std::string& report);

// Channels with the report, plot file and runtime log in memory.
std::unique_ptr<Channels> MemoryChannels();

// Calls the echo made to its collaborators, in order.
struct CurveCall {
  int property, direction, group;
  bool operator==(const CurveCall&) const = default;
};
struct ReductionCall {
  int direction;
  double sign;
  bool operator==(const ReductionCall&) const = default;
};
struct EchoRecord {
  std::vector<CurveCall> load_settlement;
  std::vector<CurveCall> torque_rotation;
  std::vector<ReductionCall> reduction;
  int analysis_calls = 0;
  int analysis_flag = -1;            // flag passed to the driver
  int header_flag_in_analysis = -1;  // the header's flag while the driver runs
};

// Stand-ins that record their calls in `record`:
// - curve generators fill the half of the 19 points of their direction with
//   (0.01 i p, 100 i p) pulled and (0.01 i p, 150 i p) pushed for property p
//   (torque-rotation: 0.001 i p and 1000 i p, 2000 i p) and leave point 10
//   at (9, 9) with a count of 7, which the echo must replace;
// - unit resistance: estimated side and tip values for soft clay (code 1)
//   at both ends, an estimated tip for stiff clay with free water (code 2)
//   above X = 30 only; driven side 0.1 + X/100, drilled side 0.2 + X/100,
//   driven tip 9 + X, drilled tip 4.5 + X;
// - group reduction factors: p-factor 1 - 0.1 j (Y) or 1 - 0.05 j (Z) and
//   y-factor 1.0 for group j;
// - analysis: returns `analysis_status`.
EchoCalls RecordingCalls(EchoRecord& record, RunStatus analysis_status = RunStatus::Ok);

// The echo of a model with the recording stand-ins, run at construction.
struct EchoRun {
  explicit EchoRun(std::unique_ptr<ModelStore> model, RunStatus analysis_status = RunStatus::Ok);
  const std::string& Report() const { return (*io)[ch::kReport].Contents(); }
  const std::string& Plot() const { return (*io)[ch::kPlot].Contents(); }
  const std::string& Log() const { return (*io)[ch::kRuntimeLog].Contents(); }
  std::string Part(const std::string& title) const { return ReportPart(Report(), title); }

  std::unique_ptr<ModelStore> store;
  std::unique_ptr<Channels> io;
  EchoRecord record;
  RunStatus status = RunStatus::Ok;
};

// The three-dimensional model's echo, shared by the tests of its tables.
class EchoInput3D : public ::testing::Test {
 protected:
  EchoRun run{EchoModel3D()};
};

}  // namespace zanto::testing
