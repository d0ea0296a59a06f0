#pragma once

#include <string>

#include "engine/cap/diagnostic_messages.h"
#include "engine/io/channels.h"
#include "engine/io/diagnostics.h"
#include "engine/model/units.h"

// The diagnostics a call under test adds, and the files they belong on (the
// report, the runtime log and the warnings file) held in memory: a channel
// read through Text() first receives what was met so far, in its words, as
// the layer that owns the files writes it.
namespace zanto::test {

class WrittenDiagnostics {
 public:
  WrittenDiagnostics() {
    for (int n : {ch::kReport, ch::kRuntimeLog, ch::kWarnings}) io_[n].OpenInMemory();
  }

  Diagnostics& Met() { return met_; }
  // The channels, for a writer under test that writes them itself.
  Channels& Io() { return io_; }
  // What was met so far, written.
  void Write() {
    WriteDiagnostics(io_, units_, met_);
    met_.clear();
  }
  const std::string& Text(int channel) {
    Write();
    return io_[channel].Contents();
  }

 private:
  Channels io_;
  Diagnostics met_;
  UnitLabels units_;
};

}  // namespace zanto::test
