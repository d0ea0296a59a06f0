#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/io/worker_threads.h"
#include "engine/model/model_store.h"
#include "engine/model/transforms.h"
#include "engine/pile/pile_analysis.h"

// The passes of a cap iteration over the pile groups, on several threads.
// Every group is analysed as a pass on one thread analyses it, on a thread's
// own work area, its diagnostics kept in the order they arose; then, in
// group order, they are written to the run's files, what it found is folded
// into the cap's state and its forces are added. The results are those of
// one thread, to the last bit and the last character, whatever the number
// of threads.
//
// Order-dependent state is carried over as one thread would: the shared
// small-deflection threshold that a walk of the soil layers leaves for the
// next is known for every group beforehand from its prepared p-y curves,
// so each group starts from the threshold the groups before it would have
// left. Equivalent depths and prepared curves are per group. Pi is the same
// for every group (threads are used only when API sand's reset of it
// changes nothing).
//
// The final passes of a case (evaluation modes 1 and 2) run on the threads
// too once a writer of their tables is set: groups are analysed a window
// at a time, each into findings of its own, and then written in group
// order, so that only the writing stays on one thread and the node results
// held at once stay a few per thread.
namespace zanto {

// Writes the tables of group `group` in a final pass from what its
// analysis at `head` found (the analysis layer's WriteFinalPassOf).
using FinalPassWriter = void (*)(ModelStore& store, Channels& io, int group, const Vec6& head,
                                 bool planar, const PileFindings& found);

class PileGroupThreads {
 public:
  // Threads for `threads` in all (the caller's included). `planar`: the
  // two-dimensional analysis.
  PileGroupThreads(const ModelStore& store, const Channels& io, int threads, bool planar);
  ~PileGroupThreads();
  PileGroupThreads(const PileGroupThreads&) = delete;
  PileGroupThreads& operator=(const PileGroupThreads&) = delete;

  int Count() const { return workers_.Count(); }

  // Hands the final passes to the threads as well.
  void WriteFinalPassesWith(FinalPassWriter writer);
  // Whether a pass in `evaluation_mode` (CapState) runs on the threads.
  bool Serves(int evaluation_mode) const {
    return evaluation_mode == 0 || final_writer_ != nullptr;
  }

  // Three-dimensional RV: the sum over the groups of TOFF^T times their
  // forces at TOFF DV (DV of the cap's state).
  [[nodiscard]] RunStatus Forces3D(ModelStore& store, Channels& io, Vec6& rv);
  // Three-dimensional SS: the sum over the groups of TOFF^T KG TOFF, KG by
  // central differences at the group's head.
  [[nodiscard]] RunStatus Stiffness3D(ModelStore& store, Channels& io, Mat6& ss);
  // Two-dimensional: the sum over the groups of their three forces at the
  // cap displacement `dv` (components 1 to 3 of `rv`).
  [[nodiscard]] RunStatus Forces2D(ModelStore& store, Channels& io, const Vec6& dv, Vec6& rv);

  // What one group's analyses gave.
  struct Slot {
    RunStatus status = RunStatus::Ok;
    Vec6 forces{};  // at the origin
    Mat6 k{};       // TOFF^T KG TOFF
    bool no_closure = false;
    PileFailures failures;
    double threshold_after = 0.0;  // the shared threshold its analyses left
    // What its analyses met, in their order; cleared for every pass, its
    // storage kept.
    Diagnostics diagnostics;
  };

 private:
  enum class Pass { Forces3D, Stiffness3D, Forces2D };
  // A thread's own work area and findings, and the run's files as far as
  // its poll reads them: the stop-request file, with a poll clock of its
  // own.
  struct Worker {
    std::unique_ptr<PileWorkArea> area = NewPileWorkArea();
    std::unique_ptr<Channels> io = std::make_unique<Channels>();
    PileFindings found;
  };

  // Runs a pass, writes what its groups wrote and adds their shares to `rv`
  // (forces) or `ss` (stiffness).
  RunStatus Sum(ModelStore& store, Channels& io, Pass pass, const Vec6& dv, Vec6* rv, Mat6* ss);
  // Analyses groups first to last.
  RunStatus RunPass(ModelStore& store, Channels& io, Pass pass, const Vec6& dv, int first,
                    int last);
  void Prepare(ModelStore& store);
  static void PrepareJob(void* self, int index);
  static void AnalyseJob(void* self, int index);
  void AnalyseGroup(int index, int g);
  // Writes and folds in groups first to `end`, stopping at one that failed;
  // `last` is the last written.
  RunStatus Merge(ModelStore& store, Channels& io, int first, int end, int& last);
  PileFindings& FinalFindingsOf(int g) {
    return finals_[static_cast<std::size_t>(g - 1) % finals_.size()];
  }

  WorkerThreads workers_;
  bool planar_;
  std::vector<Worker> worker_;
  std::vector<Slot> slots_;       // group g at g - 1
  std::vector<double> incoming_;  // the threshold each group starts from, g at g - 1
  FinalPassWriter final_writer_ = nullptr;
  // What the groups of a final pass's window found, with their node
  // results, until written: group g at (g - 1) modulo the window.
  std::vector<PileFindings> finals_;
  // The pass being run.
  ModelStore* store_ = nullptr;
  Pass pass_ = Pass::Forces3D;
  bool final_ = false;  // a final pass: findings kept per group
  Vec6 dv_{};
  int last_ = 0;  // the last group of the pass
  std::atomic<int> next_{0};
  std::atomic<int> first_failed_{0};
};

// The threads of a case's cap solution: none (null) when one thread does,
// because the run asks for one, the model has fewer than two groups, or
// API sand's reset of Pi could change the curves of a group.
std::unique_ptr<PileGroupThreads> PileGroupThreadsFor(const ModelStore& store, const Channels& io);

}  // namespace zanto
