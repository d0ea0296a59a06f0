#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// Runs the input reader on a text held in memory, with the runtime log and
// the report in memory and the curve data file on /dev/null.
namespace zanto::test {

class ReadModel {
 public:
  explicit ReadModel(const std::string& text);

  std::unique_ptr<ModelStore> store;
  Channels io;
  RunStatus status = RunStatus::Ok;

  const std::string& Log() { return io[ch::kRuntimeLog].Contents(); }
  const std::string& Report() { return io[ch::kReport].Contents(); }
};

// A three-dimensional model with every section present, each optional one
// with one entry, one per line (line n of the file is element n - 1). The
// malformed-input tests edit single lines of it, so the line numbers in
// their messages are those of the comments in read_model.cpp.
std::vector<std::string> FullModelLines();

// The text of a file of the source tree.
std::string SourceFile(const std::string& relative);

}  // namespace zanto::test
