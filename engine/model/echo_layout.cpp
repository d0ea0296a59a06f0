/*
 * Implements the column layout of the echo tables: unit text built from the units-system labels,
 * fixed-width alignment of text, and the heading and unit lines over a set of Columns. It also
 * provides the cells and single-value lines that fill the rows. Cells append to the Channel's
 * current line, so a row is complete only after its cells are appended in column order and EndRow
 * or EndLine closes it. Headings and units use the same Column widths as the cells, which keeps
 * each heading above its values.
 */
#include "engine/model/echo_layout.h"

#include "engine/report/report_writer.h"

namespace zanto::echo {

std::string UnitText(const UnitLabels& u, Unit unit) {
  const std::string& f = u.force3;
  const std::string& l = u.length2;
  switch (unit) {
    case Unit::None:
      return {};
    case Unit::Length:
      return "(" + l + ")";
    case Unit::Force:
      return "(" + f + ")";
    case Unit::Moment:
      return "(" + f + "-" + l + ")";
    case Unit::ForcePerLength:
      return "(" + f + "/" + l + ")";
    case Unit::Stress:
      return "(" + f + "/" + l + "**2)";
    case Unit::UnitWeight:
      return "(" + f + "/" + l + "**3)";
    case Unit::Area:
      return "(" + l + "**2)";
    case Unit::Inertia:
      return "(" + l + "**4)";
    case Unit::Rigidity:
      return "(" + f + "-" + l + "**2)";
    case Unit::MomentPerRadian:
      return "(" + f + "-" + l + "/RAD)";
    case Unit::Degree:
      return "(DEG)";
    case Unit::Degrees:
      return "(DEGREES)";
    case Unit::Percent:
      return "(%)";
    case Unit::Radian:
      return "(Rad.)";
    case Unit::RadianPerLength:
      return "(RADIAN/" + l + ")";
  }
  // Reached only for a value outside the listed enumerators, which returns empty text like
  // Unit::None.
  return {};
}

std::string Padded(std::string_view text, int width) {
  // A width of zero or less gives an empty string. Longer text is cut, so "ABCDEF" at width 4
  // gives "ABCD".
  std::string s(text.substr(0, static_cast<std::size_t>(width > 0 ? width : 0)));
  s.resize(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
  return s;
}

std::string RightAligned(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  // Text at least w long keeps its first w characters, so truncation drops the right end.
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

namespace {
std::string TrimmedRight(std::string s) {
  // On an all-blank or empty string, find_last_not_of returns npos, and npos + 1 wraps to 0, so
  // the whole string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string Aligned(std::string_view text, const Column& column) {
  if (column.align == Align::Left) return Padded(text, column.width);
  return RightAligned(text, column.width);
}
}  // namespace

void WriteHeadings(Channel& c, const UnitLabels& u, std::span<const Column> columns) {
  std::string heading;
  std::string units;
  bool any_unit = false;
  for (const Column& col : columns) {
    heading += Aligned(col.heading, col);
    const std::string unit = UnitText(u, col.unit);
    // The unit line is written only when some column has a unit. Units are padded to the same
    // widths as the headings so that each sits under its heading.
    any_unit = any_unit || !unit.empty();
    units += Aligned(unit, col);
  }
  // Trailing padding from blank or left-aligned columns is trimmed, so the heading and unit lines
  // never end in blanks.
  c.WriteLine(TrimmedRight(heading));
  if (any_unit) c.WriteLine(TrimmedRight(units));
}

void WriteIntCell(Channel& c, const Column& column, long long v) {
  WriteInt(c, column.width, v);
}

void WriteRealCell(Channel& c, const Column& column, double v) {
  // The real always fills the rightmost 12 characters of the cell. A width of 13 puts one blank
  // before it, and a width of 15 puts three.
  WriteBlanks(c, column.width - kRealField);
  WriteReal(c, kRealField, kRealDigits, v);
}

void WriteTextCell(Channel& c, const Column& column, std::string_view text) {
  c.Append(Aligned(text, column));
}

void WriteBlankCell(Channel& c, const Column& column) {
  WriteBlanks(c, column.width);
}

void EndRow(Channel& c) {
  EndLine(c);
}

void WriteEmptyLines(Channel& c, int n) {
  for (int i = 0; i < n; ++i) c.WriteLine("");
}

void WriteRealLine(Channel& c, std::string_view text, double v, std::string_view unit) {
  c.Append(text);
  WriteReal(c, kRealField, kRealDigits, v);
  if (!unit.empty()) {
    WriteBlanks(c, 1);
    c.Append(unit);
  }
  EndLine(c);
}

void WriteIntLine(Channel& c, std::string_view text, int width, long long v) {
  c.Append(text);
  WriteInt(c, width, v);
  EndLine(c);
}

}  // namespace zanto::echo
