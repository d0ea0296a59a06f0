// libFuzzer target: any bytes as the input data file, through the real
// reader. The reader must end every input with a status, never touching
// memory outside its tables (AddressSanitizer) nor doing undefined
// arithmetic (UndefinedBehaviorSanitizer).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/channels.h"
#include "engine/model/input_reader.h"
#include "engine/model/model_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One store for every input, as a long-lived process would reuse it: the
  // reader must be sound whatever an earlier input left in the tables, and
  // creating a store of several megabytes per input would slow the search
  // down a hundredfold.
  static const std::unique_ptr<zanto::ModelStore> store = zanto::NewModelStore();
  auto io = std::make_unique<zanto::Channels>();
  (*io)[zanto::ch::kInput].OpenInMemory(std::string(reinterpret_cast<const char*>(data), size));
  (*io)[zanto::ch::kRuntimeLog].OpenInMemory();
  (*io)[zanto::ch::kReport].OpenInMemory();
  io->path[zanto::ch::kCurveData] = "/dev/null";
  const zanto::RunStatus status = zanto::ReadInputData(*store, *io);
  if (status != zanto::RunStatus::Ok && status != zanto::RunStatus::InputDataError)
    __builtin_trap();
  return 0;
}
