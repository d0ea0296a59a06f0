#include "frontend/check_output.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
using Json = nlohmann::ordered_json;

constexpr const char* kColumns[] = {"analysis", "pile",     "depth",       "check",
                                    "demand",   "capacity", "utilization", "rule"};

Json Pile(int pile) {
  return pile > 0 ? Json(pile) : Json(nullptr);
}
Json Depth(const CheckRow& r) {
  return r.has_depth ? Json(r.depth) : Json(nullptr);
}
Json Limit(double v) {
  return v > 0.0 ? Json(v) : Json(nullptr);
}

Json RowObject(const CheckRow& r) {
  return Json{{"check", r.check},
              {"pile", Pile(r.pile)},
              {"depth", Depth(r)},
              {"analysis", r.analysis},
              {"demand", r.demand},
              {"capacity", r.capacity},
              {"utilization", r.utilization},
              {"rule", r.rule}};
}

Json Design(const DesignChecks& c) {
  const DesignData& d = c.data;
  const design::AxialFactors& a = d.axial;
  const bool fs = a.method == design::AxialMethod::kSafetyFactor;
  Json j;
  j["file"] = c.file;
  j["axial_method"] = fs ? "safety_factor" : "resistance_factors";
  j["factors"] =
      fs ? Json{{"compression", a.fs_compression}, {"uplift", a.fs_uplift}, {"block", a.fs_block}}
         : Json{{"compression", a.phi_compression},
                {"uplift", a.phi_uplift},
                {"block", a.phi_block}};
  j["limits"] = Json{{"head_deflection", Limit(d.head_deflection)},
                     {"head_rotation", Limit(d.head_rotation)},
                     {"cap_settlement", Limit(d.cap_settlement)}};
  Json props = Json::array();
  for (const PropertyDesign& p : d.properties) {
    Json e{{"property", p.property}};
    e["section"] = p.has_section ? Json(p.section_source) : Json(nullptr);
    e["name"] = p.has_section ? Json(p.section.section.name) : Json(nullptr);
    e["code"] = p.has_section ? Json(std::string(sections::CodeName(p.section.section.code)))
                              : Json(nullptr);
    e["compression_capacity"] = Limit(p.compression_capacity);
    e["uplift_capacity"] = Limit(p.uplift_capacity);
    props.push_back(e);
  }
  j["properties"] = props;
  if (c.has_block) {
    const design::Block& b = c.block;
    j["block"] = Json{{"width", b.width},
                      {"length", b.length},
                      {"depth", b.depth},
                      {"side_cohesion", b.side_cohesion},
                      {"base_cohesion", b.base_cohesion},
                      {"Nc", design::SkemptonNc(b)},
                      {"ultimate", c.block_capacity}};
  } else {
    j["block"] = nullptr;
  }
  return j;
}

std::string Number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Quoted(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string q = "\"";
  for (char c : text) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}
}  // namespace

std::string ChecksJsonText(const DesignChecks& c) {
  Json j;
  j["design"] = Design(c);
  Json columns = Json::array();
  for (const char* c : kColumns) columns.push_back(c);
  j["columns"] = columns;
  Json rows = Json::array();
  for (const CheckRow& r : c.rows)
    rows.push_back(Json::array({r.analysis, Pile(r.pile), Depth(r), r.check, r.demand, r.capacity,
                                r.utilization, r.rule}));
  j["rows"] = rows;
  Json governing = Json::array(), piles = Json::array();
  for (const Governing& g : c.governing) governing.push_back(RowObject(g.row));
  for (const Governing& g : c.piles) piles.push_back(RowObject(g.row));
  j["governing"] = governing;
  j["piles"] = piles;
  j["failing"] = c.Failing();
  j["notes"] = c.notes;
  return j.dump();
}

bool WriteChecksCsv(const DesignChecks& c, const fs::path& dir, std::string& error) {
  const fs::path path = dir / "checks.csv";
  std::ofstream out(path, std::ios::binary);
  for (std::size_t i = 0; i < std::size(kColumns); ++i) out << (i ? "," : "") << kColumns[i];
  out << '\n';
  for (const CheckRow& r : c.rows) {
    out << Quoted(r.analysis) << ',' << (r.pile > 0 ? std::to_string(r.pile) : "") << ','
        << (r.has_depth ? Number(r.depth) : "") << ',' << r.check << ',' << Number(r.demand) << ','
        << Number(r.capacity) << ',' << Number(r.utilization) << ',' << Quoted(r.rule) << '\n';
  }
  out.close();
  if (out) return true;
  error = "cannot write " + path.string();
  return false;
}

void PrintCheckSummary(std::ostream& out, const DesignChecks& c, const std::string& shown,
                       std::size_t count) {
  const int failing = c.Failing();
  out << "\nDesign checks (" << shown << "): " << c.rows.size() << " values, ";
  if (failing == 0)
    out << "all within 1.0\n";
  else
    out << failing << " above 1.0\n";
  const std::vector<CheckRow> top = HighestUtilizations(c, count);
  if (!top.empty()) {
    char line[200];
    std::snprintf(line, sizeof line, "  %-18s %5s %8s  %-26s %12s %12s %7s\n", "check", "pile",
                  "depth", "analysis", "demand", "capacity", "util.");
    out << line;
    for (const CheckRow& r : top) {
      const std::string pile = r.pile > 0 ? std::to_string(r.pile) : "all";
      char depth[32] = "";
      if (r.has_depth) std::snprintf(depth, sizeof depth, "%.2f", r.depth);
      std::snprintf(line, sizeof line, "  %-18s %5s %8s  %-26s %12.4g %12.4g %7.3f%s\n",
                    r.check.c_str(), pile.c_str(), depth, r.analysis.c_str(), r.demand, r.capacity,
                    r.utilization, r.utilization > 1.0 ? "  FAILS" : "");
      out << line;
    }
  }
  for (const std::string& n : c.notes) out << "  note: " << n << "\n";
}

}  // namespace zanto::frontend
