#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/model/equivalent_load.h"
#include "engine/model/stiffness_levels.h"
#include "engine/report/report_writer.h"

// Table C, the load cases: their loads, the equivalent load at the origin,
// the distributed loads, the stiffness-estimation data and the controls.
namespace zanto::echo {

namespace {
constexpr std::string_view kTableC = "     * TABLE C *  LOAD AND CONTROL PARAMETERS";
constexpr std::string_view kLoadCases = "     ** LOAD CASES **";
constexpr std::string_view kNumberOfCases = "     NUMBER OF LOAD CASES :";
constexpr std::string_view kLoadCase = "     LOAD CASE    : ";
constexpr std::string_view kCaseName = "     CASE NAME    : ";
constexpr std::string_view kLoadType = "     LOAD TYPE    : ";
constexpr std::string_view kScaleFactor = "     SCALE FACTOR : ";
constexpr std::string_view kNotAnalysed = "     NOTE: LOAD CASE WILL NOT BE ANALYZED";
constexpr std::string_view kConcentrated = "     * CONCENTRATED LOADS *";
constexpr std::string_view kEquivalent = "     * EQUIVALENT CONC. LOAD AT ORIGIN *";
constexpr std::string_view kDistributed = "     * DISTRIBUTED LOADS *";
constexpr std::string_view kGlobalAxialNote =
    "     NOTE: FOR GLOBAL LOADING, AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD AT PILE "
    "HEAD";
constexpr std::string_view kStiffnessData = "     * DATA FOR FOUNDATION STIFFNESS *";
constexpr std::string_view kStiffnessAtOrigin = "     COMPUTED FOR EQUIVALENT CONC. LOAD AT ORIGIN";
constexpr std::string_view kLoadLevels = "     * FOUNDATION STIFFNESS LOAD LEVELS *";
constexpr std::string_view kDisplacementLevels =
    "     * FOUNDATION STIFFNESS DISPLACEMENT LEVELS *";
constexpr std::string_view kConsiderAxial = "     - CONSIDER AXIAL LOADS IN PILES";
constexpr std::string_view kTargetDeflection = "     - BASED ON TARGET DEFLECTION   ";
constexpr std::string_view kTotalLoad = "     - BASED ON TOTAL APPLIED LOAD  ";
constexpr std::string_view kTargetIndent = "     ";
constexpr std::array<std::string_view, 6> kTargetLabels = {
    "  DISPLACEMENT X = ", "  DISPLACEMENT Y = ", "  DISPLACEMENT Z = ",
    "  ROTATION X     = ", "  ROTATION Y     = ", "  ROTATION Z     = "};
constexpr std::string_view kRotationZ = kTargetLabels[5];
constexpr std::string_view kTolerance = "  TOLERANCE (%)  = ";
constexpr std::string_view kIterations = "  ITERATIONS     = ";
constexpr int kLoadTypeWidth = 32;

// Load type texts by code 0..11; any other code is a special load.
constexpr std::array<std::string_view, 12> kLoadTypes = {
    "Dead, DL", "Live, LL",   "Seismic, EQ",   "Impact, IM", "Wind, WN", "Water, WT",
    "Ice, IC",  "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",   "Snow, Sn", "Temperature, Tm"};
constexpr std::string_view kSpecialLoad = "Special, Sp";

constexpr Column kNL = {"NL", Unit::None, 7};

constexpr std::array<Column, 10> kConcentrated3D = {{kNL,
                                                     {"VERT.LOAD", Unit::Force},
                                                     {"HR.LOAD Y", Unit::Force},
                                                     {"HR.LOAD Z", Unit::Force},
                                                     {"MOMENT X", Unit::Moment},
                                                     {"MOMENT Y", Unit::Moment},
                                                     {"MOMENT Z", Unit::Moment},
                                                     {"COORD X", Unit::Length},
                                                     {"COORD Y", Unit::Length},
                                                     {"COORD Z", Unit::Length}}};
constexpr std::array<Column, 6> kConcentrated2D = {{kNL,
                                                    {"VERT.LOAD", Unit::Force},
                                                    {"HOR.LOAD", Unit::Force},
                                                    {"MOMENT", Unit::Moment},
                                                    {"COORD X", Unit::Length},
                                                    {"COORD Y", Unit::Length}}};
constexpr Column kNoIndex = {"", Unit::None, 7};
constexpr std::array<Column, 7> kEquivalent3D = {{kNoIndex,
                                                  {"VER.LOAD X", Unit::Force},
                                                  {"HOR.LOAD Y", Unit::Force},
                                                  {"HOR.LOAD Z", Unit::Force},
                                                  {"MOMENT X", Unit::Moment},
                                                  {"MOMENT Y", Unit::Moment},
                                                  {"MOMENT Z", Unit::Moment}}};
constexpr std::array<Column, 4> kEquivalent2D = {
    {kNoIndex, {"VER.LOAD X", Unit::Force}, {"HOR.LOAD Y", Unit::Force}, {"MOMENT", Unit::Moment}}};
constexpr std::array<Column, 9> kDistributedColumns = {{kNL,
                                                        {"AXIS", Unit::None, 8},
                                                        {"INI_PILE", Unit::None, 10},
                                                        {"END_PILE", Unit::None, 10},
                                                        {"INC_PILE", Unit::None, 10},
                                                        {"SET_Y", Unit::None, 10},
                                                        {"FACTOR_Y", Unit::None, 13},
                                                        {"SET_Z", Unit::None, 10},
                                                        {"FACTOR_Z", Unit::None, 13}}};
constexpr std::array<Column, 2> kLoadLevelColumns = {{kNL, {"LOAD LEVEL"}}};
constexpr std::array<Column, 2> kDisplacementLevelColumns = {{kNL, {"DISP. LEVEL"}}};

std::string_view LoadTypeText(int code) {
  if (code < 0 || code >= static_cast<int>(kLoadTypes.size())) return kSpecialLoad;
  return kLoadTypes[static_cast<std::size_t>(code)];
}

void WriteConcentratedLoads(Channel& out, const LoadCase& c, bool three_d, const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  out.WriteLine(kConcentrated);
  WriteEmptyLines(out, 1);
  if (three_d) {
    WriteHeadings(out, u, kConcentrated3D);
  } else {
    WriteHeadings(out, u, kConcentrated2D);
  }
  for (int i = 1; i <= c.concentrated.count; ++i) {
    const ConcentratedLoad& p = c.concentrated[i];
    WriteIntCell(out, kNL, i);
    if (three_d) {
      for (double v : {p.fx, p.fy, p.fz, p.mx, p.my, p.mz, p.x, p.y, p.z})
        WriteRealCell(out, kConcentrated3D[1], v);
    } else {
      for (double v : {p.fx, p.fy, p.mz, p.x, p.y}) WriteRealCell(out, kConcentrated2D[1], v);
    }
    EndLine(out);
  }
}

void WriteEquivalentLoad(Channel& out, const LoadCase& c, bool three_d, const UnitLabels& u) {
  const LoadVector f = EquivalentLoadAtOrigin(c, three_d ? 3 : 2);
  WriteEmptyLines(out, 1);
  out.WriteLine(kEquivalent);
  WriteEmptyLines(out, 1);
  if (three_d) {
    WriteHeadings(out, u, kEquivalent3D);
    WriteBlankCell(out, kNoIndex);
    for (double v : f) WriteRealCell(out, kEquivalent3D[1], v);
  } else {
    WriteHeadings(out, u, kEquivalent2D);
    WriteBlankCell(out, kNoIndex);
    for (double v : {f[0], f[1], f[5]}) WriteRealCell(out, kEquivalent2D[1], v);
  }
  EndLine(out);
}

void WriteDistributedLoads(Channel& out, const LoadCase& c, bool three_d, const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  out.WriteLine(kDistributed);
  WriteEmptyLines(out, 1);
  const std::span<const Column> columns(kDistributedColumns.data(), three_d ? 9 : 7);
  WriteHeadings(out, u, columns);
  bool any_global = false;
  for (int i = 1; i <= c.distributed.count; ++i) {
    const DistributedLoad& d = c.distributed[i];
    const bool global = d.axis == 1;
    any_global = any_global || global;
    WriteIntCell(out, columns[0], i);
    WriteTextCell(out, columns[1], global ? "GLOBAL" : "LOCAL");
    WriteIntCell(out, columns[2], d.ini_pile);
    WriteIntCell(out, columns[3], d.end_pile);
    WriteIntCell(out, columns[4], d.inc_pile);
    WriteIntCell(out, columns[5], d.set_y);
    WriteRealCell(out, columns[6], d.factor_y);
    if (three_d) {
      WriteIntCell(out, columns[7], d.set_z);
      WriteRealCell(out, columns[8], d.factor_z);
    }
    EndLine(out);
  }
  if (any_global && c.global_axial == 1) out.WriteLine(kGlobalAxialNote);
}

void WriteLevels(Channel& out, const StiffnessValues& values, int count,
                 std::span<const Column, 2> columns, const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, columns);
  for (int i = 1; i <= count; ++i) {
    WriteIntCell(out, columns[0], i);
    WriteRealCell(out, columns[1], values[i]);
    EndLine(out);
  }
}

void WriteStiffnessData(Channel& out, const LoadCase& c, bool three_d, const UnitLabels& u) {
  const StiffnessValues values = StiffnessLevels(c);
  WriteEmptyLines(out, 1);
  out.WriteLine(kStiffnessData);
  if (values.count < kDetailedStiffnessCount) {
    out.WriteLine(kStiffnessAtOrigin);
    WriteEmptyLines(out, 1);
    out.WriteLine(kLoadLevels);
    WriteLevels(out, values, values.count, kLoadLevelColumns, u);
    return;
  }
  const StiffnessTargets t = DetailedStiffnessData(values);
  if (t.axial_flag == 1.0) out.WriteLine(kConsiderAxial);
  const bool target = t.target_flag != 0.0;
  if (target) {
    out.WriteLine(kTargetDeflection);
    // The two-dimensional model controls displacements X, Y and rotation Z.
    const int dofs = three_d ? 6 : 3;
    if (t.dof >= 1 && t.dof <= dofs) {
      const auto k = static_cast<std::size_t>(t.dof - 1);
      const std::string_view label = !three_d && t.dof == 3 ? kRotationZ : kTargetLabels[k];
      WriteRealLine(out, std::string(kTargetIndent) + std::string(label), t.targets[k]);
    }
    WriteRealLine(out, std::string(kTargetIndent) + std::string(kTolerance), t.tolerance_percent);
    WriteIntLine(out, std::string(kTargetIndent) + std::string(kIterations), kRealField,
                 t.iterations);
  } else {
    out.WriteLine(kTotalLoad);
  }
  WriteEmptyLines(out, 1);
  out.WriteLine(target ? kDisplacementLevels : kLoadLevels);
  WriteLevels(out, values, t.levels, target ? kDisplacementLevelColumns : kLoadLevelColumns, u);
}

void WriteLoadCase(Channel& out, int number, const LoadCase& c, bool three_d, const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kLoadCase, 5, number);
  out.WriteLine(std::string(kCaseName) + c.name);
  out.WriteLine(std::string(kLoadType) + Padded(LoadTypeText(c.load_type), kLoadTypeWidth));
  WriteRealLine(out, kScaleFactor, c.scale_factor);
  if (c.controls.not_analysed == 1) out.WriteLine(kNotAnalysed);
  if (c.concentrated.count > 0) {
    WriteConcentratedLoads(out, c, three_d, u);
    WriteEquivalentLoad(out, c, three_d, u);
  }
  if (c.distributed.count > 0) WriteDistributedLoads(out, c, three_d, u);
  if (c.stiffness_option >= 1) WriteStiffnessData(out, c, three_d, u);
  WriteSolutionControls(out, c.controls, u);
}
}  // namespace

void WriteLoadTables(Channel& out, const ModelStore& store, const UnitLabels& u) {
  const bool three_d = IsThreeDimensional(store.header);
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableC);
  if (store.cases.count >= 1) {
    WriteEmptyLines(out, 1);
    out.WriteLine(kLoadCases);
    WriteEmptyLines(out, 1);
    WriteIntLine(out, kNumberOfCases, 5, store.cases.count);
    for (int i = 1; i <= store.cases.count; ++i) WriteLoadCase(out, i, store.cases[i], three_d, u);
  }
  WriteCombinationTables(out, store, u);
}

}  // namespace zanto::echo
