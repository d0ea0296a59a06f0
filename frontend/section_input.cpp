/*
 * Turns a section description into a SectionInput, stopping at the first problem with an error
 * that names the source and the field. The description is either a JSON object or a shape name
 * with command-line flags. SectionFromJson takes the type, name and units system from the top
 * level and collects every other top-level key as a shape parameter; for the "general" type it
 * then reads the materials, patches, layers and bars lists through General. SectionFromFlags looks
 * the shape up in the catalogue and converts each flag's text by the kind the catalogue gives that
 * parameter. Both reset the output first, so a failed call leaves no data from an earlier one.
 */
#include "frontend/section_input.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zanto::frontend {

namespace {

using Json = nlohmann::json;
using sections::ParamKind;
using sections::Params;
using sections::ParamSpec;
using sections::ParamValue;
using sections::Point;

// The bound of the numbers of a description (as of the input data file's).
constexpr double kLargestValue = 1.0e30;

// The keys of the description that are not parameters of the shape.
constexpr std::string_view kStructureKeys[] = {"type",    "name",   "units_system", "materials",
                                               "patches", "layers", "bars"};

// A number of the command line, the whole text: "1e-3", "-2.5", "+4".
bool StrictNumber(const std::string& text, double& value) {
  // from_chars does not accept a leading '+', so it is skipped first. The number must then use the
  // whole remaining text and be finite, so "2.5x", "+" alone and out-of-range text such as "1e400"
  // all fail.
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  return first != last && ec == std::errc() && end == last && std::isfinite(value);
}

// A shape's "bars" is its number of bars; a general section's, its list.
bool IsStructureKey(std::string_view key, bool general) {
  // For a general section all seven keys are structure keys. For a shape only type, name and
  // units_system are, so {"bars": 8} on a shape is kept as a parameter.
  for (std::string_view k : kStructureKeys)
    if (k == key)
      return general || (k != "materials" && k != "patches" && k != "layers" && k != "bars");
  return false;
}

// One parameter from JSON: numbers (and true/false) as numbers, words as
// choices; the catalogue then checks that each has the kind it must.
bool ParamOf(const std::string& where, const std::string& key, const Json& v, ParamValue& out,
             std::string& error) {
  // JSON true and false become 1 and 0, so a yes/no parameter can be written either way. Null,
  // lists and objects are refused.
  if (v.is_boolean()) {
    out = {v.get<bool>() ? 1.0 : 0.0, "", false};
  } else if (v.is_number()) {
    out = {v.get<double>(), "", false};
  } else if (v.is_string()) {
    out = {0.0, v.get<std::string>(), true};
  } else {
    error = where + ": " + key + " must be a number or a word";
    return false;
  }
  return true;
}

// With skip_structure set, the keys IsStructureKey names are left out. Every other key must
// convert through ParamOf, and the first one that does not stops the read.
bool ParamsOf(const std::string& where, const Json& obj, bool skip_structure, bool general,
              Params& out, std::string& error) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (skip_structure && IsStructureKey(it.key(), general)) continue;
    ParamValue v;
    if (!ParamOf(where, it.key(), it.value(), v, error)) return false;
    out[it.key()] = v;
  }
  return true;
}

// A missing optional key returns true and leaves out untouched, so the caller's value stands as
// the default; units_system, for example, stays 2. A value that is present must be a finite number
// no larger than 1e30 in magnitude.
bool NumberOf(const std::string& where, const Json& obj, const char* key, bool required,
              double& out, std::string& error) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    if (!required) return true;
    error = where + ": " + key + " is missing";
    return false;
  }
  if (!it->is_number() || !std::isfinite(it->get<double>()) ||
      std::fabs(it->get<double>()) > kLargestValue) {
    error = where + ": " + key + " must be a number of magnitude at most 1e30";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool PointOf(const std::string& where, const Json& v, const char* key, Point& p,
             std::string& error) {
  // Requires exactly two numeric entries, read as y then z, as in [0.1, -0.25], held to the same
  // 1e30 bound as NumberOf.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    error = where + ": " + key + " must be [y, z]";
    return false;
  }
  p = {v[0].get<double>(), v[1].get<double>()};
  if (!std::isfinite(p.y) || !std::isfinite(p.z) || std::fabs(p.y) > kLargestValue ||
      std::fabs(p.z) > kLargestValue) {
    error = where + ": " + key + " must hold numbers of magnitude at most 1e30";
    return false;
  }
  return true;
}

// As with NumberOf, a missing optional point leaves p as the caller set it.
bool PointAt(const std::string& where, const Json& obj, const char* key, bool required, Point& p,
             std::string& error) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    if (!required) return true;
    error = where + ": " + key + " is missing";
    return false;
  }
  return PointOf(where, *it, key, p, error);
}

bool TextAt(const std::string& where, const Json& obj, const char* key, std::string& out,
            std::string& error) {
  // A missing key and a non-text value are refused with the same message; the field has no
  // optional form.
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) {
    error = where + ": " + key + " must be given as a word";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Only `allowed` keys in an object of the general section.
bool Keys(const std::string& where, const Json& obj, std::initializer_list<const char*> allowed,
          std::string& error) {
  // Every key must be one of `allowed`, and the message lists all of them, comma-separated, so the
  // user sees the expected spelling.
  if (!obj.is_object()) {
    error = where + " must be an object";
    return false;
  }
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      std::string list;
      for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      error = where + ": no field '" + it.key() + "'; the fields are: " + list;
      return false;
    }
  }
  return true;
}

bool ArrayAt(const Json& obj, const char* key, const std::string& where, const Json*& out,
             std::string& error) {
  // A missing list points at one shared empty array, so the loops in General run zero times
  // without a null check. A present list is pointed at inside obj, so obj must outlive the
  // pointer's use.
  static const Json kEmpty = Json::array();
  const auto it = obj.find(key);
  out = &kEmpty;
  if (it == obj.end()) return true;
  if (!it->is_array()) {
    error = where + ": " + key + " must be a list";
    return false;
  }
  out = &*it;
  return true;
}

bool General(const Json& j, const std::string& where, sections::SectionInput& in,
             std::string& error) {
  const Json *materials, *patches, *layers, *bars;
  // All four lists are checked for type before any entry is read. They are then read in the order
  // materials, patches, layers, bars, and the first error stops the whole section.
  if (!ArrayAt(j, "materials", where, materials, error) ||
      !ArrayAt(j, "patches", where, patches, error) ||
      !ArrayAt(j, "layers", where, layers, error) || !ArrayAt(j, "bars", where, bars, error))
    return false;
  for (std::size_t i = 0; i < materials->size(); ++i) {
    const Json& m = (*materials)[i];
    const std::string at = where + ": materials[" + std::to_string(i) + "]";
    if (!m.is_object()) {
      error = at + " must be an object";
      return false;
    }
    sections::GeneralMaterial g;
    if (!TextAt(at, m, "name", g.name, error) || !TextAt(at, m, "type", g.kind, error))
      return false;
    Params p;
    // Material entries are not checked with Keys: name and type are removed from a copy, and every
    // other field becomes a material parameter.
    Json rest = m;
    rest.erase("name");
    rest.erase("type");
    if (!ParamsOf(at, rest, false, true, g.params, error)) return false;
    in.materials.push_back(g);
  }
  for (std::size_t i = 0; i < patches->size(); ++i) {
    const Json& p = (*patches)[i];
    const std::string at = where + ": patches[" + std::to_string(i) + "]";
    if (!Keys(at, p,
              {"shape", "material", "centre", "width", "depth", "diameter", "inner_diameter",
               "points", "subtract"},
              error))
      return false;
    sections::GeneralPatch g;
    if (!TextAt(at, p, "shape", g.shape, error) || !TextAt(at, p, "material", g.material, error) ||
        !PointAt(at, p, "centre", false, g.centre, error) ||
        !NumberOf(at, p, "width", false, g.width, error) ||
        !NumberOf(at, p, "depth", false, g.depth, error) ||
        !NumberOf(at, p, "diameter", false, g.diameter, error) ||
        !NumberOf(at, p, "inner_diameter", false, g.inner_diameter, error))
      return false;
    // subtract is optional and must be a JSON boolean, so 1 or "true" are refused.
    if (p.contains("subtract")) {
      if (!p["subtract"].is_boolean()) {
        error = at + ": subtract must be true or false";
        return false;
      }
      g.subtract = p["subtract"].get<bool>();
    }
    // Each entry of points goes through PointOf, so one bad point fails the whole patch, with a
    // message naming "points".
    if (p.contains("points")) {
      if (!p["points"].is_array()) {
        error = at + ": points must be a list of [y, z]";
        return false;
      }
      for (const Json& q : p["points"]) {
        Point pt;
        if (!PointOf(at, q, "points", pt, error)) return false;
        g.points.push_back(pt);
      }
    }
    in.patches.push_back(g);
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const Json& l = (*layers)[i];
    const std::string at = where + ": layers[" + std::to_string(i) + "]";
    if (!Keys(at, l,
              {"material", "count", "bar_area", "from", "to", "centre", "radius", "start_angle"},
              error))
      return false;
    sections::GeneralLayer g;
    // count is read as a double so the whole-number test can run: 2.5 fails because its floor is
    // 2, and 0 or 10001 fail the range.
    double count = 0.0;
    if (!TextAt(at, l, "material", g.material, error) ||
        !NumberOf(at, l, "count", true, count, error) ||
        !NumberOf(at, l, "bar_area", true, g.bar_area, error))
      return false;
    if (!(count >= 1.0 && count <= 10000.0 && count == std::floor(count))) {
      error = at + ": count must be a whole number from 1 to 10000";
      return false;
    }
    g.count = static_cast<int>(count);
    // The presence of radius alone makes the layer circular, and centre and start_angle are then
    // optional; a straight layer needs both from and to.
    g.on_circle = l.contains("radius");
    if (g.on_circle) {
      if (l.contains("from") || l.contains("to")) {
        error = at + ": a layer is either on a circle (centre, radius) or straight (from, to)";
        return false;
      }
      if (!PointAt(at, l, "centre", false, g.centre, error) ||
          !NumberOf(at, l, "radius", true, g.radius, error) ||
          !NumberOf(at, l, "start_angle", false, g.start_angle, error))
        return false;
    } else if (!PointAt(at, l, "from", true, g.from, error) ||
               !PointAt(at, l, "to", true, g.to, error)) {
      return false;
    }
    in.layers.push_back(g);
  }
  for (std::size_t i = 0; i < bars->size(); ++i) {
    const Json& b = (*bars)[i];
    const std::string at = where + ": bars[" + std::to_string(i) + "]";
    // A bar needs its material, area and position, and no other field is allowed.
    if (!Keys(at, b, {"material", "area", "at"}, error)) return false;
    sections::GeneralBar g;
    if (!TextAt(at, b, "material", g.material, error) ||
        !NumberOf(at, b, "area", true, g.area, error) || !PointAt(at, b, "at", true, g.at, error))
      return false;
    in.bars.push_back(g);
  }
  return true;
}

}  // namespace

bool SectionFromJson(std::string_view text, const std::string& source, sections::SectionInput& out,
                     std::string& error) {
  // Resetting first means a failure part way through leaves no field from an earlier section.
  out = sections::SectionInput();
  // Parsing with exceptions turned off yields a discarded value on bad JSON, which is reported
  // here instead of thrown.
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    error = source + ": not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = source + ": the section must be a JSON object";
    return false;
  }
  if (!TextAt(source, j, "type", out.type, error)) return false;
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      error = source + ": name must be a text";
      return false;
    }
    out.name = j["name"].get<std::string>();
  }
  // units_system defaults to 2 and must be exactly 1 or 2 when given, so 1.5 or 3 is refused
  // before the cast to int.
  double units = 2.0;
  if (!NumberOf(source, j, "units_system", false, units, error)) return false;
  if (units != 1.0 && units != 2.0) {
    error = source + ": units_system must be 1 (lb, in) or 2 (kN, m)";
    return false;
  }
  out.units_system = static_cast<int>(units);
  // From here on, messages name the section type after the source.
  const std::string where = source + ": " + out.type;
  const bool general = out.type == "general";
  // bars is left out of this check because on a shape it is the number of bars, which is a
  // parameter.
  for (const char* k : {"materials", "patches", "layers"}) {
    if (!general && j.contains(k)) {
      error = where + ": " + k + " belong to a general section";
      return false;
    }
  }
  if (!ParamsOf(where, j, true, general, out.params, error)) return false;
  // A non-general type is finished once its parameters are read; only a general section goes on to
  // read its lists.
  return !general || General(j, where, out, error);
}

bool SectionFromFlags(const std::string& shape, const std::vector<FlagValue>& flags,
                      int units_system, const std::string& name, sections::SectionInput& out,
                      std::string& error) {
  out = sections::SectionInput();
  out.type = shape;
  out.name = name;
  out.units_system = units_system;
  // An unknown shape name fails before any flag is read.
  const sections::Catalogue* c = sections::ShapeCatalogue(shape);
  if (c == nullptr) {
    error = "no shape '" + shape + "' (zanto section --parameters lists them)";
    return false;
  }
  for (const FlagValue& f : flags) {
    const ParamSpec* spec = sections::FindParam(*c, f.name);
    ParamValue v;
    // A choice parameter keeps its text as given, even when it looks like a number. Any other flag
    // turns "true" and "false" into 1 and 0, and its other text must pass StrictNumber.
    if (spec != nullptr && spec->kind == ParamKind::kChoice) {
      v = {0.0, f.value, true};
    } else if (f.value == "true" || f.value == "false") {
      v = {f.value == "true" ? 1.0 : 0.0, "", false};
    } else if (double x = 0.0; StrictNumber(f.value, x)) {
      v = {x, "", false};
    } else if (spec != nullptr) {
      error = shape + ": --" + f.name + " must be a number, not '" + f.value + "'";
      return false;
    }
    out.params[f.name] = v;
  }
  return true;
}

}  // namespace zanto::frontend
