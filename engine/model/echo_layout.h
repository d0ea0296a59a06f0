#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/io/channel.h"
#include "engine/model/units.h"

// The layout shared by the tables of the input echo. Numeric rows are built
// from columns of fixed width: an integer right-aligned in the column, or a
// real written by WriteReal(12, 4) right-aligned in it; each heading and its
// unit (in parentheses, on the line below) are right-aligned over the column.
// The first column of a row carries the indentation of the table.
namespace zanto::echo {

// Units of a column, built from the labels of the model's units system.
enum class Unit {
  None,
  Length,           // (IN)
  Force,            // (LBS)
  Moment,           // (LBS-IN)
  ForcePerLength,   // (LBS/IN)
  Stress,           // (LBS/IN**2)
  UnitWeight,       // (LBS/IN**3)
  Area,             // (IN**2)
  Inertia,          // (IN**4)
  Rigidity,         // (LBS-IN**2)
  MomentPerRadian,  // (LBS-IN/RAD)
  Degree,           // (DEG)
  Degrees,          // (DEGREES)
  Percent,          // (%)
  Radian,           // (Rad.)
  RadianPerLength,  // (RADIAN/IN)
};

// The unit in parentheses, empty for Unit::None.
std::string UnitText(const UnitLabels& u, Unit unit);

enum class Align { Right, Left };

struct Column {
  std::string_view heading;
  Unit unit = Unit::None;
  int width = 13;
  Align align = Align::Right;
};

// Width of the field WriteReal fills in a real column.
inline constexpr int kRealField = 12;
inline constexpr int kRealDigits = 4;

// The text cut or blank-padded on the right to `width` characters.
std::string Padded(std::string_view text, int width);
// The text right-aligned in `width` characters (cut when longer).
std::string RightAligned(std::string_view text, int width);

// The heading line of the columns and, when any column has a unit, the line
// of units below it.
void WriteHeadings(Channel& c, const UnitLabels& u, std::span<const Column> columns);
void WriteIntCell(Channel& c, const Column& column, long long v);
void WriteRealCell(Channel& c, const Column& column, double v);
void WriteTextCell(Channel& c, const Column& column, std::string_view text);
// A blank cell of the column's width.
void WriteBlankCell(Channel& c, const Column& column);
// Ends a row (EndLine).
void EndRow(Channel& c);

// Rows of a point table: the point number in the first column and the two
// values of each point (a, b) in the next two.
template <typename Points>
void WritePointRows(Channel& c, std::span<const Column> columns, const Points& points, int count) {
  for (int i = 1; i <= count; ++i) {
    WriteIntCell(c, columns[0], i);
    WriteRealCell(c, columns[1], points[i].a);
    WriteRealCell(c, columns[2], points[i].b);
    EndRow(c);
  }
}

// `n` empty lines.
void WriteEmptyLines(Channel& c, int n);
// One line: the text, `v` in the common real field and, when given, the
// unit label after one blank.
void WriteRealLine(Channel& c, std::string_view text, double v, std::string_view unit = {});
// One line: the text and `v` right-aligned in `width` characters.
void WriteIntLine(Channel& c, std::string_view text, int width, long long v);

}  // namespace zanto::echo
