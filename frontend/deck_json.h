#pragma once

#include <ostream>
#include <vector>

#include "frontend/deck.h"
#include "frontend/deck_checks.h"

// The deck as data, for programs that build forms on it (the browser
// application): every value read with its place, line, column, unit and, for
// a code field, the documented codes; the warnings by line; the reader's
// error with the line it stopped at.
namespace zanto::frontend {

void WriteDeckJson(std::ostream& out, const Deck& deck, const std::vector<DeckWarning>& warnings);

}  // namespace zanto::frontend
