#include "frontend/engine_job.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/run/izanto.h"
#include "frontend/exit_codes.h"

namespace zanto::frontend {

InterruptSignals::InterruptSignals() {
  sigemptyset(&set_);
  sigaddset(&set_, SIGINT);
  sigaddset(&set_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set_, &saved_);
}

InterruptSignals::~InterruptSignals() {
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

int InterruptSignals::Wait(std::chrono::milliseconds timeout) const {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  ts.tv_nsec = static_cast<long>(timeout.count() % 1000) * 1000000L;
  for (;;) {
    const int sig = sigtimedwait(&set_, nullptr, &ts);
    if (sig > 0) return sig;
    if (errno != EINTR) return 0;  // EAGAIN: the time is up
  }
}

bool WriteStopRequest(const std::filesystem::path& stop_file) {
  std::FILE* f = std::fopen(stop_file.c_str(), "w");
  if (f == nullptr) return false;
  const bool written = std::fputs("1\n", f) >= 0;
  return std::fclose(f) == 0 && written;
}

namespace {
constexpr std::chrono::milliseconds kEndCheck{5};

[[noreturn]] void EndAtOnce(int sig) {
  std::fputs("\nzanto: interrupted again: stopped at once, the files of the run are incomplete\n",
             stderr);
  std::fflush(stderr);
  std::_Exit(exit_code::kSignalBase + sig);
}
}  // namespace

EngineOutcome RunEngine(const std::filesystem::path& work, const std::filesystem::path& stop_file,
                        const InterruptSignals& signals, const EngineWatch& watch, int threads,
                        bool condensed_tangent) {
  EngineOutcome outcome;
  std::atomic<bool> done{false};
  int status = 0;
  std::thread engine;
  try {
    engine = std::thread([&] {
      RunOptions options;
      options.threads = threads;
      options.condensed_tangent = condensed_tangent;
      status = ToInt(RunInDirectory(work, options));
      done.store(true, std::memory_order_release);
    });
  } catch (...) {
    std::fputs("zanto: cannot start the engine's thread\n", stderr);
    outcome.status = ToInt(RunStatus::InternalError);
    return outcome;
  }
  // The end of the run is noticed within kEndCheck, not a whole poll after
  // it; the ticks keep the pace of the poll.
  auto next_tick = std::chrono::steady_clock::now() + watch.poll;
  while (!done.load(std::memory_order_acquire)) {
    const int sig = signals.Wait(std::min(kEndCheck, watch.poll));
    if (sig != 0) {
      if (outcome.stop_requested) EndAtOnce(sig);
      outcome.stop_requested = true;
      if (!WriteStopRequest(stop_file)) {
        std::fprintf(stderr, "zanto: cannot write the stop request %s\n", stop_file.c_str());
      }
      if (watch.on_stop) watch.on_stop();
    }
    const auto now = std::chrono::steady_clock::now();
    if (sig != 0 || now >= next_tick) {
      if (watch.tick) watch.tick();
      next_tick = now + watch.poll;
    }
  }
  engine.join();
  // A second interrupt that came while the engine was closing its files is
  // still a request to end at once.
  if (outcome.stop_requested) {
    if (const int sig = signals.Wait(std::chrono::milliseconds(0)); sig != 0) EndAtOnce(sig);
  }
  outcome.status = status;
  return outcome;
}

}  // namespace zanto::frontend
