#include "frontend/deck.h"

#include <fstream>

#include "engine/io/channels.h"
#include "engine/model/input_reader.h"
#include "frontend/quiet_stderr.h"

namespace zanto::frontend {

namespace {

// Keeps a copy of every value the reader reports.
class FieldCollector : public FieldObserver {
 public:
  explicit FieldCollector(std::vector<DeckField>& fields) : fields_(fields) {}
  void Field(const FieldRead& r) override {
    fields_.push_back(DeckField{r.kind, std::string(r.section), std::string(r.place),
                                std::string(r.field), std::string(r.text), r.line, r.column});
  }

 private:
  std::vector<DeckField>& fields_;
};

// The lines of the file as the reader sees them (a carriage return before
// the line end is not part of the line).
std::vector<std::string> FileLines(const std::filesystem::path& input) {
  std::vector<std::string> lines;
  std::ifstream in(input, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The reader's message is the last line it wrote to the report: one blank,
// then "input error, ...".
std::string LastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', end);
  std::string line = text.substr(start == std::string::npos ? 0 : start + 1,
                                 end - (start == std::string::npos ? 0 : start + 1) + 1);
  if (!line.empty() && line.front() == ' ') line.erase(0, 1);
  return line;
}

}  // namespace

std::string_view Deck::Line(int n) const {
  if (n < 1 || n > static_cast<int>(lines.size())) return {};
  return lines[static_cast<std::size_t>(n - 1)];
}

const DeckField* Deck::Find(std::string_view section, std::string_view place,
                            std::string_view field) const {
  for (const DeckField& f : fields)
    if (f.section == section && f.place == place && f.field == field) return &f;
  return nullptr;
}

Deck ReadDeck(const std::filesystem::path& input) {
  Deck deck;
  deck.store = NewModelStore();
  auto io = std::make_unique<Channels>();
  Channels& c = *io;
  c.path[ch::kInput] = input.string();
  // The reader opens the curve data file; nothing is to be written to it.
  c.path[ch::kCurveData] = "/dev/null";
  if (!c[ch::kInput].OpenForReading(c.path[ch::kInput], false)) return deck;
  deck.opened = true;
  deck.lines = FileLines(input);
  for (int n : {ch::kRuntimeLog, ch::kReport}) c[n].OpenInMemory();
  FieldCollector collector(deck.fields);
  {
    QuietStderr quiet;
    deck.status = ReadInputData(*deck.store, c, &collector);
  }
  if (deck.status != RunStatus::Ok) deck.message = LastLine(c[ch::kReport].Contents());
  return deck;
}

}  // namespace zanto::frontend
