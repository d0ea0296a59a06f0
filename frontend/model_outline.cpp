#include "frontend/model_outline.h"

#include "engine/capplate/cap_model_files.h"
#include "engine/capplate/cap_plate_model.h"
#include "engine/model/model_store.h"
#include "engine/model/units.h"
#include "frontend/deck.h"
#include "frontend/text.h"

#include <algorithm>

namespace zanto::frontend {

namespace {
std::string Trimmed(std::string_view s) {
  return std::string(Trim(s));
}

OutlineGroup GroupOf(const ModelStore& m, const PileGroup& g) {
  OutlineGroup o{g.x,         g.y,        g.z, g.alpha, g.beta, g.piles, g.spacing, g.connect_y,
                 g.connect_z, g.property, 0.0, 0,       0.0,    0,       0.0,       0.0};
  o.ls_curve = g.ls_curve;
  if (g.ls_curve > 0 && g.ls_curve <= m.ls_curves.count) {
    const auto& points = m.ls_curves[g.ls_curve].points;
    for (int k = 1; k <= points.count; ++k) {
      o.user_compression = std::max(o.user_compression, points[k].b);
      o.user_uplift = std::max(o.user_uplift, -points[k].b);
    }
  }
  if (g.property < 1 || g.property > m.properties.count) return o;
  const PileProperty& p = m.properties[g.property];
  o.length = p.length;
  o.increments = p.increments;
  if (p.sections.count >= 1) {
    const int c = p.sections[1].cross_section;
    if (c >= 1 && c <= m.cross_sections.count) o.diameter = m.cross_sections[c].top[1];
  }
  return o;
}
}  // namespace

std::string ModelOutline::Name(bool combination, int number) const {
  const std::vector<std::string>& names = combination ? combination_names : case_names;
  if (number < 1 || number > static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(number - 1)];
}

ModelOutline ReadModelOutline(const std::filesystem::path& input) {
  ModelOutline outline;
  try {
    // The run itself reports a faulty input.
    const Deck deck = ReadDeck(input);
    if (!deck.Read()) return outline;
    const ModelStore& m = *deck.store;
    outline.title = Trimmed(m.header.title1);
    outline.title2 = Trimmed(m.header.title2);
    outline.analysis_type = m.header.analysis_type;
    outline.units_system = m.header.units_system;
    const UnitLabels units = UnitLabelsFor(m.header.units_system);
    outline.force = Trimmed(units.force3);
    outline.length = Trimmed(units.length2);
    for (int i = 1; i <= m.cases.count; ++i) outline.case_names.push_back(Trimmed(m.cases[i].name));
    for (int i = 1; i <= m.combinations.count; ++i)
      outline.combination_names.push_back(Trimmed(m.combinations[i].name));
    outline.pile_groups = m.groups.count;
    outline.writes_plate_model =
        m.header.analysis_type == 3 && m.header.flexible_cap == kWriteCapModelFilesOption;
    outline.cap_length = m.cap.length;
    outline.cap_width = m.cap.width;
    outline.cap_thickness = m.cap.thickness;
    for (int i = 1; i <= m.groups.count; ++i) outline.groups.push_back(GroupOf(m, m.groups[i]));
    outline.plate_analysis = CapIsFlexible(m.header) && !outline.writes_plate_model;
    outline.read = true;
  } catch (...) {
    // Out of memory: the run shows no names.
    outline = ModelOutline{};
  }
  return outline;
}

}  // namespace zanto::frontend
