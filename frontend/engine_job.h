#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>

// Runs the engine in a worker thread of the front end while the calling
// thread watches it and answers interrupts.
namespace zanto::frontend {

// SIGINT and SIGTERM are taken by the watching thread's wait, never by a
// handler: constructed before any thread starts, this blocks both in the
// calling thread, and every thread started later inherits the mask.
class InterruptSignals {
 public:
  InterruptSignals();
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  // Waits up to `timeout` for an interrupt; returns its signal number or 0.
  int Wait(std::chrono::milliseconds timeout) const;

 private:
  sigset_t set_;
  sigset_t saved_;
};

struct EngineOutcome {
  int status = 0;               // the engine's RunStatus
  bool stop_requested = false;  // an interrupt asked the run to stop
};

struct EngineWatch {
  std::chrono::milliseconds poll{100};
  std::function<void()> tick;     // called at every poll while the engine runs
  std::function<void()> on_stop;  // called once the stop request is written
};

// Runs the "Names.dat" of the folder `work` and waits for the end of the run.
// The first interrupt writes 1 to `stop_file`, so that the engine stops at
// its next poll with every file closed; a second one ends the process at
// once with 128 + the signal number.
// `threads`: the threads that analyse the pile groups (the engine's run
// option: 0 every processor, 1 one thread).
EngineOutcome RunEngine(const std::filesystem::path& work, const std::filesystem::path& stop_file,
                        const InterruptSignals& signals, const EngineWatch& watch, int threads = 0,
                        bool condensed_tangent = false);

// Writes the stop request (the integer 1) to `stop_file`.
bool WriteStopRequest(const std::filesystem::path& stop_file);

}  // namespace zanto::frontend
