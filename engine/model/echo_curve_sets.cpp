/*
 * Writes the report tables for moment-curvature sets (Table J), reduction factors along depth
 * (Table J1), soil movement (Table J2) and the axial interaction parameters of the piles. Each
 * writer reads the ModelStore, whose tables are indexed from 1 up to their count. It builds rows
 * from the fixed-width Column descriptions declared at the top, using the shared layout helpers
 * for headings and cells. Each section starts with two empty lines and its title, and unit text
 * comes from the UnitLabels passed in.
 */
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

// Tables J, J1 and J2: moment-curvature sets, reduction factors along depth
// and the soil movement.
namespace zanto::echo {

namespace {
constexpr std::string_view kTableJ = "     * TABLE J *   MOMENT CURVATURE SETS    ";
constexpr std::string_view kUserMomentCurvature = "       USER DEFINED MOMENT CURVATURE";
constexpr std::string_view kNumberOfSets = "       NUM OF SETS :";
constexpr std::string_view kCurveSet = "       CURVE SET";
constexpr std::string_view kNumberOfCurves = "     NUM OF CURVES";
constexpr std::string_view kCurve = "        CURVE";
constexpr std::string_view kAxialLoad = "     AXIAL LOAD ";
// The point number column is 10 wide. The other two take the Column default width of 13, so each
// 12-character real gets one leading blank.
constexpr std::array<Column, 3> kMomentCurvature = {
    {{"POINT", Unit::None, 10}, {"MOMENT", Unit::Moment}, {"CURVATURE", Unit::RadianPerLength}}};

constexpr std::string_view kTableJ1 = "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ";
constexpr std::string_view kSet = "       SET";
constexpr std::string_view kNumberOfPoints = "     NUM OF POINTS";
// A blank lead column that indents the J1 and J2 rows by 5 characters. Rows fill it with
// WriteBlankCell, and its empty heading adds only padding to the heading line.
constexpr Column kLead = {"", Unit::None, 5};
constexpr std::array<Column, 4> kReductionFactors = {
    {kLead, {"     DEPTH,", Unit::Length}, {"P-FACTOR"}, {"Y-FACTOR"}}};

constexpr std::string_view kTableJ2 = "     * TABLE J2 *  SOIL MOVEMENT DATA       ";
constexpr std::array<Column, 4> kSoilMovement = {
    {kLead, {"DEPTH", Unit::Length}, {"MOVE Y-DIR", Unit::Length}, {"MOVE Z-DIR", Unit::Length}}};
}  // namespace

void WriteMomentCurvatureSets(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableJ);
  WriteEmptyLines(out, 1);
  out.WriteLine(kUserMomentCurvature);
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kNumberOfSets, 5, store.mc_sets.count);
  // Sets are numbered from 1 through count. A count of 0 prints the count line and no sets.
  for (int s = 1; s <= store.mc_sets.count; ++s) {
    const MomentCurvatureSet& set = store.mc_sets[s];
    WriteEmptyLines(out, 1);
    out.Append(kCurveSet);
    WriteInt(out, 5, s);
    out.Append(kNumberOfCurves);
    WriteInt(out, 5, set.curves.count);
    EndLine(out);
    for (int k = 1; k <= set.curves.count; ++k) {
      const MomentCurvatureCurve& curve = set.curves[k];
      WriteEmptyLines(out, 1);
      out.Append(kCurve);
      WriteInt(out, 5, k);
      out.Append(kAxialLoad);
      // The axial load goes in an E field of width 10 with 3 decimals, followed by one blank and
      // the force label.
      out.Append(FormatE(10, 3, curve.axial_load));
      WriteBlanks(out, 1);
      out.Append(u.force3);
      EndLine(out);
      WriteEmptyLines(out, 1);
      WriteHeadings(out, u, kMomentCurvature);
      // The point numbers in the first column are generated as 1..count by WritePointRows, not
      // read from the data.
      WritePointRows(out, kMomentCurvature, curve.points, curve.points.count);
    }
  }
}

void WriteReductionFactorSets(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableJ1);
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kNumberOfSets, 5, store.rf_sets.count);
  for (int s = 1; s <= store.rf_sets.count; ++s) {
    const ReductionFactorSet& set = store.rf_sets[s];
    WriteEmptyLines(out, 1);
    out.Append(kSet);
    WriteInt(out, 5, s);
    out.Append(kNumberOfPoints);
    WriteInt(out, 5, set.points.count);
    EndLine(out);
    WriteEmptyLines(out, 1);
    WriteHeadings(out, u, kReductionFactors);
    for (int i = 1; i <= set.points.count; ++i) {
      const ReductionFactorPoint& p = set.points[i];
      WriteBlankCell(out, kLead);
      // Columns 1 to 3 are indexed directly because column 0 is the blank lead written above.
      WriteRealCell(out, kReductionFactors[1], p.depth);
      WriteRealCell(out, kReductionFactors[2], p.p_factor);
      WriteRealCell(out, kReductionFactors[3], p.y_factor);
      EndLine(out);
    }
  }
}

void WriteSoilMovement(Channel& out, const ModelStore& store, const UnitLabels& u) {
  const bool three_d = IsThreeDimensional(store.header);
  // A model that is not three-dimensional keeps only the first three columns, so the Z heading and
  // unit are dropped. The row loop tests three_d again before writing move_z so that rows match
  // the headings.
  const std::span<const Column> columns(kSoilMovement.data(), three_d ? 4 : 3);
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableJ2);
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, columns);
  for (int i = 1; i <= store.soil_movement.count; ++i) {
    const SoilMovementPoint& p = store.soil_movement[i];
    WriteBlankCell(out, kLead);
    WriteRealCell(out, columns[1], p.depth);
    WriteRealCell(out, columns[2], p.move_y);
    if (three_d) WriteRealCell(out, columns[3], p.move_z);
    EndLine(out);
  }
}

void WriteAxialInteraction(Channel& out, const ModelStore& store, const UnitLabels& u) {
  const AxialInteractionInput& a = store.axial_interaction;
  WriteEmptyLines(out, 2);
  out.WriteLine("     * AXIAL INTERACTION OF THE PILES *");
  WriteEmptyLines(out, 1);
  out.WriteLine("       LOGARITHMIC INTERACTION FACTORS UP TO THE RADIUS 2.5 RHO L (1 - NU)");
  // Rho and nu are both written with FormatF(12, 4) after their fixed labels.
  out.WriteLine("       MODULUS RATIO RHO (MID-DEPTH OVER TIP)      " + FormatF(12, 4, a.rho));
  out.WriteLine("       POISSON'S RATIO NU                          " + FormatF(12, 4, a.nu));
  // Row spacing is echoed only for models that are not three-dimensional. A spacing of zero or
  // less prints the text about each row's own spacing instead of a number.
  if (!IsThreeDimensional(store.header)) {
    out.WriteLine("       SPACING ALONG THE ROWS," + u.length3 + "                 " +
                  (a.row_spacing > 0.0 ? FormatF(12, 4, a.row_spacing)
                                       : std::string("  EACH ROW'S OWN PILE SPACING")));
  }
}

}  // namespace zanto::echo
