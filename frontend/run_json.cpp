/*
 * Turns a RunRecord read from a finished run into one ordered JSON document, then writes it to a
 * file or to standard output. RunJsonText builds the top level: the run status, the model outline
 * (null when unread), the result column catalog, one entry per case outcome in record order, and
 * the printed and curve-file curves. The helpers in the anonymous namespace each build one of
 * these members from the record. Analysis finds each outcome's results and factors through
 * RunRecord::ResultsOf and FactorsOf, and PMultiplier draws on several parts of the record to
 * choose a factor. Because ordered_json is used, members appear in the order they are inserted.
 */
#include "frontend/run_json.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/run/version.h"
#include "frontend/check_output.h"
#include "frontend/column_catalog.h"
#include "frontend/run_summary.h"

namespace zanto::frontend {

namespace {
using Json = nlohmann::ordered_json;

// Degrees per radian. Dividing an angle in degrees by it gives radians for std::cos and std::sin;
// for example, 90 / kDegrees ≈ 1.5708.
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

Json Components(const std::vector<double>& v, bool forces) {
  Json j = Json::object();
  // The loop stops at the shorter of the key list and the value vector, so neither is read past
  // its end.
  const auto keys = ComponentKeys(static_cast<int>(v.size()));
  for (std::size_t i = 0; i < keys.size() && i < v.size(); ++i)
    j[std::string(forces ? keys[i].force : keys[i].disp)] = v[i];
  return j;
}

Json Top(const PileTop& top, int components) {
  Json d = Json::object(), f = Json::object();
  // Unlike Components, values are picked by each key's slot, so a top with fewer components reads
  // only the slots its keys name.
  for (const ComponentKey& k : ComponentKeys(components)) {
    d[std::string(k.disp)] = top.disp[k.slot];
    f[std::string(k.force)] = top.force[k.slot];
  }
  return Json{{"displacement", d}, {"force", f}};
}

Json Units(const UnitNames& u, int system) {
  // The numeric system code is written beside the names it selected.
  return Json{{"system", system},
              {"name", u.system},
              {"force", u.force},
              {"length", u.length},
              {"angle", u.angle},
              {"moment", u.moment},
              {"force_per_length", u.force_per_length},
              {"stress", u.stress},
              {"rigidity", u.rigidity}};
}

// A pile group: its head, batter and axis (a unit vector from the head
// towards the tip, global axes) and its pile.
Json Group(const OutlineGroup& g, int number, bool planar) {
  Json j;
  j["group"] = number;
  double axis[3];
  // In the plane, alpha alone turns the axis within x–y: alpha 0 gives (1, 0) and alpha 90 gives
  // about (0, 1). Head z is left out.
  if (planar) {
    const double a = g.alpha / kDegrees;
    axis[0] = std::cos(a);
    axis[1] = std::sin(a);
    axis[2] = 0.0;
    j["head"] = Json{{"x", g.x}, {"y", g.y}};
    j["batter"] = Json{{"angle", g.alpha}};
  } else {
    // Beta tilts the axis toward x, and alpha turns the remaining cos(beta) part between y and z.
    // With alpha = beta = 0 the axis is (0, 1, 0). It stays a unit vector because sin²b +
    // cos²b(cos²a + sin²a) = 1.
    const double a = g.alpha / kDegrees, b = g.beta / kDegrees;
    axis[0] = std::sin(b);
    axis[1] = std::cos(a) * std::cos(b);
    axis[2] = std::sin(a) * std::cos(b);
    j["head"] = Json{{"x", g.x}, {"y", g.y}, {"z", g.z}};
    j["batter"] = Json{{"alpha", g.alpha}, {"beta", g.beta}};
  }
  const double head[3] = {g.x, g.y, g.z};
  Json ax, tip;
  const char* names[3] = {"x", "y", "z"};
  // Axis and tip carry the same coordinates as head: two in the plane, three otherwise. The tip
  // lies `length` along the axis from the head.
  for (int i = 0; i < (planar ? 2 : 3); ++i) {
    ax[names[i]] = axis[i];
    tip[names[i]] = head[i] + g.length * axis[i];
  }
  j["axis"] = ax;
  j["tip"] = tip;
  j["piles"] = g.piles;
  if (planar) j["spacing"] = g.spacing;
  // One connection per lateral direction: y alone in the plane, y and z otherwise.
  j["connection"] = planar ? Json::array({g.connect_y}) : Json::array({g.connect_y, g.connect_z});
  j["property"] = g.property;
  j["length"] = g.length;
  j["increments"] = g.increments;
  j["diameter"] = g.diameter;
  return j;
}

Json Factors(const std::vector<ReductionFactor>& rows) {
  Json a = Json::array();
  for (const ReductionFactor& r : rows)
    a.push_back(Json{{"group", r.group}, {"p_factor", r.p_factor}, {"y_factor", r.y_factor}});
  return a;
}

Json Model(const RunRecord& r) {
  const ModelOutline& m = r.model;
  // Analysis type 2 selects the planar layout; PMultiplier uses the same test.
  const bool planar = m.analysis_type == 2;
  Json j;
  j["title"] = Json::array({m.title, m.title2});
  j["analysis_type"] = m.analysis_type;
  j["units"] = Units(UnitsOf(m.units_system), m.units_system);
  j["cap"] = Json{{"length", m.cap_length}, {"width", m.cap_width}, {"thickness", m.cap_thickness}};
  Json groups = Json::array();
  for (std::size_t i = 0; i < m.groups.size(); ++i)
    groups.push_back(Group(m.groups[i], static_cast<int>(i + 1), planar));
  j["pile_groups"] = groups;
  auto names = [](const std::vector<std::string>& list) {
    Json a = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i)
      a.push_back(Json{{"number", i + 1}, {"name", list[i]}});
    return a;
  };
  j["load_cases"] = names(m.case_names);
  j["load_combinations"] = names(m.combination_names);
  Json echo = Json::array();
  for (const EchoReductionFactors& t : r.echo_factors)
    echo.push_back(Json{{"direction", t.direction}, {"factors", Factors(t.rows)}});
  j["reduction_factors"] = echo;
  return j;
}

Json Columns(const ModelOutline& m) {
  const UnitNames u = UnitsOf(m.units_system);
  Json a = Json::array();
  // Every catalog column is listed, whether or not any pile wrote it, and this happens even when
  // the model itself is written as null.
  for (const ColumnInfo& c : ResultColumns()) {
    a.push_back(Json{{"column", c.column},
                     {"key", c.key},
                     {"heading", ColumnHeading(c.column, m.analysis_type, m.units_system)},
                     {"quantity", QuantityName(c.quantity)},
                     {"unit", UnitOf(c.quantity, u)}});
  }
  return a;
}

Json Pile(const PileHead& p, int components) {
  Json j;
  j["group"] = p.group;
  Json head;
  // The global-frame top appears only when the pile has one; the pile-frame top is always written.
  if (p.has_global) head["global"] = Top(p.global, components);
  head["pile"] = Top(p.local, components);
  // The force vectors are those the pile exerts on the cap; the axial
  // force is stated as engineers read it, compression positive.
  head["axial_force"] = -p.local.force[0];
  head["stress"] = p.stress;
  j["head"] = head;
  const NodeTable& t = p.nodes;
  Json columns = Json::array(), values = Json::object(), extremes = Json::object();
  for (const ColumnInfo& c : ResultColumns()) {
    // Catalog columns are numbered from 1, so slot i of `written` and `values` belongs to column i
    // + 1.
    const std::size_t i = static_cast<std::size_t>(c.column - 1);
    // Unwritten columns are left out of columns, values and extremes alike, so `columns` names
    // exactly the keys in `values`.
    if (!t.written[i]) continue;
    const std::string key(c.key);
    columns.push_back(key);
    values[key] = t.values[i];
    // Without depths there is no location for an extreme, so extremes are skipped while the values
    // are still kept.
    if (t.x.empty()) continue;
    const Extremes e = ColumnExtremes(t, i);
    extremes[key] = Json{{"min", e.min}, {"x_min", e.x_min}, {"max", e.max}, {"x_max", e.x_max}};
  }
  j["profile"] = Json{{"columns", columns}, {"x", t.x}, {"values", values}};
  j["extremes"] = extremes;
  return j;
}

Json Matrices(const std::vector<StiffnessMatrix>& list, const char* index_name) {
  Json a = Json::array();
  for (const StiffnessMatrix& m : list) {
    // index_name lets one shape serve both cap stiffness per level and foundation stiffness per
    // point. Load and displacement are added only when recorded.
    Json j{{index_name, m.index}, {"factor", m.factor}, {"failed", m.failed}};
    if (!m.load.empty()) j["load"] = Components(m.load, true);
    if (!m.disp.empty()) j["displacement"] = Components(m.disp, false);
    j["stiffness"] = m.rows;
    a.push_back(j);
  }
  return a;
}

Json Estimation(const EstimationRecords& e, const CaseOutcome& c) {
  // Every member is optional. When nothing was recorded the object stays empty, and Analysis then
  // omits it.
  Json j = Json::object();
  if (!e.flexibility.empty()) {
    Json dofs = Json::array();
    for (const FlexibilityDof& d : e.flexibility) {
      Json levels = Json::array();
      for (const FlexibilityLevel& l : d.levels) {
        levels.push_back(Json{{"level", l.level},
                              {"skipped", l.skipped},
                              {"failed", l.failed},
                              {"load", l.load},
                              {"displacement_dof", l.disp_dof},
                              {"displacement", l.disp}});
      }
      dofs.push_back(Json{{"dof", d.dof}, {"name", d.name}, {"levels", levels}});
    }
    j["cap_flexibility"] = dofs;
  }
  if (!e.cap_stiffness.empty()) j["cap_stiffness"] = Matrices(e.cap_stiffness, "level");
  if (!e.foundation.empty()) j["foundation_stiffness"] = Matrices(e.foundation, "point");
  if (!c.estimation.empty()) {
    Json outcomes = Json::array();
    for (const EstimationOutcome& o : c.estimation)
      outcomes.push_back(Json{{"run", o.label}, {"status", o.status}, {"text", o.text}});
    j["outcomes"] = outcomes;
  }
  if (!e.other_lines.empty()) j["unread_lines"] = e.other_lines;
  return j;
}

// The axial interaction of the piles, when the model has it on.
Json Settlement(const AnalysisResults& res) {
  Json piles = Json::array();
  for (const PileSettlement& p : res.settlement) {
    piles.push_back(Json{{"group", p.group},
                         {"axial_force", p.axial_force},
                         {"own", p.own},
                         {"interaction", p.interaction},
                         {"total", p.total}});
  }
  Json j{{"interaction_factors", res.interaction_factors}, {"piles", piles}};
  const std::vector<double>& g = res.group_settlement;
  // group_settlement is used only when it holds exactly three values (group, single pile, ratio);
  // any other size makes all three null.
  j["group"] = g.size() == 3 ? Json(g[0]) : Json(nullptr);
  j["single_pile"] = g.size() == 3 ? Json(g[1]) : Json(nullptr);
  j["ratio"] = g.size() == 3 ? Json(g[2]) : Json(nullptr);
  return j;
}

Json Analysis(const RunRecord& r, const CaseOutcome& c) {
  Json j;
  j["id"] = AnalysisId(c);
  j["kind"] = AnalysisKindName(c);
  j["number"] = c.number;
  j["name"] = AnalysisName(r.model, c);
  // A negative status is written as null instead of a code and text.
  j["status"] = c.status < 0 ? Json(nullptr) : Json{{"code", c.status}, {"text", c.text}};
  const AnalysisResults* res = r.ResultsOf(c);
  // With no results, an empty record still lets the outcome's own estimation runs be written.
  const EstimationRecords none;
  const Json estimation = Estimation(res != nullptr ? res->estimation : none, c);
  if (!estimation.empty()) j["estimation"] = estimation;
  if (const AnalysisReductionFactors* f = r.FactorsOf(c); f != nullptr)
    j["reduction_factors"] = Factors(f->rows);
  // Without results, cap is null and piles is empty, yet id, status, estimation and factors above
  // are kept.
  if (res == nullptr || !res->HasResults()) {
    j["cap"] = nullptr;
    j["piles"] = Json::array();
    return j;
  }
  j["cap"] =
      Json{{"load", Components(res->load, true)}, {"displacement", Components(res->cap, false)}};
  Json piles = Json::array();
  for (const PileHead& p : res->piles) piles.push_back(Pile(p, res->components));
  j["piles"] = piles;
  if (!res->settlement.empty()) j["settlement"] = Settlement(*res);
  return j;
}

Json Curves(const std::vector<GeneratedCurve>& list, const char* x, const char* y) {
  Json a = Json::array();
  // x and y name the two arrays, such as displacement/load or rotation/torque.
  for (const GeneratedCurve& c : list)
    a.push_back(Json{{"property", c.property}, {"group", c.group}, {x, c.x}, {y, c.y}});
  return a;
}

// The group p-multiplier that the printed curves of `group` carry: the one
// the curve data file states; else the combined factor of the last analysis
// that ran, as its summary table prints it (4 decimals), since the curves
// are printed after the last analysis with the factors it left. Two
// dimensions and a model without group reduction carry 1. Null when the
// last analysis printed no factors (it failed before its tables).
Json PMultiplier(const RunRecord& r, int group) {
  for (const CurveFileGroup& g : r.curve_file.groups)
    if (g.group == group) return g.p_multiplier;
  if (r.model.analysis_type == 2) return 1.0;
  // When the report echoed no factors, an existing report means 1.0 and a missing one means null.
  // Filesystem errors go to ec, which reads as missing, instead of throwing.
  if (r.echo_factors.empty()) {
    std::error_code ec;
    return std::filesystem::exists(r.files.report, ec) ? Json(1.0) : Json(nullptr);
  }
  const CaseOutcome* last = nullptr;
  // Envelope passes are skipped, so `last` is the final non-envelope outcome in file order.
  for (const CaseOutcome& c : r.cases)
    if (!c.envelope) last = &c;
  const AnalysisReductionFactors* f = last != nullptr ? r.FactorsOf(*last) : nullptr;
  if (f == nullptr) return nullptr;
  for (const ReductionFactor& row : f->rows)
    if (row.group == group) return row.p_factor;
  // A group absent from that table also gives null.
  return nullptr;
}

Json PyCurves(const RunRecord& r) {
  Json a = Json::array();
  for (const PrintedPyCurve& c : r.curves.py) {
    Json j{{"request", c.request}, {"group", c.group}};
    // Depth is null when the printed curve stated none.
    j["depth"] = c.has_depth ? Json(c.depth) : Json(nullptr);
    j["p_multiplier"] = PMultiplier(r, c.group);
    j["y"] = c.y;
    j["p"] = c.p;
    a.push_back(j);
  }
  return a;
}

// The p-y curves of the curve data file, per group; null when the run
// wrote none.
Json CurveFilePyCurves(const CurveFile& file) {
  if (!file.present) return nullptr;
  Json a = Json::array();
  for (const CurveFileGroup& g : file.groups) {
    Json curves = Json::array();
    for (const CurveFilePyCurve& c : g.curves)
      curves.push_back(Json{{"depth", c.depth}, {"y", c.y}, {"p", c.p}});
    a.push_back(Json{{"group", g.group},
                     {"p_multiplier", g.p_multiplier},
                     {"y_multiplier", g.y_multiplier},
                     {"curves", curves}});
  }
  return a;
}
}  // namespace

std::string RunJsonText(const RunRecord& r, const DesignChecks* checks) {
  Json j;
  j["schema_version"] = kResultsSchemaVersion;
  j["zanto_version"] = Version();
  Json run;
  // A negative run_status means the log stated none; status is then null and the message says so.
  run["status"] = r.run_status < 0 ? Json(nullptr) : Json(r.run_status);
  run["message"] =
      r.run_status < 0 ? "the runtime log states no final status" : StatusText(r.run_status);
  run["input"] = r.files.input.string();
  run["folder"] = r.files.folder.string();
  j["run"] = run;
  j["model"] = r.model.read ? Model(r) : Json(nullptr);
  j["columns"] = Columns(r.model);
  Json analyses = Json::array();
  for (const CaseOutcome& c : r.cases) analyses.push_back(Analysis(r, c));
  j["analyses"] = analyses;
  j["py_curves"] = PyCurves(r);
  j["curve_file_py_curves"] = CurveFilePyCurves(r.curve_file);
  j["load_settlement_curves"] = Curves(r.curves.load_settlement, "displacement", "load");
  j["torque_rotation_curves"] = Curves(r.curves.torque_rotation, "rotation", "torque");
  // ChecksJsonText's text is parsed back so the checks nest as a JSON object rather than as a
  // string.
  if (checks != nullptr) j["checks"] = Json::parse(ChecksJsonText(*checks));
  // dump() without an indent gives one compact line.
  return j.dump() + "\n";
}

bool WriteRunJson(const RunRecord& record, const std::filesystem::path& file, std::string& error,
                  const DesignChecks* checks) {
  const std::string text = RunJsonText(record, checks);
  // "-" selects standard output. The flush comes before the state test so that a failed write
  // shows up.
  if (file == "-") {
    std::cout << text;
    std::cout.flush();
    if (std::cout) return true;
    error = "cannot write the JSON to standard output";
    return false;
  }
  // Binary mode keeps each "\n" as written on platforms that translate line ends.
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing before the test makes a failed final flush show in the stream state.
  out.close();
  if (out) return true;
  error = "cannot write " + file.string();
  return false;
}

}  // namespace zanto::frontend
