#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/run_status.h"

// One complete run of the engine on an input data file held in memory, in a
// scratch folder of its own, with a stop request written once a time limit
// has passed: every phase of a run polls the stop request, so every run
// ends soon after the limit whatever its model. Shared by the whole-engine
// fuzzer and the test that replays its corpus.
namespace zanto::fuzz {

class EngineRun {
 public:
  // Creates `dir` with a "Names.dat" naming the 21 files of a run inside it.
  explicit EngineRun(std::filesystem::path dir);
  ~EngineRun();
  EngineRun(const EngineRun&) = delete;
  EngineRun& operator=(const EngineRun&) = delete;

  struct Outcome {
    RunStatus status = RunStatus::Ok;
    std::chrono::milliseconds elapsed{0};
    bool stop_requested = false;  // the time limit passed and the stop request was written
  };
  Outcome Run(std::string_view input, std::chrono::milliseconds limit);

  // The text files a run writes (every channel but the input and the curve
  // data file, which may be binary).
  std::string ReadOutput(int channel) const;

 private:
  std::filesystem::path File(int channel) const;
  std::filesystem::path dir_;
};

// The statuses a run may end with on any input: never an internal fault of
// the engine nor a failure of files the run could always open and write.
bool IsExpectedStatus(RunStatus s);

// True when a text holds NaN or an infinity as a number field ("NaN",
// "Infinity", "Inf" with an optional sign, standing alone between blanks).
bool PrintsNonFinite(std::string_view text);

}  // namespace zanto::fuzz
