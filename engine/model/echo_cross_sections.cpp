#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/report/report_writer.h"

// The cross sections as given, and their properties table (the values as
// entered, before any default).
namespace zanto::echo {

namespace {
constexpr std::string_view kCrossSections = "     * PILE CROSS SECTIONS *";
constexpr std::string_view kCrossSection = "      CROSS SECTION       : ";
constexpr std::string_view kSectionName = "      SECTION NAME        : ";
constexpr std::string_view kSectionType = "      CROSS SECTION TYPE  :";
constexpr std::string_view kTaperedIndent = "     ";
constexpr std::string_view kTapered = " TAPERED SECTION       ";
constexpr std::string_view kTopBottom = "         TOP                  BOTTOM";
constexpr std::string_view kDimensionIndent = "      ";
constexpr int kNameWidth = 32;

constexpr std::string_view kEquivalentDiameter = " EQUIVALENT DIAMETER : ";
constexpr std::string_view kExternalDiameter = " EXTERNAL DIAMETER   : ";
constexpr std::string_view kInternalDiameter = " INTERNAL DIAMETER   : ";
constexpr std::string_view kExternalWidth = " EXTERNAL WIDTH      : ";
constexpr std::string_view kExternalDepth = " EXTERNAL DEPTH      : ";
constexpr std::string_view kInternalWidth = " INTERNAL WIDTH      : ";
constexpr std::string_view kInternalDepth = " INTERNAL DEPTH      : ";
constexpr std::string_view kFlangeThickness = " FLANGE THICKNESS    : ";
constexpr std::string_view kWebThickness = " WEB THICKNESS       : ";
constexpr std::string_view kShearModulus = " SHEAR MODULUS       : ";
constexpr int kShearModulusValue = 9;

// One dimension line: its label and the position of its value in the set.
struct Dimension {
  std::string_view label;
  int value;
};
// Section types 0 general, 1 circular pipe, 2 rectangular pipe, 3 I section
// and any other code the H section, which has the dimensions of an I.
struct SectionType {
  std::string_view text;
  std::array<Dimension, 5> dimensions;
  int count;
};
constexpr std::array<SectionType, 5> kTypes = {{
    {" GENERAL SECTION  ", {{{kEquivalentDiameter, 1}}}, 1},
    {" CIRCULAR PIPE    ", {{{kExternalDiameter, 1}, {kInternalDiameter, 2}}}, 2},
    {" RECTANGULAR PIPE ",
     {{{kEquivalentDiameter, 1},
       {kExternalWidth, 3},
       {kExternalDepth, 4},
       {kInternalWidth, 5},
       {kInternalDepth, 6}}},
     5},
    {" I SECTION        ",
     {{{kEquivalentDiameter, 1},
       {kExternalWidth, 3},
       {kExternalDepth, 4},
       {kFlangeThickness, 7},
       {kWebThickness, 8}}},
     5},
    {" H SECTION        ",
     {{{kEquivalentDiameter, 1},
       {kExternalWidth, 3},
       {kExternalDepth, 4},
       {kFlangeThickness, 7},
       {kWebThickness, 8}}},
     5},
}};

const SectionType& TypeOf(int code) {
  if (code >= 0 && code <= 3) return kTypes[static_cast<std::size_t>(code)];
  return kTypes[4];
}

// The top value ends under "TOP", the bottom value under "BOTTOM".
constexpr int kTopField = 11;
constexpr int kBottomGap = 12;

void WriteDimension(Channel& out, std::string_view label, const CrossSection& x, int value,
                    bool tapered, std::string_view unit) {
  out.Append(kDimensionIndent);
  out.Append(label);
  WriteReal(out, kTopField, kRealDigits, x.top[value]);
  if (tapered) {
    WriteBlanks(out, kBottomGap);
    WriteReal(out, kRealField, kRealDigits, x.bottom[value]);
  }
  WriteBlanks(out, 1);
  out.Append(unit);
  EndLine(out);
}

void WriteCrossSection(Channel& out, int number, const CrossSection& x, bool three_d,
                       const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kCrossSection, 5, number);
  out.WriteLine(std::string(kSectionName) + Padded(x.name, kNameWidth));
  const SectionType& type = TypeOf(x.type);
  out.WriteLine(std::string(kSectionType) + std::string(type.text));
  const bool tapered = x.tapered > 0;
  if (tapered) {
    out.WriteLine(std::string(kTaperedIndent) + std::string(kTapered) + std::string(kTopBottom));
  }
  for (int i = 0; i < type.count; ++i) {
    const Dimension& d = type.dimensions[static_cast<std::size_t>(i)];
    WriteDimension(out, d.label, x, d.value, tapered, u.length2);
  }
  if (three_d && x.type != 0) {
    WriteDimension(out, kShearModulus, x, kShearModulusValue, tapered,
                   u.force3 + "/" + u.length2 + "**2");
  }
}

constexpr std::string_view kProperties = "     * PILE CROSS SECTIONS PROPERTIES *";
constexpr Column kSect = {"SECT", Unit::None, 11};
constexpr Column kTag = {"", Unit::None, 5};
constexpr std::array<Column, 9> kProperties3D = {{kSect,
                                                  kTag,
                                                  {"DIAM,", Unit::Length},
                                                  {"AREA,", Unit::Area},
                                                  {" Iz,", Unit::Inertia},
                                                  {" Iy,", Unit::Inertia},
                                                  {" GJ,", Unit::Rigidity},
                                                  {" Mn,", Unit::Moment},
                                                  {" Vn,", Unit::Force}}};
constexpr std::array<Column, 7> kProperties2D = {{kSect,
                                                  kTag,
                                                  {"DIAM,", Unit::Length},
                                                  {"AREA,", Unit::Area},
                                                  {"  I,", Unit::Inertia},
                                                  {" Mn,", Unit::Moment},
                                                  {" Vn,", Unit::Force}}};
// Values of a set shown in the properties table, by column.
constexpr std::array<int, 7> kValues3D = {1, 10, 11, 12, 14, 15, 16};
constexpr std::array<int, 5> kValues2D = {1, 10, 11, 15, 16};

void WritePropertyRow(Channel& out, int number, std::string_view tag, const SectionValues& v,
                      std::span<const Column> columns, std::span<const int> values) {
  WriteIntCell(out, columns[0], number);
  WriteTextCell(out, columns[1], tag);
  for (std::size_t i = 0; i < values.size(); ++i) WriteRealCell(out, columns[i + 2], v[values[i]]);
  EndLine(out);
}

void WriteProperties(Channel& out, const ModelStore& store, const UnitLabels& u) {
  const bool three_d = IsThreeDimensional(store.header);
  const std::span<const Column> columns =
      three_d ? std::span<const Column>(kProperties3D) : std::span<const Column>(kProperties2D);
  const std::span<const int> values =
      three_d ? std::span<const int>(kValues3D) : std::span<const int>(kValues2D);
  WriteEmptyLines(out, 1);
  out.WriteLine(kProperties);
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, columns);
  for (int i = 1; i <= store.cross_sections.count; ++i) {
    const CrossSection& x = store.cross_sections[i];
    if (x.tapered > 0) {
      WritePropertyRow(out, i, "TOP", x.top, columns, values);
      WritePropertyRow(out, i, "BOT", x.bottom, columns, values);
    } else {
      WritePropertyRow(out, i, "", x.top, columns, values);
    }
  }
}
}  // namespace

void WriteCrossSections(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  out.WriteLine(kCrossSections);
  const bool three_d = IsThreeDimensional(store.header);
  for (int i = 1; i <= store.cross_sections.count; ++i)
    WriteCrossSection(out, i, store.cross_sections[i], three_d, u);
  WriteProperties(out, store, u);
}

}  // namespace zanto::echo
