#include "frontend/deck_json.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "frontend/deck_fields.h"
#include "frontend/text.h"

namespace zanto::frontend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::kHeader:
      return "header";
    case FieldKind::kText:
      return "text";
    case FieldKind::kInteger:
      return "integer";
    case FieldKind::kReal:
      return "real";
    case FieldKind::kWord:
      return "word";
  }
  return "real";
}

int UnitsSystem(const Deck& deck) {
  if (deck.Find("CONTROL", "control record", "units system") == nullptr) return 0;
  return deck.store->header.units_system;
}

Json FieldJson(const DeckField& f, int units) {
  const FieldInfo info = DescribeField(f.section, f.field);
  Json j;
  j["section"] = f.section;
  j["place"] = f.place;
  j["field"] = f.field;
  j["kind"] = KindName(f.kind);
  j["text"] = std::string(Trim(f.text));
  j["line"] = f.line;
  j["column"] = f.column;
  j["note"] = info.note;
  j["unit"] = units != 0 ? UnitText(info.unit, units) : "";
  if (info.code != nullptr && !info.code->codes.empty()) {
    Json codes = Json::array();
    for (const CodeMeaning& c : info.code->codes)
      codes.push_back(Json{{"code", c.code}, {"meaning", c.meaning}});
    j["codes"] = std::move(codes);
    j["otherwise"] = info.code->otherwise;
    int v = 0;
    const std::string_view meaning =
        ParseInteger(f.text, v) == ParseResult::kOk ? CodeMeaningOf(*info.code, v) : "";
    j["meaning"] = meaning;
  }
  return j;
}

// The line the reader stopped at: the one its message names, else the line
// after the last value it took.
int ErrorLine(const Deck& deck) {
  static const std::regex kLine(R"(line\s+(\d+))", std::regex::icase);
  std::smatch m;
  if (std::regex_search(deck.message, m, kLine)) return std::stoi(m[1].str());
  return deck.fields.empty() ? 1 : deck.fields.back().line + 1;
}

}  // namespace

void WriteDeckJson(std::ostream& out, const Deck& deck, const std::vector<DeckWarning>& warnings) {
  const int units = UnitsSystem(deck);
  Json j;
  j["read"] = deck.Read();
  j["units_system"] = units;
  Json fields = Json::array();
  for (const DeckField& f : deck.fields) fields.push_back(FieldJson(f, units));
  j["fields"] = std::move(fields);
  Json list = Json::array();
  for (const DeckWarning& w : warnings) list.push_back(Json{{"line", w.line}, {"text", w.text}});
  j["warnings"] = std::move(list);
  if (deck.Read()) {
    j["error"] = nullptr;
  } else if (!deck.opened) {
    j["error"] = Json{{"line", 0}, {"text", "cannot read the input data file"}};
  } else {
    j["error"] = Json{{"line", ErrorLine(deck)}, {"text", deck.message}};
  }
  // Text from the deck may hold any byte: never let a stray one stop the dump.
  out << j.dump(1, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace zanto::frontend
