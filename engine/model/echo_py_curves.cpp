#include <array>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/report/report_writer.h"

// The requests for printed p-y curves and Table G, the user p-y curves.
namespace zanto::echo {

namespace {
constexpr std::string_view kPrintRequests = "     * DATA TO PRINT GENERATED P-Y CURVES *";
constexpr std::string_view kCurvesToPrint = "      NUMBER OF CURVES TO PRINT : ";
constexpr std::string_view kCurveNumber = "  CURVE NUMBER  ";
constexpr std::string_view kPileGroup = "   PILE GROUP   ";
constexpr std::string_view kDepthOpen = "      DEPTH (";
constexpr std::string_view kDepthClose = ")   ";
constexpr std::string_view kIndent = "     ";

constexpr std::string_view kTableG = "     * TABLE G *   INPUT P-Y CURVES";
constexpr std::string_view kNumberOfSets = "       NUM OF SETS :";
constexpr std::string_view kSet = "       SET";
constexpr std::string_view kNumberOfCurves = "     NUM OF CURVES";
constexpr std::string_view kCurve = "        CURVE";
constexpr std::string_view kDistance = "     DISTANCE FROM ORIGIN (X-COORD.) =";
constexpr std::array<Column, 3> kPyPoints = {
    {{"POINT", Unit::None, 10}, {"P", Unit::ForcePerLength}, {"Y", Unit::Length}}};
}  // namespace

void WritePyPrintRequests(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 2);
  out.WriteLine(kPrintRequests);
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kCurvesToPrint, 5, store.py_prints.count);
  WriteEmptyLines(out, 1);
  out.WriteLine(std::string(kIndent) + std::string(kCurveNumber) + std::string(kPileGroup) +
                std::string(kDepthOpen) + u.length2 + std::string(kDepthClose));
  // Each number ends under the last letter of its heading, the depth under
  // the closing parenthesis.
  for (int m = 1; m <= store.py_prints.count; ++m) {
    const PyPrintRequest& r = store.py_prints[m];
    WriteInt(out, 19, m);
    WriteBlanks(out, 2);
    WriteInt(out, 13, r.group);
    WriteBlanks(out, 7);
    WriteReal(out, kRealField, kRealDigits, r.depth);
    EndLine(out);
  }
}

void WriteUserPyCurves(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableG);
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kNumberOfSets, 5, store.py_sets.count);
  for (int s = 1; s <= store.py_sets.count; ++s) {
    const UserPySet& set = store.py_sets[s];
    WriteEmptyLines(out, 1);
    out.Append(kSet);
    WriteInt(out, 5, s);
    out.Append(kNumberOfCurves);
    WriteInt(out, 5, set.curves.count);
    EndLine(out);
    for (int k = 1; k <= set.curves.count; ++k) {
      const UserPyCurve& curve = set.curves[k];
      WriteEmptyLines(out, 1);
      out.Append(kCurve);
      WriteInt(out, 5, k);
      WriteRealLine(out, kDistance, curve.x, u.length2);
      WriteEmptyLines(out, 1);
      WriteHeadings(out, u, kPyPoints);
      WritePointRows(out, kPyPoints, curve.points, curve.points.count);
    }
  }
}

}  // namespace zanto::echo
