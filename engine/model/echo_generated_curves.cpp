#include <array>
#include <string>
#include <string_view>

#include "engine/io/progress.h"
#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

// Tables H and I: the user load-settlement and torque-rotation curves, and
// the curves generated for the pile properties that need them, on the report
// and the plot file.
namespace zanto::echo {

namespace {
constexpr std::string_view kNumberOfCurves = "       NUM OF CURVES";
constexpr std::string_view kCurve = "        CURVE";
constexpr std::string_view kNumberOfPoints = "     NUM OF POINTS";
constexpr std::string_view kGenerated = " GENERATED INTERNALLY ";

using Generator = decltype(EchoCalls::load_settlement);
using GeneratedCurves = Array1<GeneratedCurve, limits::kPileProperties>;

// What differs between the load-settlement and the torque-rotation curves.
struct CurveKind {
  std::string_view table;         // table heading
  std::string_view user_title;    // above the user curves
  std::string_view generated;     // above the generated curves, before kGenerated
  std::string_view plot_title;    // plot file block
  std::array<Column, 3> columns;  // point, displacement or rotation, load or torque
  int ModelHeader::*user_flag;
  int GroupRow::*row_index;
  int PileGroup::*input_index;
  GeneratedCurves WorkingTables::*curves;
  FixedTable<UserCurve, limits::kLsCurves> ModelStore::*user_curves;
  Generator EchoCalls::*generate;
};

constexpr CurveKind kLoadSettlement = {"     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ",
                                       "     USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES",
                                       "     AXIAL LOAD-DISPLACEMENT CURVES",
                                       "     * AXIAL LOAD-DISPLACEMENT CURVES *",
                                       {{{"POINT", Unit::None, 10},
                                         {"DISPLACEMENT,", Unit::Length, 15},
                                         {"AXIAL LOAD,", Unit::Force, 15}}},
                                       &ModelHeader::user_ls_curves,
                                       &GroupRow::ls_curve,
                                       &PileGroup::ls_curve,
                                       &WorkingTables::ls_generated,
                                       &ModelStore::ls_curves,
                                       &EchoCalls::load_settlement};

constexpr CurveKind kTorqueRotation = {
    "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ",
    "     USER DEFINED TORQUE-ROTATION CURVE",
    "     TORQUE-ROTATION CURVES",
    "     * TORQUE-ROTATION CURVES *",
    {{{"POINT", Unit::None, 10}, {"ROT. ANGLE,", Unit::Radian}, {"TORS.MOMEN,", Unit::Moment}}},
    &ModelHeader::user_tr_curves,
    &GroupRow::tr_curve,
    &PileGroup::tr_curve,
    &WorkingTables::tr_generated,
    &ModelStore::tr_curves,
    &EchoCalls::torque_rotation};

template <typename Points>
void WriteCurve(Channel& out, const CurveKind& kind, int number, const Points& points, int count,
                const UnitLabels& u) {
  WriteEmptyLines(out, 1);
  out.Append(kCurve);
  WriteInt(out, 5, number);
  out.Append(kNumberOfPoints);
  WriteInt(out, 5, count);
  EndLine(out);
  WriteEmptyLines(out, 1);
  WriteHeadings(out, u, kind.columns);
  WritePointRows(out, kind.columns, points, count);
}

void WriteUserCurves(Channel& out, const CurveKind& kind, const ModelStore& store,
                     const UnitLabels& u) {
  const auto& curves = store.*kind.user_curves;
  WriteEmptyLines(out, 1);
  out.WriteLine(kind.user_title);
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kNumberOfCurves, 5, curves.count);
  for (int k = 1; k <= curves.count; ++k)
    WriteCurve(out, kind, k, curves[k].points, curves[k].points.count, u);
}

// Groups with index 0 take the curve generated for their own property; a
// negative index -p asks for the curve of property p. Marks the properties
// whose curves are needed and returns their number.
int MarkGeneratedCurves(ModelStore& store, const CurveKind& kind) {
  GeneratedCurves& curves = store.work.*kind.curves;
  for (int p = 1; p <= store.properties.count; ++p) curves[p].needed = false;
  for (int j = 1; j <= store.groups.count; ++j) {
    GroupRow& row = store.work.groups[j];
    if (row.*kind.row_index == 0) {
      row.*kind.row_index = -row.property;
      store.groups[j].*kind.input_index = -row.property;
    }
    const int p = -(row.*kind.row_index);
    if (p >= 1 && p <= store.properties.count) curves[p].needed = true;
  }
  int marked = 0;
  for (int p = 1; p <= store.properties.count; ++p) marked += curves[p].needed ? 1 : 0;
  return marked;
}

// The group whose offsets every generation uses: the first group that uses
// the curve generated for its own property, else the first group that uses
// a generated curve at all.
int GenerationGroup(const ModelStore& store, const CurveKind& kind) {
  for (int j = 1; j <= store.groups.count; ++j) {
    const GroupRow& row = store.work.groups[j];
    if (row.*kind.row_index == -row.property) return j;
  }
  for (int j = 1; j <= store.groups.count; ++j)
    if (store.work.groups[j].*kind.row_index < 0) return j;
  return 0;
}

// Point 10 of a generated curve is its origin.
constexpr int kOriginPoint = 10;

void WritePlotBlock(Channel& plot, const CurveKind& kind, const ModelStore& store, int marked,
                    int group) {
  const GeneratedCurves& curves = store.work.*kind.curves;
  plot.WriteLine(kind.plot_title);
  WriteInt(plot, 5, marked);
  EndLine(plot);
  for (int p = 1; p <= store.properties.count; ++p) {
    const GeneratedCurve& curve = curves[p];
    if (!curve.needed) continue;
    WriteInt(plot, 5, p);
    WriteInt(plot, 5, group);
    WriteInt(plot, 5, curve.count);
    EndLine(plot);
    for (int i = 1; i <= curve.count; ++i) {
      WriteBlanks(plot, 2);
      plot.Append(FormatG(15, 8, curve.points[i].a));
      WriteBlanks(plot, 2);
      plot.Append(FormatG(15, 8, curve.points[i].b));
      EndLine(plot);
    }
  }
}

RunStatus WriteCurveTable(ModelStore& store, Channels& io, const CurveKind& kind,
                          const UnitLabels& u, const EchoCalls& calls) {
  Channel& out = io[ch::kReport];
  WriteEmptyLines(out, 2);
  out.WriteLine(kind.table);
  if (store.header.*kind.user_flag == 1) WriteUserCurves(out, kind, store, u);

  const int marked = MarkGeneratedCurves(store, kind);
  if (marked == 0) return RunStatus::Ok;
  const int group = GenerationGroup(store, kind);
  GeneratedCurves& curves = store.work.*kind.curves;
  for (int p = 1; p <= store.properties.count; ++p) {
    if (!curves[p].needed) continue;
    // Each curve is a series of axial pile solutions: a run of many
    // properties can be stopped between them.
    if (auto s = PollRun(io); s != RunStatus::Ok) return s;
    for (int direction : {1, 2}) {
      if (auto s = (calls.*kind.generate)(store, io, p, direction, group); s != RunStatus::Ok)
        return s;
    }
    curves[p].points[kOriginPoint] = CurvePoint{};
    curves[p].count = limits::kGeneratedCurvePoints;
  }

  WriteEmptyLines(out, 1);
  out.WriteLine(std::string(kind.generated) + std::string(kGenerated));
  WriteEmptyLines(out, 1);
  WriteIntLine(out, kNumberOfCurves, 5, marked);
  for (int p = 1; p <= store.properties.count; ++p) {
    if (curves[p].needed) WriteCurve(out, kind, p, curves[p].points, curves[p].count, u);
  }
  WritePlotBlock(io[ch::kPlot], kind, store, marked, group);
  return RunStatus::Ok;
}
}  // namespace

RunStatus WriteLoadSettlementCurves(ModelStore& store, Channels& io, const UnitLabels& u,
                                    const EchoCalls& calls) {
  return WriteCurveTable(store, io, kLoadSettlement, u, calls);
}

void WriteUserLoadSettlementTable(Channel& out, const ModelStore& store, const UnitLabels& u) {
  WriteEmptyLines(out, 2);
  out.WriteLine(kLoadSettlement.table);
  WriteUserCurves(out, kLoadSettlement, store, u);
}

RunStatus WriteTorqueRotationCurves(ModelStore& store, Channels& io, const UnitLabels& u,
                                    const EchoCalls& calls) {
  return WriteCurveTable(store, io, kTorqueRotation, u, calls);
}

}  // namespace zanto::echo
