#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/run_status.h"
#include "engine/model/field_reader.h"
#include "engine/model/model_store.h"

// An input data file as the engine's own reader takes it: every value it
// read, with its section, record, field name, line and column, and the model
// store it filled. Nothing is analysed and no file is written.
namespace zanto::frontend {

struct DeckField {
  FieldKind kind = FieldKind::kReal;
  std::string section;  // "PILE GROUPS"
  std::string place;    // "group 3, record 2"
  std::string field;    // "axial load factor"
  std::string text;     // the value as written
  int line = 0;
  int column = 1;
};

struct Deck {
  bool opened = false;               // false: the file cannot be read at all
  RunStatus status = RunStatus::Ok;  // the reader's status
  std::string message;               // the reader's message when status is not Ok
  std::vector<DeckField> fields;     // in file order, up to the first fault
  // The file's lines within the reader's bounds (below): their characters
  // one after another, and where line n starts at index n - 1.
  std::string text;
  std::vector<std::size_t> starts;
  std::unique_ptr<ModelStore> store;

  bool Read() const { return opened && status == RunStatus::Ok; }
  // The line of the file, or "" past its end.
  std::string_view Line(int n) const;
  // The first field of that name read in the record `place` of `section`;
  // nullptr when there is none.
  const DeckField* Find(std::string_view section, std::string_view place,
                        std::string_view field) const;
};

// Reads `input` with the engine's reader into a scratch model. The reader's
// message about a faulty file is kept in `message` (and not printed). The
// lines kept for messages stay within the reader's own bounds: the first
// kInputFileLimit characters, kInputLineLimit of each line and the first
// kDeckLineLimit lines, so that a file that is no model (a device, a
// gigabyte of blank lines or NUL bytes) costs no more than a large model.
inline constexpr std::size_t kDeckLineLimit = 1u << 20;
Deck ReadDeck(const std::filesystem::path& input);
Deck ReadDeck(const std::filesystem::path& input);

}  // namespace zanto::frontend
