#pragma once

#include "engine/io/run_status.h"

// The poll of a phase that can run long (an iteration of the lateral solver),
// handed down to a layer that owns no file: between its units of work it
// asks the poll whether the run goes on, without seeing the run's files
// (PollOf in engine/io/progress.h makes one of them). A default poll lets
// every phase go on: the layers' own tests run without files.
namespace zanto {

class RunPoll {
 public:
  RunPoll() = default;
  RunPoll(RunStatus (*poll)(void* files), void* files) : poll_(poll), files_(files) {}

  // StoppedByUser after a stop request, WriteError after a failed write of
  // a file of the run, Ok otherwise (PollRun).
  [[nodiscard]] RunStatus operator()() const {
    return poll_ != nullptr ? poll_(files_) : RunStatus::Ok;
  }

 private:
  RunStatus (*poll_)(void*) = nullptr;
  void* files_ = nullptr;
};

}  // namespace zanto
