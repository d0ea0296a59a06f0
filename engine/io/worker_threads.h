#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Threads that run one job at a time together with the thread that owns
// them: the owner hands a job to all of them, takes part itself, and goes on
// when every one has finished. Nothing is shared between two owners; the
// threads end with their owner.
namespace zanto {

class WorkerThreads {
 public:
  // `count` threads in all, the owner's included; fewer when the system
  // refuses to start more (at least the owner's).
  explicit WorkerThreads(int count);
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  int Count() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs job(context, index) on every thread, index 0 on the owner's, and
  // returns when all have returned. The job must not throw.
  void Run(void (*job)(void* context, int index), void* context);

 private:
  void Serve(int index);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  void (*job_)(void*, int) = nullptr;
  void* context_ = nullptr;
  unsigned long generation_ = 0;  // one more for every job handed out
  int running_ = 0;               // threads still on the current job
  bool stopping_ = false;
};

// The number of threads a run uses for `requested`: itself when 1 or more,
// the processors of the machine when 0 or less (at least 1).
int ThreadsFor(int requested);

}  // namespace zanto
