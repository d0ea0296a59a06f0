#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "frontend/cli_options.h"
#include "frontend/commands.h"
#include "frontend/deck.h"
#include "frontend/deck_checks.h"
#include "frontend/deck_json.h"
#include "frontend/deck_listing.h"
#include "frontend/design_input.h"
#include "frontend/exit_codes.h"
#include "frontend/model_outline.h"

namespace zanto::frontend {

namespace {
constexpr std::string_view kHelp =
    "usage: zanto check [OPTIONS] MODEL.dat [MODEL.dat ...]\n"
    "\n"
    "Reads each model with the engine's own input reader, as a run would, and\n"
    "analyses nothing. Prints on stdout every value read, by section and\n"
    "record, with its line, field name, unit and, for a code, its meaning: the\n"
    "deck as the engine takes it. Then warns on stderr, each warning with its\n"
    "line, about what is legal but most likely a mistake: a number written\n"
    "with a thousands separator (the comma separates values), a code outside\n"
    "its documented values, zero section properties (the engine then takes a\n"
    "solid section or a rigid pile), piles longer than the soil profile, load\n"
    "cases without load. An input the reader refuses is an error: its message\n"
    "names the line, section, record and field.\n"
    "\n"
    "The design data of the model's checks, MODEL.design.json beside it or the\n"
    "file --design names, are read and validated too, and their sections\n"
    "computed: a fault is an error naming the file and field, a pile\n"
    "property the model does not have a warning.\n"
    "\n"
    "With --json the same goes to stdout as one JSON object per model (for\n"
    "programs that build forms on a deck): every value read with its section,\n"
    "record, field, line, column, unit and, for a code field, its documented\n"
    "codes; the warnings with their lines; the reader's error and its line.\n"
    "\n"
    "Options:\n"
    "  --design FILE the design data (one model)\n"
    "  -q, --quiet   print only the warnings and errors, not the deck\n"
    "  --json        print the values, warnings and error as JSON on stdout\n"
    "  -h, --help    show this help\n"
    "\n"
    "Exit status:\n"
    "  0   no warning\n"
    "  1   warnings\n"
    "  2   an error: the file cannot be read, or the reader refuses it\n"
    "  64  the command line cannot be understood\n"
    "With several models: the highest status of them.\n";

constexpr OptionSpec kOptions[] = {
    {"quiet", 'q', false}, {"json", 0, false}, {"help", 'h', false}, {"design", 0, true}};

constexpr int kClean = 0;
constexpr int kWarnings = 1;
constexpr int kErrors = 2;

int Usage(const std::string& error) {
  std::cerr << "zanto check: " << error << "\nTry 'zanto check --help'.\n";
  return exit_code::kUsage;
}

// The design data beside the model (or named): errors and warnings as the
// deck's.
int CheckDesign(const std::string& model, std::filesystem::path file, bool quiet) {
  if (file.empty()) file = DesignFileBeside(model);
  if (file.empty()) return kClean;
  DesignData design;
  std::string error;
  if (!ReadDesignFile(file, design, error)) {
    std::cerr << error << "\n";
    return kErrors;
  }
  const ModelOutline outline = ReadModelOutline(model);
  if (design.units_system != 0 && outline.read && design.units_system != outline.units_system) {
    std::cerr << file.string() << ": error: field 'units_system': " << design.units_system
              << ", but the model is in units system " << outline.units_system << "\n";
    return kErrors;
  }
  int status = kClean;
  for (const PropertyDesign& p : design.properties) {
    bool used = false;
    for (const OutlineGroup& g : outline.groups) used = used || g.property == p.property;
    if (!used) {
      std::cerr << file.string() << ": warning: pile property " << p.property
                << " is not used by any pile group of the model\n";
      status = kWarnings;
    }
    if (p.has_section && outline.read &&
        static_cast<int>(p.section.section.units) != outline.units_system) {
      std::cerr << file.string() << ": error: the section of pile property " << p.property
                << " is not in the model's units system\n";
      return kErrors;
    }
  }
  if (!quiet) {
    std::cout << "design data: " << file.string() << ": " << design.properties.size()
              << " pile propert" << (design.properties.size() == 1 ? "y" : "ies") << "\n";
  }
  return status;
}

int CheckModelJson(const std::string& model) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(model, ec)) {
    std::cerr << model << ": error: input data file not found\n";
    return kErrors;
  }
  const Deck deck = ReadDeck(model);
  const std::vector<DeckWarning> warnings =
      deck.opened ? CheckDeck(deck) : std::vector<DeckWarning>{};
  WriteDeckJson(std::cout, deck, warnings);
  std::cout.flush();
  if (!deck.Read()) return kErrors;
  return warnings.empty() ? kClean : kWarnings;
}

int CheckModel(const std::string& model, bool quiet) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(model, ec)) {
    std::cerr << model << ": error: input data file not found\n";
    return kErrors;
  }
  const Deck deck = ReadDeck(model);
  if (!deck.opened) {
    std::cerr << model << ": error: cannot read the input data file\n";
    return kErrors;
  }
  if (!quiet) {
    std::cout << "zanto check: " << model << "\n";
    PrintDeck(std::cout, deck);
    std::cout << "\n";
  }
  std::cout.flush();
  const std::vector<DeckWarning> warnings = CheckDeck(deck);
  for (const DeckWarning& w : warnings)
    std::cerr << model << ":" << w.line << ": warning: " << w.text << "\n";
  if (!deck.Read()) {
    std::cerr << model << ": error: " << deck.message << "\n";
    return kErrors;
  }
  return warnings.empty() ? kClean : kWarnings;
}
}  // namespace

int CheckCommand(Args args) {
  ParsedArgs parsed;
  std::string error;
  if (!ParseArgs(args, kOptions, parsed, error)) return Usage(error);
  if (Has(parsed, "help")) {
    std::cout << kHelp;
    return exit_code::kOk;
  }
  if (parsed.operands.empty()) return Usage("no model given");
  const bool quiet = Has(parsed, "quiet");
  const bool json = Has(parsed, "json");
  std::filesystem::path design;
  for (const GivenOption& o : parsed.options)
    if (o.name == "design") design = o.value;
  if (!design.empty() && parsed.operands.size() > 1) return Usage("--design takes one model");
  int status = kClean;
  for (const std::string& model : parsed.operands) {
    const int deck = json ? CheckModelJson(model) : CheckModel(model, quiet);
    status = std::max(status, deck);
    // With --json stdout holds the JSON alone: the design data speak on stderr.
    if (deck != kErrors) status = std::max(status, CheckDesign(model, design, quiet || json));
  }
  return status;
}

}  // namespace zanto::frontend
