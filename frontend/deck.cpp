#include "frontend/deck.h"

#include <fstream>

#include "engine/model/record_reader.h"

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
// the line end is not part of the line), within the bounds of ReadDeck.
void ReadLines(const std::filesystem::path& input, Deck& deck) {
  std::ifstream in(input, std::ios::binary);
  std::vector<char> buffer(std::size_t{1} << 16);
  std::size_t total = 0;
  std::size_t length = 0;  // characters of the line in hand
  bool in_line = false;    // a line has started and not ended
  bool keep = false;       // the line in hand is one of those kept
  auto end_line = [&] {
    if (keep && length > 0 && length <= kInputLineLimit && deck.text.back() == '\r')
      deck.text.pop_back();
    in_line = false;
  };
  while (total < kInputFileLimit) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n == 0) break;
    for (std::size_t i = 0; i < n && total < kInputFileLimit; ++i, ++total) {
      const char c = buffer[i];
      if (!in_line) {
        in_line = true;
        length = 0;
        keep = deck.starts.size() < kDeckLineLimit;
        if (keep) deck.starts.push_back(deck.text.size());
      }
      if (c == '\n') {
        end_line();
        continue;
      }
      if (keep && length < kInputLineLimit) deck.text += c;
      ++length;
    }
  }
  if (in_line) end_line();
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
  if (n < 1 || n > static_cast<int>(starts.size())) return {};
  const auto k = static_cast<std::size_t>(n - 1);
  const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
  return std::string_view(text).substr(starts[k], end - starts[k]);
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
  ReadLines(input, deck);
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
