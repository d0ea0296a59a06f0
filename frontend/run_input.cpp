#include "frontend/run_input.h"

#include <system_error>

#include "engine/io/channel.h"
#include "engine/model/field_reader.h"
#include "engine/model/record_reader.h"

namespace zanto::frontend {

namespace {
constexpr int kWriteModelFiles = 2;
// Two title lines and the control section's header come first.
constexpr int kTextRecordsBeforeControl = 3;
constexpr int kOptionPosition = 4;

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}
}  // namespace

int FlexibleCapOption(const std::filesystem::path& input) {
  Channel in;
  if (!in.OpenForReading(input.string(), false)) return -1;
  RecordReader records(in);
  std::string text;
  for (int i = 0; i < kTextRecordsBeforeControl; ++i)
    if (!records.ReadTextRecord(text)) return -1;
  records.BeginFreeRecord();
  FreeValue v;
  for (int i = 0; i < kOptionPosition; ++i) v = records.NextValue();
  int option = -1;
  if (v.kind != FreeValue::Kind::kValue || ParseInteger(v.text, option) != ParseResult::kOk)
    return -1;
  return option;
}

bool RunInputPath(const RunLayout& layout, std::filesystem::path& line5, std::string& error) {
  line5 = layout.input;
  if (FlexibleCapOption(layout.input) != kWriteModelFiles) return true;
  const std::filesystem::path copy = layout.dir / kPlateModelFile;
  for (const std::filesystem::path& p : {copy, layout.dir / kKeywordModelFile}) {
    if (SameFile(layout.input, p)) {
      error = "the input file " + layout.input.string() +
              " lies where the run writes the cap plate model; choose another output folder";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::copy_file(layout.input, copy, std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (ec) {
    error = "cannot copy " + layout.input.string() + " to " + copy.string() + ": " + ec.message();
    return false;
  }
  line5 = copy;
  return true;
}

}  // namespace zanto::frontend
