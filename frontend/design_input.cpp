#include "frontend/design_input.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "frontend/section_input.h"
#include "sections/shapes.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
using Json = nlohmann::json;

constexpr std::string_view kDesignSuffix = ".design.json";

// The keys each object may hold: a misspelt key is refused rather than
// silently leaving a limit unchecked.
const std::set<std::string> kTopKeys = {"units_system", "axial", "limits", "block", "piles"};
const std::set<std::string> kAxialKeys = {"method",   "fs_compression",  "fs_uplift",
                                          "fs_block", "phi_compression", "phi_uplift",
                                          "phi_block"};
const std::set<std::string> kLimitKeys = {"head_deflection", "head_rotation", "cap_settlement"};
const std::set<std::string> kBlockKeys = {"side_cohesion", "base_cohesion", "width", "length",
                                          "depth"};
const std::set<std::string> kPileKeys = {"property", "section", "compression_capacity",
                                         "uplift_capacity"};

class Reader {
 public:
  Reader(const std::string& source, std::string& error) : source_(source), error_(error) {}

  bool Fail(const std::string& field, const std::string& text) {
    error_ = source_ + ": " + (field.empty() ? "" : "field '" + field + "': ") + text;
    return false;
  }

  bool Keys(const Json& j, const std::string& field, const std::set<std::string>& keys) {
    if (!j.is_object()) return Fail(field, "must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (keys.count(it.key()) == 0)
        return Fail(field.empty() ? it.key() : field + "." + it.key(), "unknown field");
    }
    return true;
  }

  // A number of the object `j` at `key`, when present, within [lo, hi].
  bool Number(const Json& j, const std::string& path, const std::string& key, double lo, double hi,
              bool lo_open, double& out) {
    if (!j.contains(key)) return true;
    const std::string field = path.empty() ? key : path + "." + key;
    const Json& v = j.at(key);
    if (!v.is_number()) return Fail(field, "must be a number");
    const double x = v.get<double>();
    if (x < lo || (lo_open && x == lo) || x > hi) {
      std::string range = (lo_open ? "greater than " : "at least ") + Text(lo);
      if (hi < kHuge) range += " and at most " + Text(hi);
      return Fail(field, "must be " + range + ", not " + Text(x));
    }
    out = x;
    return true;
  }

  static constexpr double kHuge = 1e300;

 private:
  static std::string Text(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
  }
  const std::string& source_;
  std::string& error_;
};

bool ReadAxial(Reader& r, const Json& j, design::AxialFactors& a) {
  if (!r.Keys(j, "axial", kAxialKeys)) return false;
  if (j.contains("method")) {
    const Json& m = j.at("method");
    if (m == "safety_factor")
      a.method = design::AxialMethod::kSafetyFactor;
    else if (m == "resistance_factors")
      a.method = design::AxialMethod::kResistanceFactors;
    else
      return r.Fail("axial.method", "must be \"safety_factor\" or \"resistance_factors\"");
  }
  const double big = Reader::kHuge;
  return r.Number(j, "axial", "fs_compression", 1.0, big, false, a.fs_compression) &&
         r.Number(j, "axial", "fs_uplift", 1.0, big, false, a.fs_uplift) &&
         r.Number(j, "axial", "fs_block", 1.0, big, false, a.fs_block) &&
         r.Number(j, "axial", "phi_compression", 0.0, 1.0, true, a.phi_compression) &&
         r.Number(j, "axial", "phi_uplift", 0.0, 1.0, true, a.phi_uplift) &&
         r.Number(j, "axial", "phi_block", 0.0, 1.0, true, a.phi_block);
}

bool ReadSection(Reader& r, const Json& v, const std::string& field, const fs::path& base,
                 PropertyDesign& p) {
  std::string text, source;
  if (v.is_string()) {
    const fs::path file = base / v.get<std::string>();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return r.Fail(field, "no section file " + file.string());
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) return r.Fail(field, "cannot read " + file.string());
    source = file.string();
    p.section_source = v.get<std::string>();
  } else if (v.is_object()) {
    text = v.dump();
    source = "inline";
    p.section_source = "inline";
  } else {
    return r.Fail(field, "must be a section file's path or a section object");
  }
  sections::SectionInput input;
  sections::SectionDefinition definition;
  std::string why;
  if (!SectionFromJson(text, source, input, why) || !sections::BuildSection(input, definition, why))
    return r.Fail(field, why);
  sections::AnalysisOptions options;  // the diagrams and strengths only
  if (!sections::AnalyseSection(definition, options, p.section, why)) return r.Fail(field, why);
  p.has_section = true;
  return true;
}

bool ReadPiles(Reader& r, const Json& j, const fs::path& base, DesignData& d) {
  if (!j.is_array()) return r.Fail("piles", "must be an array");
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string field = "piles[" + std::to_string(i) + "]";
    const Json& e = j[i];
    if (!r.Keys(e, field, kPileKeys)) return false;
    PropertyDesign p;
    if (!e.contains("property") || !e.at("property").is_number_integer() ||
        e.at("property").get<long long>() < 1)
      return r.Fail(field + ".property", "must be a pile property's number, 1 or more");
    p.property = static_cast<int>(e.at("property").get<long long>());
    if (d.Property(p.property) != nullptr)
      return r.Fail(field + ".property", "property " + std::to_string(p.property) + " twice");
    const double big = Reader::kHuge;
    if (!r.Number(e, field, "compression_capacity", 0.0, big, true, p.compression_capacity) ||
        !r.Number(e, field, "uplift_capacity", 0.0, big, true, p.uplift_capacity))
      return false;
    if (e.contains("section") && !ReadSection(r, e.at("section"), field + ".section", base, p))
      return false;
    if (p.has_section && d.units_system != 0 &&
        static_cast<int>(p.section.section.units) != d.units_system)
      return r.Fail(field + ".section", "the section's units system is not the design data's");
    d.properties.push_back(std::move(p));
  }
  return true;
}
}  // namespace

const PropertyDesign* DesignData::Property(int number) const {
  for (const PropertyDesign& p : properties)
    if (p.property == number) return &p;
  return nullptr;
}

fs::path DesignFileBeside(const fs::path& model) {
  fs::path file = model;
  file.replace_extension();
  file += std::string(kDesignSuffix);
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

bool DesignFromJson(const std::string& text, const std::string& source, const fs::path& base,
                    DesignData& out, std::string& error) {
  Reader r(source, error);
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return r.Fail("", "not valid JSON");
  if (!r.Keys(j, "", kTopKeys)) return false;
  if (j.contains("units_system")) {
    const Json& u = j.at("units_system");
    if (!u.is_number_integer() || (u != 1 && u != 2))
      return r.Fail("units_system", "must be 1 (lb, in) or 2 (kN, m)");
    out.units_system = u.get<int>();
  }
  if (j.contains("axial") && !ReadAxial(r, j.at("axial"), out.axial)) return false;
  if (j.contains("limits")) {
    const Json& l = j.at("limits");
    const double big = Reader::kHuge;
    if (!r.Keys(l, "limits", kLimitKeys) ||
        !r.Number(l, "limits", "head_deflection", 0.0, big, true, out.head_deflection) ||
        !r.Number(l, "limits", "head_rotation", 0.0, big, true, out.head_rotation) ||
        !r.Number(l, "limits", "cap_settlement", 0.0, big, true, out.cap_settlement))
      return false;
  }
  if (j.contains("block")) {
    const Json& b = j.at("block");
    design::Block& k = out.block.block;
    const double big = Reader::kHuge;
    if (!r.Keys(b, "block", kBlockKeys)) return false;
    for (const char* key : {"side_cohesion", "base_cohesion"})
      if (!b.contains(key)) return r.Fail(std::string("block.") + key, "missing");
    if (!r.Number(b, "block", "side_cohesion", 0.0, big, false, k.side_cohesion) ||
        !r.Number(b, "block", "base_cohesion", 0.0, big, false, k.base_cohesion) ||
        !r.Number(b, "block", "width", 0.0, big, true, k.width) ||
        !r.Number(b, "block", "length", 0.0, big, true, k.length) ||
        !r.Number(b, "block", "depth", 0.0, big, true, k.depth))
      return false;
    out.block.given = true;
  }
  if (j.contains("piles") && !ReadPiles(r, j.at("piles"), base, out)) return false;
  return true;
}

bool ReadDesignFile(const fs::path& file, DesignData& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error = file.string() + ": design file not found";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) {
    error = "cannot read " + file.string();
    return false;
  }
  out = DesignData();
  out.file = file;
  return DesignFromJson(text, file.string(), file.parent_path(), out, error);
}

}  // namespace zanto::frontend
