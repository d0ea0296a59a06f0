/*
 * Writes the opening heading of the input echo (title, analysis type and units system) and Table
 * B, which describes the pile cap dimensions and its passive resistance options. WriteCapTable
 * picks the option lines from header.cap_embedment and the cap's lateral_mode and passive_model
 * codes. Every cap number passes through WriteCapValue in the 1PG12.4 field. UseCapPlanDiagonal
 * changes the store rather than the report: in three-dimensional models it replaces the cap width
 * by the plan diagonal, so a Table B written after that call shows the diagonal.
 */
#include <cmath>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

// The heading of the echo and Table B, the pile cap options.
namespace zanto::echo {

namespace {
constexpr std::string_view kInputInformation = "*****     INPUT INFORMATION     *****";
constexpr std::string_view kAnalysisType = "     ANALYSIS TYPE = ";
constexpr std::string_view kAnalysisSuffix = "D ANALYSIS";
constexpr std::string_view kUnitsSystem = "     UNITS SYSTEM  = ";

constexpr std::string_view kTableB = "     * TABLE B *  PILE CAP OPTIONS";
constexpr std::string_view kLength = "     LENGTH,YY    ( ";
constexpr std::string_view kWidth = "     WIDTH, ZZ    ( ";
constexpr std::string_view kThickness = "     THICKNESS,XX ( ";
constexpr std::string_view kDimensionEnd = " ) = ";
constexpr std::string_view kNotConsidered1 = "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED";
constexpr std::string_view kNotConsidered2 = "       FOR THE PILE GROUP ANALYSIS ";
constexpr std::string_view kEmbedded1 = "     * PILE CAP IS EMBEDDED AND PASSIVE EARTH";
constexpr std::string_view kEmbedded2 = "       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED";
constexpr std::string_view kOptionIndent = "       ";
constexpr std::string_view kLateralLoad = "- USING EQUIVALENT LATERAL LOAD";
constexpr std::string_view kLateralSprings = "- USING EQUIVALENT LATERAL SPRINGS";
constexpr std::string_view kIncrements = "  INCREMENTS = ";
constexpr std::string_view kSoilModel = "- USE SOIL MODEL FROM SOIL DATA";
constexpr std::string_view kFhdFromSoil = "- USE FHD MODEL BASED ON SOIL DATA";
constexpr std::string_view kFhdGiven = "- USE FHD MODEL, PARAMETERS:";
// Cap values are written as 1PG12.4.
constexpr int kCapWidth = 12;
constexpr int kCapDigits = 4;

// The label already carries its unit and the trailing " = ", so this only adds the value and ends
// the line.
void WriteCapValue(Channel& out, const std::string& text, double v) {
  out.Append(text);
  out.Append(Format1PG(kCapWidth, kCapDigits, v));
  EndLine(out);
}
}  // namespace

void WriteEchoHeader(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 5);
  out.WriteLine(std::string(16, ' ') + std::string(kInputInformation));
  WriteEmptyLines(out, 2);
  out.WriteLine("     " + store.header.title1);
  WriteEmptyLines(out, 1);
  // FormatI(1, ...) gives the type one character before the suffix, so a type of 3 reads "3D
  // ANALYSIS".
  out.WriteLine(std::string(kAnalysisType) + FormatI(1, store.header.analysis_type) +
                std::string(kAnalysisSuffix));
  WriteEmptyLines(out, 1);
  out.WriteLine(std::string(kUnitsSystem) + u.name);
}

void WriteCapTable(Channel& out, const ModelHeader& header, const PileCap& cap,
                   const UnitLabels& u) {
  const double size = cap.length + cap.width + cap.thickness;
  // The table is skipped when the cap is not embedded and the summed dimensions are not above
  // 1.0e-10. For example, embedment 0 with all three dimensions 0 writes nothing. The negated
  // comparison also skips the table when the sum is NaN.
  if (header.cap_embedment < 1 && !(size > 1.0e-10)) return;
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableB);
  WriteEmptyLines(out, 1);
  // Each dimension line becomes its label, the length label and " ) = ", for example "     WIDTH,
  // ZZ    ( " + label + " ) = ".
  const std::string end = u.length2 + std::string(kDimensionEnd);
  WriteCapValue(out, std::string(kLength) + end, cap.length);
  WriteCapValue(out, std::string(kWidth) + end, cap.width);
  WriteCapValue(out, std::string(kThickness) + end, cap.thickness);
  WriteEmptyLines(out, 1);
  // With embedment below 1, the dimensions have still been printed above, followed by the note
  // that they are not used.
  if (header.cap_embedment < 1) {
    out.WriteLine(kNotConsidered1);
    out.WriteLine(kNotConsidered2);
    return;
  }
  out.WriteLine(kEmbedded1);
  out.WriteLine(kEmbedded2);
  // The lateral and passive options are written only for embedment code 2. Any other code of 1 or
  // more stops after the embedded note.
  if (header.cap_embedment != 2) return;
  // lateral_mode 0 selects the equivalent load. Every other value selects springs and also prints
  // the increment count in 5 characters.
  if (cap.lateral_mode == 0) {
    out.WriteLine(std::string(kOptionIndent) + std::string(kLateralLoad));
  } else {
    out.Append(kOptionIndent);
    out.Append(kLateralSprings);
    out.Append(kIncrements);
    WriteInt(out, 5, cap.increments);
    EndLine(out);
  }
  const std::string indent(kOptionIndent);
  // passive_model 0 and 1 each print one line. Any other value prints the given FHD parameters,
  // with units built from the force and length labels (K50 in force/length/length).
  if (cap.passive_model == 0) {
    out.WriteLine(indent + std::string(kSoilModel));
  } else if (cap.passive_model == 1) {
    out.WriteLine(indent + std::string(kFhdFromSoil));
  } else {
    out.WriteLine(indent + std::string(kFhdGiven));
    const std::string& f = u.force3;
    const std::string& l = u.length2;
    WriteCapValue(out, indent + "K50    (" + f + "/" + l + "/" + l + ") = ", cap.k50);
    WriteCapValue(out, indent + "F ULT  (" + f + "/" + l + ")    = ", cap.f_ult);
    WriteCapValue(out, indent + "Y MAX  (" + l + ")        = ", cap.y_max);
  }
}

void UseCapPlanDiagonal(ModelStore& store) {
  if (!IsThreeDimensional(store.header)) return;
  PileCap& cap = store.cap;
  // The width becomes sqrt(length² + width²), so a 3 by 4 cap gets width 5. Each call reapplies
  // this to the current width, so a second call on that cap gives sqrt(9 + 25), about 5.83.
  cap.width = std::sqrt(cap.length * cap.length + cap.width * cap.width);
}

}  // namespace zanto::echo
