#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/model/section_properties.h"
#include "engine/report/report_writer.h"

// Table E, the pile properties and their sections, and the section property
// table prepared from them.
namespace zanto::echo {

namespace {
constexpr std::string_view kTableE = "     * TABLE E *   PILE GEOMETRY AND PROPERTIES ";
constexpr std::string_view kPileType1 = "     PILE TYPE = 1 - DRIVEN PILE";
constexpr std::string_view kPileType2 = "               = 2 - DRILLED SHAFT";
constexpr std::string_view kPileSections = "     * PILE SECTIONS *";

constexpr std::array<Column, 5> kPropertyColumns = {{{"PROP", Unit::None, 9},
                                                     {"SECTS", Unit::None, 7},
                                                     {"INC", Unit::None, 7},
                                                     {"PILE TYPE", Unit::None, 11},
                                                     {"LENGTH", Unit::Length}}};
// Sections; the moment-curvature set columns follow only when sets exist.
constexpr std::array<Column, 6> kSectionColumns = {{{"PROP", Unit::None, 9},
                                                    {"SECT", Unit::None, 6},
                                                    {"FROM", Unit::Length},
                                                    {"TO", Unit::Length},
                                                    {"CROSS SECT", Unit::None, 12},
                                                    {"E", Unit::Stress}}};
constexpr std::array<Column, 8> kSectionColumns3D = {
    {kSectionColumns[0], kSectionColumns[1], kSectionColumns[2], kSectionColumns[3],
     kSectionColumns[4], kSectionColumns[5], Column{"SET NLEIy", Unit::None, 11},
     Column{"SET NLEIz", Unit::None, 11}}};
constexpr std::array<Column, 7> kSectionColumns2D = {
    {kSectionColumns[0], kSectionColumns[1], kSectionColumns[2], kSectionColumns[3],
     kSectionColumns[4], kSectionColumns[5], Column{"SET_NLEI", Unit::None, 10}}};

void WriteSections(Channel& out, const ModelStore& store, const UnitLabels& u) {
  const bool three_d = IsThreeDimensional(store.header);
  const bool sets = store.header.moment_curvature == 1;
  std::span<const Column> columns = kSectionColumns;
  if (sets) {
    columns = three_d ? std::span<const Column>(kSectionColumns3D)
                      : std::span<const Column>(kSectionColumns2D);
  }
  WriteEmptyLines(out, 1);
  out.WriteLine(kPileSections);
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, columns);
  for (int p = 1; p <= store.properties.count; ++p) {
    const PileProperty& property = store.properties[p];
    for (int s = 1; s <= property.sections.count; ++s) {
      const PileSection& section = property.sections[s];
      WriteIntCell(out, columns[0], p);
      WriteIntCell(out, columns[1], s);
      WriteRealCell(out, columns[2], section.from);
      WriteRealCell(out, columns[3], section.to);
      WriteIntCell(out, columns[4], section.cross_section);
      WriteRealCell(out, columns[5], section.e);
      if (sets) {
        WriteIntCell(out, columns[6], section.mc_set_y);
        if (three_d) WriteIntCell(out, columns[7], section.mc_set_z);
      }
      EndLine(out);
    }
  }
}
}  // namespace

void WritePropertyTables(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableE);
  WriteEmptyLines(out, 1);
  out.WriteLine(kPileType1);
  out.WriteLine(kPileType2);
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, kPropertyColumns);
  for (int p = 1; p <= store.properties.count; ++p) {
    const PileProperty& property = store.properties[p];
    WriteIntCell(out, kPropertyColumns[0], p);
    WriteIntCell(out, kPropertyColumns[1], property.sections.count);
    WriteIntCell(out, kPropertyColumns[2], property.increments);
    WriteIntCell(out, kPropertyColumns[3], property.pile_type);
    WriteRealCell(out, kPropertyColumns[4], property.length);
    EndLine(out);
  }
  WriteSections(out, store, u);
}

void PrepareSectionProperties(ModelStore& store) {
  FillSectionProperties(store.properties, store.cross_sections, store.work.sections);
  int fewest = 0;
  for (int p = 1; p <= store.properties.count; ++p) {
    const int n = store.properties[p].increments;
    fewest = p == 1 ? n : std::min(fewest, n);
  }
  store.work.min_increments = fewest;
}

}  // namespace zanto::echo
