#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/io/channel.h"

// The files of one run, addressed by their fixed channel numbers. The
// numbers are the files' identities throughout the engine: 16 is the report.
namespace zanto {

namespace ch {
inline constexpr int kInput = 15;
inline constexpr int kReport = 16;
inline constexpr int kPlot = 17;
inline constexpr int kSummary = 18;
inline constexpr int kRuntimeLog = 10;
inline constexpr int kCaseStatus = 19;
inline constexpr int kResultsData = 14;
inline constexpr int kProgress = 21;
inline constexpr int kAxialListing = 20;
inline constexpr int kCapFlexibility = 11;
inline constexpr int kCapStiffness = 12;
inline constexpr int kPileResults = 13;
inline constexpr int kStopRequest = 22;
inline constexpr int kEquivalentStiffness = 23;
inline constexpr int kStiffnessMatrix = 24;
inline constexpr int kWarnings = 25;
inline constexpr int kCapTrace = 26;
inline constexpr int kTzListing = 27;
inline constexpr int kCurveData = 28;
inline constexpr int kStiffnessData = 29;
inline constexpr int kCapSummary = 30;
inline constexpr int kCount = 32;
}  // namespace ch

// Channel numbers in the order of the 21 paths of "Names.dat" (lines 5 to 25).
inline constexpr std::array<int, 21> kNamesFileChannels = {
    15, 16, 18, 17, 10, 19, 14, 21, 20, 11, 12, 13, 22, 23, 24, 25, 26, 27, 28, 29, 30};

struct Channels {
  std::array<Channel, ch::kCount> unit;
  std::array<std::string, ch::kCount> path;  // from "Names.dat", by channel
  std::filesystem::path dir;                 // the run folder ("Names.dat", "gslab.dat")
  std::string version;                       // 12-character version text
  // When the stop-request file was last read by PollRun().
  std::chrono::steady_clock::time_point last_stop_poll{};

  Channel& operator[](int n) { return unit.at(static_cast<std::size_t>(n)); }
};

// True when a write, flush or close of a file of the run has failed.
bool AnyWriteFailed(const Channels& io);

}  // namespace zanto
