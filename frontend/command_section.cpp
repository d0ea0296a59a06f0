// zanto section: a pile section from its geometry and materials (the section
// library): properties, moment-curvature curves, interaction diagrams and
// capacities, as tables, JSON or figures.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "frontend/commands.h"
#include "frontend/exit_codes.h"
#include "frontend/section_input.h"
#include "frontend/section_output.h"
#include "frontend/section_plot.h"
#include "sections/section_analysis.h"
#include "sections/shapes.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHelp =
    "usage: zanto section [OPTIONS] FILE.json      a section described in JSON ('-': stdin)\n"
    "       zanto section SHAPE --PARAMETER VALUE ... [OPTIONS]\n"
    "\n"
    "Computes a pile section from its geometry and materials by fibre integration:\n"
    "area, moments of inertia, EI gross, uncracked and cracked, cracking and first\n"
    "yield moments, moment-curvature curves to failure, the nominal and design\n"
    "axial force - moment interaction diagrams and the shear strength (ACI 318-19\n"
    "for concrete sections, AISC 360-16 for steel and filled pipes), and the values\n"
    "and moment-curvature sets of the input data file. SHAPE is one of rc_circular,\n"
    "rc_rectangular, steel_pipe, steel_h, filled_pipe, hollow_circular,\n"
    "prestressed_square; its parameters are given as flags (--bar-diameter 0.032).\n"
    "A JSON file may also describe a general section (docs/sections.md).\n"
    "\n"
    "Options:\n"
    "  --units 1|2          units of a shape given by flags: 1 lb and in, 2 kN and m\n"
    "                       (default 2); stresses in lb/in2 or kN/m2\n"
    "  --name TEXT          the section's name\n"
    "  --axial-load P       a moment-curvature curve at the axial load P, compression\n"
    "                       positive (repeatable; default 0)\n"
    "  --plot-levels        the curves at -30, 0, 10, 20, 40 and 60 % of the axial range\n"
    "  --at P               Mn, phi Mn and Vn at the axial load P (repeatable)\n"
    "  --moment M           the secant EI of every curve where it reaches M (repeatable)\n"
    "  --points N           points per moment-curvature curve, 4 to 150 (default 100)\n"
    "  --deck-levels N      the moment-curvature sets of the input data file: N axial\n"
    "                       loads across the section's range, 1 to 20\n"
    "  --deck-points N      points per curve of those sets, 4 to 150 (default 100)\n"
    "  --json FILE          everything as JSON ('-': standard output, no tables)\n"
    "  --plot DIR           figures in DIR (PNG, with section.json): the section, its\n"
    "                       moment-curvature curves and interaction diagrams, drawn by\n"
    "                       the Python package (python3 -m zanto.sections plot)\n"
    "  --parameters [SHAPE] list the parameters of a shape (of all without SHAPE)\n"
    "  -h, --help           show this help\n"
    "\n"
    "Exit status:\n"
    "  0   done\n"
    "  64  the command line cannot be understood\n"
    "  65  the section's description is invalid, or the section cannot be computed\n"
    "  66  the description file does not exist\n"
    "  74  --json or --plot could not write its files\n";

// Everything the command line sets; the defaults match the help text: units 2, 100 points per
// curve and no deck levels.
struct Options {
  int units = 2;
  std::string name;
  std::vector<double> axial_loads;
  bool plot_levels = false;
  std::vector<double> at;
  std::vector<double> moments;
  int points = 100;
  int deck_levels = 0;
  int deck_points = 100;
  std::string json;
  std::string plot;
  bool list = false;
  std::vector<std::string> operands;
  std::vector<FlagValue> flags;  // the shape's parameters
};

int Usage(const std::string& error) {
  std::cerr << "zanto section: " << error << "\nTry 'zanto section --help'.\n";
  return exit_code::kUsage;
}

// Accepts the text only when the whole string parses as one finite double: 12 passes, while 12abc,
// or 12 followed by a space, leaves the stream short of its end and fails.
bool Number(const std::string& text, double& v) {
  std::istringstream in(text);
  in >> v;
  return !in.fail() && in.eof() && std::isfinite(v);
}

// Accepts whole numbers from least to most inclusive, read through Number, so 2.0 and 1e1 are
// taken as 2 and 10 while 2.5 is refused.
bool Whole(const std::string& text, int least, int most, int& v) {
  double d = 0.0;
  if (!Number(text, d) || d != std::floor(d) || d < least || d > most) return false;
  v = static_cast<int>(d);
  return true;
}

// Splits the arguments: the command's own options, and with a shape every
// other --name value pair as a parameter of the shape.
bool Parse(Args args, Options& o, bool& help, std::string& error) {
  // Shape mode holds only when the first argument does not start with a dash and names a
  // catalogued shape; only then are unknown options kept as shape parameters instead of being
  // errors.
  const bool shape =
      !args.empty() && args[0].substr(0, 1) != "-" && sections::ShapeCatalogue(args[0]) != nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a(args[i]);
    // Help ends parsing at once, so arguments after it are not checked, while an error in an
    // argument before it still wins.
    if (a == "-h" || a == "--help") {
      help = true;
      return true;
    }
    // Arguments shorter than three characters, or not starting with two dashes, are operands; this
    // keeps - (standard input) as an operand, along with any short form other than -h.
    if (a.size() < 3 || a.substr(0, 2) != "--") {
      o.operands.push_back(a);
      continue;
    }
    std::string name = a.substr(2), value;
    bool has_value = false;
    // --points=50 splits at the first equals sign into the name points and the value 50; any later
    // equals signs stay in the value.
    if (const std::size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    // plot-levels and parameters are bare flags, checked before any value is taken, so in
    // --parameters steel_pipe the shape stays an operand.
    if (name == "plot-levels") {
      o.plot_levels = true;
      continue;
    }
    if (name == "parameters") {
      o.list = true;
      continue;
    }
    // Without an equals sign the next argument is the value, whatever it looks like: --axial-load
    // -500 passes a negative load, and --name --json takes --json as the name.
    if (!has_value) {
      if (i + 1 >= args.size()) {
        error = "--" + name + " needs a value";
        return false;
      }
      value = std::string(args[++i]);
    }
    double x = 0.0;
    if (name == "units") {
      if (!Whole(value, 1, 2, o.units)) return error = "--units must be 1 or 2", false;
    } else if (name == "name") {
      o.name = value;
    } else if (name == "axial-load" || name == "at" || name == "moment") {
      if (!Number(value, x)) return error = "--" + name + " must be a number", false;
      (name == "axial-load" ? o.axial_loads : name == "at" ? o.at : o.moments).push_back(x);
    } else if (name == "points") {
      if (!Whole(value, sections::kMinCurvePoints, sections::kMaxCurvePoints, o.points))
        return error = "--points must be a whole number from 4 to 150", false;
    } else if (name == "deck-levels") {
      if (!Whole(value, 1, sections::kMaxDeckLevels, o.deck_levels))
        return error = "--deck-levels must be a whole number from 1 to 20", false;
    } else if (name == "deck-points") {
      if (!Whole(value, sections::kMinCurvePoints, sections::kMaxCurvePoints, o.deck_points))
        return error = "--deck-points must be a whole number from 4 to 150", false;
    } else if (name == "json") {
      o.json = value;
    } else if (name == "plot") {
      o.plot = value;
    } else if (shape) {
      // Parameter names are stored with underscores, so --bar-diameter 0.032 becomes the pair
      // bar_diameter and 0.032.
      for (char& c : name)
        if (c == '-') c = '_';
      o.flags.push_back({name, value});
    } else {
      error = "unknown option --" + name;
      return false;
    }
  }
  return true;
}

// Prints one shape's catalogue. When which is empty it prints every shape, then the general
// section and the concrete, steel and strand materials; general alone lists just those last four.
void ListParameters(const std::string& which) {
  auto list = [](const sections::Catalogue& c) {
    std::cout << c.name << ": " << c.summary << "\n";
    auto specs = [](std::span<const sections::ParamSpec> ps) {
      for (const sections::ParamSpec& p : ps) {
        std::string head = "  " + std::string(p.name);
        if (!p.unit.empty()) head += " (" + std::string(p.unit) + ")";
        // Pads the name and unit to 30 columns and always leaves at least one space, so a
        // 40-character head gets a single space before its meaning.
        head.resize(std::max<std::size_t>(head.size() + 1, 30), ' ');
        std::cout << head << (p.required ? "required. " : "") << p.meaning << "\n";
      }
    };
    specs(c.own);
    // groups is a bit mask; each parameter group it contains is listed after the shape's own
    // parameters, always in this order.
    for (unsigned g : {sections::kConcreteGroup, sections::kRebarGroup, sections::kTransverseGroup,
                       sections::kStrandGroup, sections::kSteelGroup, sections::kAnalysisGroup})
      if (c.groups & g) specs(sections::GroupParams(static_cast<sections::ParamGroup>(g)));
    std::cout << "\n";
  };
  for (const sections::Catalogue& c : sections::ShapeCatalogues())
    if (which.empty() || which == c.name) list(c);
  if (which.empty() || which == "general") {
    list(sections::GeneralCatalogue());
    for (const char* k : {"concrete", "steel", "strand"}) list(*sections::MaterialCatalogue(k));
  }
}

// The description as given, for the echo in the JSON.
std::string FlagsDescription(const sections::SectionInput& in) {
  // ordered_json keeps insertion order, so the echo lists type, name, units_system and then the
  // parameters in the order in.params yields them; a text parameter stays a string and any other
  // becomes a number.
  nlohmann::ordered_json j;
  j["type"] = in.type;
  if (!in.name.empty()) j["name"] = in.name;
  j["units_system"] = in.units_system;
  for (const auto& [k, v] : in.params)
    j[k] = v.is_text ? nlohmann::ordered_json(v.text) : nlohmann::ordered_json(v.number);
  return j.dump();
}

// The stream is checked after close, so a failure while flushing the buffered text is reported as
// well as a failure on opening.
bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  f.close();
  if (!f) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

int SectionCommand(Args args) {
  Options o;
  bool help = false;
  std::string error;
  if (!Parse(args, o, help, error)) return Usage(error);
  if (help) {
    std::cout << kHelp;
    return exit_code::kOk;
  }
  // --parameters takes precedence over any computation: with it, the operand, if there is one,
  // only chooses which catalogue to list.
  if (o.list) {
    if (o.operands.size() > 1) return Usage("--parameters takes at most one shape");
    const std::string which = o.operands.empty() ? "" : o.operands[0];
    if (!which.empty() && which != "general" && sections::ShapeCatalogue(which) == nullptr)
      return Usage("no shape '" + which + "'");
    ListParameters(which);
    return exit_code::kOk;
  }
  if (o.operands.size() != 1) return Usage("one section, please: a JSON file or a shape");

  sections::SectionInput input;
  std::string description;
  const std::string& what = o.operands[0];
  // Shape names are tried before files, so an operand that names a shape is never read as a file,
  // even if a file of that name exists.
  if (sections::ShapeCatalogue(what) != nullptr) {
    if (!SectionFromFlags(what, o.flags, o.units, o.name, input, error)) {
      std::cerr << "zanto section: " << error << "\n";
      return exit_code::kDataError;
    }
    // For a shape the echoed description is rebuilt from the parsed flags; for a JSON input it is
    // the raw text.
    description = FlagsDescription(input);
  } else {
    if (what == "-") {
      description.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
      std::error_code ec;
      if (!fs::is_regular_file(what, ec)) {
        std::cerr << "zanto section: no section file " << what
                  << " (nor a shape: zanto section --parameters lists them)\n";
        return exit_code::kNoInput;
      }
      std::ifstream f(what, std::ios::binary);
      description.assign(std::istreambuf_iterator<char>(f), {});
      if (!f && !f.eof()) {
        std::cerr << "zanto section: cannot read " << what << "\n";
        return exit_code::kNoInput;
      }
    }
    if (!SectionFromJson(description, what == "-" ? "stdin" : what, input, error)) {
      std::cerr << "zanto section: " << error << "\n";
      return exit_code::kDataError;
    }
    // --name replaces any name from the JSON; for a shape it was already passed to
    // SectionFromFlags.
    if (!o.name.empty()) input.name = o.name;
  }
  sections::SectionDefinition section;
  if (!sections::BuildSection(input, section, error)) {
    std::cerr << "zanto section: " << error << "\n";
    return exit_code::kDataError;
  }

  sections::AnalysisOptions ao;
  ao.axial_loads = o.axial_loads;
  // Curve loads are the given ones first, then the plot levels when asked for, or when --plot
  // comes without --axial-load. So --plot alone draws the plot levels, --axial-load 500 --plot d
  // draws just 500, and with neither a single curve at 0 remains.
  if (o.plot_levels || (!o.plot.empty() && o.axial_loads.empty())) {
    const std::vector<double> levels = sections::PlotLevels(section);
    ao.axial_loads.insert(ao.axial_loads.end(), levels.begin(), levels.end());
  }
  if (ao.axial_loads.empty()) ao.axial_loads = {0.0};
  ao.capacity_loads = o.at;
  ao.moments = o.moments;
  ao.points = o.points;
  ao.deck_levels = o.deck_levels;
  ao.deck_points = o.deck_points;
  sections::SectionResults results;
  if (!sections::AnalyseSection(section, ao, results, error)) {
    std::cerr << "zanto section: " << error << "\n";
    return exit_code::kDataError;
  }

  // With --json - standard output carries the JSON alone, so the text tables are left out.
  const bool to_stdout = o.json == "-";
  if (!to_stdout) WriteSectionText(results, std::cout);
  std::string json;
  // The JSON is built whenever either output needs it, since --plot hands the Python plotter a
  // section.json in its folder.
  if (!o.json.empty() || !o.plot.empty()) json = SectionJson(results, description);
  if (to_stdout) {
    std::cout << json;
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "zanto section: cannot write the JSON to standard output\n";
      return exit_code::kCannotWrite;
    }
  } else if (!o.json.empty() && !WriteFile(o.json, json, error)) {
    std::cerr << "zanto section: " << error << "\n";
    return exit_code::kCannotWrite;
  }
  if (!o.plot.empty()) {
    std::error_code ec;
    fs::create_directories(o.plot, ec);
    const fs::path file = fs::path(o.plot) / "section.json";
    // Each step runs only if the one before succeeded: the folder, then section.json, then the
    // figures. A folder error is reported with the folder's path, and any later error with its own
    // text.
    if (ec || !WriteFile(file, json, error) || !PlotSection(file, o.plot, error)) {
      std::cerr << "zanto section: " << (ec ? "cannot make " + o.plot : error) << "\n";
      return exit_code::kCannotWrite;
    }
  }
  return exit_code::kOk;
}

}  // namespace zanto::frontend
