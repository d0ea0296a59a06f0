#include "engine/results/printed_py_curves.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/cap/diagnostic_messages.h"
#include "engine/model/echo_layout.h"
#include "engine/model/pile_nodes.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/list_directed.h"
#include "engine/report/report_writer.h"
#include "engine/results/curve_file_record.h"
#include "engine/soil/generate_soil_moduli.h"
#include "engine/soil/prepared_py_curves.h"
#include "engine/soil/soil_profile.h"

// Each request either explains in the report why no curve is produced at
// its depth, or runs the p-y dispatcher in curve mode for a one-node pile
// there, writes what the walk met and prints the curve to the report and
// the plot file.
namespace zanto {

namespace {

// A depth less than this below the ground surface has no soil, length.
// 1.0E-6 as a single-precision literal, widened: 9.999999974752427e-7.
constexpr double kAboveGround = static_cast<double>(1.0e-6f);

// Why a request gets no curve, or how it is printed.
enum class Validity : int {
  Check = 0,         // check the position against the soil profile
  CapLevel = 1,      // the one request printed at pile-cap level
  OnlyOneAtCap = 2,  // a later request within the cap
  AboveGround = 3,   // at or above the ground surface of the group
  BelowTip = 4,      // below the pile tip
  AboveCap = 5,      // above the top of an embedded cap
  AboveHead = 6,     // above the pile head (cap not embedded)
};

constexpr std::string_view kTitle = "     * GENERATED P-Y CURVES *";
constexpr std::string_view kNumberOfCurves = "     NUMBER OF CURVES  :";
constexpr std::string_view kIndent = "         ";
constexpr std::string_view kCurveNumber = "CURVE NUMBER              =";
constexpr std::string_view kGroupNumber = "PILE GROUP NUMBER         =";
constexpr std::string_view kAtCapLevel = "AT PILE CAP LEVEL, DEPTH  =";
constexpr std::string_view kOnlyOne1 = "CURVE NOT GENERATED SINCE ONLY ONE CURVE ";
constexpr std::string_view kOnlyOne2 = "AT PILE CAP LEVEL CAN BE PRINTED ";
constexpr std::string_view kNotGenerated = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ";
constexpr std::string_view kNotGeneratedWide = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ";
constexpr std::string_view kAboveGround1 = "IS ABOVE OR EQUAL TO THE SOIL GROUND ";
constexpr std::string_view kAboveGround2 = "FOR REQUIRED PILE, ";
constexpr std::string_view kBelowTip = "IS BELOW TIP OF REQUIRED PILE, ";
constexpr std::string_view kAboveCap = "IS ABOVE TOP OF PILE CAP, ";
constexpr std::string_view kAboveHead = "IS ABOVE TOP OF REQUIRED PILE, ";
constexpr std::string_view kSoilTop = "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ";
constexpr std::string_view kSoilBottom = "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ";
constexpr std::string_view kWithinLayer = "IS WITHIN LAYER ";
constexpr std::string_view kUserLayer = ", WHICH IS SET AS USER DEFINED P-Y CURVES";
constexpr std::string_view kDepth = "DEPTH                     =";
constexpr std::string_view kNumberOfPoints = "NUMBER OF POINTS ON CURVE =";

// The soil model code of user-specified curves.
constexpr int kUserCurvesModel = 5;

// Columns of the generator output: the header items and the points, each
// right-aligned in its field after the indent, length.
constexpr std::string_view kColumnsIndent = "     ";
constexpr int kColumn = 15;
constexpr int kColumnDigits = 6;

bool GroupExists(const ModelStore& store, int g) {
  return g >= 1 && g <= store.work.groups.count;
}

double PileLength(const ModelStore& store, int g) {
  const int prop = store.work.groups[g].property;
  if (prop < 1 || prop > store.properties.count) return 0.0;
  return store.properties[prop].length;
}

Validity ValidityOf(const ModelStore& store, const PyPrintRequest& r) {
  const GroupRow& row = store.work.groups[r.group];
  const double xh = row.x;
  const double x = r.depth;
  const double t = store.cap.thickness;
  Validity v = Validity::Check;
  // A later test overrides an earlier one.
  if (!(x - row.ground - xh > kAboveGround)) v = Validity::AboveGround;
  if (x > xh + PileLength(store, r.group)) v = Validity::BelowTip;
  if (store.header.cap_embedment >= 1) {
    if (!(x > xh - t)) v = Validity::AboveCap;
  } else {
    if (!(x > xh)) v = Validity::AboveHead;
  }
  return v;
}

// Codes of step 0: position tests, then the requests within an embedded
// cap, of which only the first is printed (at pile-cap level).
void ComputeValidity(const ModelStore& store, std::span<Validity> codes) {
  bool cap_taken = false;
  for (int m = 1; m <= static_cast<int>(codes.size()); ++m) {
    const PyPrintRequest& r = store.py_prints[m];
    Validity& v = codes[static_cast<std::size_t>(m - 1)];
    v = Validity::Check;
    if (!GroupExists(store, r.group)) continue;
    v = ValidityOf(store, r);
    if (store.header.cap_embedment < 1 || v != Validity::Check) continue;
    const double xh = store.work.groups[r.group].x;
    if (xh - store.cap.thickness <= r.depth && r.depth <= xh) {
      v = cap_taken ? Validity::OnlyOneAtCap : Validity::CapLevel;
      cap_taken = true;
    }
  }
}

// The loading of the first analysed load case (or combination): the
// requests carry none of their own.
PyLoading PrintLoading(const ModelStore& store) {
  const SolutionControls* c = nullptr;
  for (int i = 1; i <= store.cases.count && c == nullptr; ++i)
    if (store.cases[i].controls.not_analysed != 1) c = &store.cases[i].controls;
  for (int i = 1; i <= store.combinations.count && c == nullptr; ++i)
    if (store.combinations[i].controls.not_analysed != 1) c = &store.combinations[i].controls;
  PyLoading loading;
  if (c == nullptr) return loading;
  loading.cyclic = c->loading_kind == 0;
  loading.cycles = loading.cyclic ? std::max(c->cycles, 1) : 1;
  return loading;
}

// The curves are drawn for the first analysis's loading, while the store
// holds the equivalent depths of the last analysis. The layers above a lower
// layer resist a cyclic load less than a static one, which moves that
// layer's equivalent depth, so when the two loadings differ the depths are
// found again for the curves' loading, by a preparing walk of every group's
// pile: it computes them as the solution does and changes nothing else in
// the store. What the walk would warn about, the analyses have said.
RunStatus UseEquivalentDepthsOf(ModelStore& store, const PyLoading& loading) {
  const SoilState& soil = store.soil;
  if (!soil.xeq_loading_known ||
      (soil.xeq_cyclic == loading.cyclic && soil.xeq_cycles == loading.cycles))
    return RunStatus::Ok;
  KeepEquivalentDepthsFor(store.soil, loading);
  const auto owned = std::make_unique<PileNodes>();
  PileNodes& nodes = *owned;
  PreparedPyCurves walk;
  PyEvaluation eval;
  eval.mode = PyMode::Prepare;
  eval.loading = loading;
  for (int g = 1; g <= store.work.groups.count; ++g) {
    const int prop = store.work.groups[g].property;
    if (prop < 1 || prop > store.properties.count) continue;
    SetUpPileNodes(store.work, store.properties, g, nodes);
    walk.steps.clear();
    walk.xeq = store.soil.xeq[g];
    Diagnostics said;
    double threshold = store.soil.threshold;
    double pi = store.constants.pi;
    Array1<double, limits::kSoilLayers> r;
    if (RunStatus s = GenerateSoilModuli(store, nodes, eval, said, {threshold, pi, r}, &walk);
        s != RunStatus::Ok)
      return s;
    store.soil.xeq[g] = walk.xeq;
  }
  return RunStatus::Ok;
}

// A depth or level: F10.2, one blank and the two-character length label.
std::string Level(const ModelStore& store, double v) {
  return FormatF(10, 2, v) + " " + std::string(store.units.length2.substr(0, 2));
}

void Line(Channel& c, std::string_view a, std::string_view b = {}) {
  c.WriteLine(std::string(kIndent) + std::string(a) + std::string(b));
}

void WriteBlockStart(Channel& c, int m, int g) {
  echo::WriteEmptyLines(c, 2);
  Line(c, kCurveNumber, FormatI(5, m));
  echo::WriteEmptyLines(c, 1);
  Line(c, kGroupNumber, FormatI(5, g));
  echo::WriteEmptyLines(c, 1);
}

// Why no curve: the required depth, then the reference it lies beyond.
void WriteNotGenerated(Channel& c, const ModelStore& store, std::string_view first, double x,
                       std::string_view reason, double level) {
  Line(c, first, Level(store, x) + ",");
  Line(c, reason, Level(store, level));
}

echo::Unit UnitOf(PyQuantity q) {
  switch (q) {
    case PyQuantity::Length:
      return echo::Unit::Length;
    case PyQuantity::Stress:
      return echo::Unit::Stress;
    case PyQuantity::UnitWeight:
      return echo::Unit::UnitWeight;
    case PyQuantity::ForcePerLength:
      return echo::Unit::ForcePerLength;
    case PyQuantity::Degrees:
      return echo::Unit::Degree;
    case PyQuantity::Dimensionless:
      break;
  }
  return echo::Unit::None;
}

// The model's header: with a title, one "label = value (unit)" line per
// item; otherwise a line of labels, a line of units and a line of values.
void WriteCurveHeader(Channel& c, const ModelStore& store, const PyCurveHeader& h) {
  const std::span<const PyHeaderItem> items(h.items.data(), static_cast<std::size_t>(h.count));
  echo::WriteEmptyLines(c, 1);
  if (!h.title.empty()) {
    c.WriteLine(std::string(kColumnsIndent) + std::string(h.title));
    echo::WriteEmptyLines(c, 1);
    for (const PyHeaderItem& it : items) {
      c.Append(kColumnsIndent);
      c.Append(it.label);
      WriteReal(c, kColumn, kColumnDigits, it.value);
      const std::string unit = echo::UnitText(store.units, UnitOf(it.quantity));
      c.WriteLine(unit.empty() ? std::string() : " " + unit);
    }
  } else {
    std::string labels(kColumnsIndent), units(kColumnsIndent);
    for (const PyHeaderItem& it : items) {
      labels += echo::RightAligned(it.label, kColumn);
      units += echo::RightAligned(echo::UnitText(store.units, UnitOf(it.quantity)), kColumn);
    }
    c.WriteLine(labels);
    c.WriteLine(units);
    c.Append(kColumnsIndent);
    for (const PyHeaderItem& it : items) WriteReal(c, kColumn, kColumnDigits, it.value);
    EndLine(c);
  }
  if (h.has_as_ac) {
    echo::WriteEmptyLines(c, 1);
    c.WriteLine(std::string(kColumnsIndent) + "AS =" + FormatF(3, 2, h.as) +
                "     AC =" + FormatF(3, 2, h.ac));
  }
}

// The points of the curve: report columns under "Y" and "P" with units,
// the soft-clay small-deflection warning before a point that needs it;
// the plot file gets the depth and then y and p of each point.
void WriteCurvePoints(Channels& io, const ModelStore& store, const PyCurveBuffer& curve, double x) {
  Channel& out = io[ch::kReport];
  Channel& plot = io[ch::kPlot];
  echo::WriteEmptyLines(out, 1);
  out.WriteLine(std::string(kColumnsIndent) + echo::RightAligned("Y", kColumn) +
                echo::RightAligned("P", kColumn));
  out.WriteLine(
      std::string(kColumnsIndent) +
      echo::RightAligned(echo::UnitText(store.units, echo::Unit::Length), kColumn) +
      echo::RightAligned(echo::UnitText(store.units, echo::Unit::ForcePerLength), kColumn));
  plot.WriteLine(ListRecord({x}));
  for (int i = 1; i <= curve.count; ++i) {
    if (curve.small_deflection[i]) WriteSmallDeflectionWarning(out, curve.ei);
    out.Append(kColumnsIndent);
    WriteReal(out, kColumn, kColumnDigits, curve.y[i]);
    WriteReal(out, kColumn, kColumnDigits, curve.p[i]);
    EndLine(out);
    plot.WriteLine("  " + FormatG(15, 8, curve.y[i]) + "  " + FormatG(15, 8, curve.p[i]));
  }
}

// The layer that holds X (the first, top <= X <= bottom), 0 when none.
int LayerAt(const ModelStore& store, double x) {
  for (int l = 1; l <= store.work.soil.count; ++l) {
    const SoilRow& row = store.work.soil[l];
    if (row.x_top <= x && x <= row.x_bottom) return l;
  }
  return 0;
}

double SoilBottom(const ModelStore& store) {
  double bottom = store.work.soil[1].x_bottom;
  for (int l = 2; l <= store.work.soil.count; ++l)
    bottom = std::max(bottom, store.work.soil[l].x_bottom);
  return bottom;
}

// One request: the report block, the plot-file line of its points and,
// when a curve is produced, the generator output.
RunStatus PrintRequest(ModelStore& store, Channels& io, int m, Validity v,
                       const PyEvaluation& base) {
  const PyPrintRequest& r = store.py_prints[m];
  Channel& out = io[ch::kReport];
  const int g = r.group;
  const double x = r.depth;
  WriteBlockStart(out, m, g);
  const auto no_curve = [&] {
    io[ch::kPlot].WriteLine(FormatI(5, m) + FormatI(5, g) + FormatI(5, 0));
  };
  const GroupRow& row = store.work.groups[g];
  switch (v) {
    case Validity::OnlyOneAtCap:
      Line(out, kAtCapLevel, Level(store, x));
      Line(out, kOnlyOne1);
      Line(out, kOnlyOne2);
      no_curve();
      return RunStatus::Ok;
    case Validity::AboveGround:
      WriteNotGenerated(out, store, kNotGenerated, x,
                        std::string(kAboveGround1) + std::string(kAboveGround2),
                        row.x + row.ground);
      no_curve();
      return RunStatus::Ok;
    case Validity::BelowTip:
      WriteNotGenerated(out, store, kNotGenerated, x, kBelowTip, row.x + PileLength(store, g));
      no_curve();
      return RunStatus::Ok;
    case Validity::AboveCap:
      WriteNotGenerated(out, store, kNotGenerated, x, kAboveCap, row.x - store.cap.thickness);
      no_curve();
      return RunStatus::Ok;
    case Validity::AboveHead:
      WriteNotGenerated(out, store, kNotGenerated, x, kAboveHead, row.x);
      no_curve();
      return RunStatus::Ok;
    case Validity::Check:
    case Validity::CapLevel:
      break;
  }
  const auto& soil = store.work.soil;
  if (soil.count < 1 || !(x > soil[1].x_top)) {
    WriteNotGenerated(out, store, kNotGenerated, x, kSoilTop, soil.count < 1 ? 0.0 : soil[1].x_top);
    no_curve();
    return RunStatus::Ok;
  }
  if (x >= SoilBottom(store)) {
    WriteNotGenerated(out, store, kNotGeneratedWide, x, kSoilBottom, SoilBottom(store));
    no_curve();
    return RunStatus::Ok;
  }
  const int layer = LayerAt(store, x);
  if (layer >= 1 && soil[layer].model == kUserCurvesModel) {
    Line(out, kNotGeneratedWide, Level(store, x) + ",");
    Line(out, kWithinLayer, FormatI(3, layer) + std::string(kUserLayer));
    no_curve();
    return RunStatus::Ok;
  }

  // The curve is produced before the block is finished so that the count
  // printed is the count written, also where the node carries no soil.
  // The node arrays hold every node a pile can have: too large for the stack.
  const auto owned = std::make_unique<PileNodes>();
  PileNodes& nodes = *owned;
  SetUpCurveNode(store, g, x, nodes);
  PyEvaluation eval = base;
  eval.y_values =
      std::span<const double>(r.values.items.data(), static_cast<std::size_t>(r.values.count));
  Diagnostics met;
  const RunStatus s = GenerateSoilModuli(store, nodes, eval, met);
  WriteDiagnostics(io, store.units, met);
  if (s != RunStatus::Ok) return s;
  const PyCurveBuffer& curve = store.soil.curve;
  Line(out, v == Validity::CapLevel ? kAtCapLevel : kDepth, Level(store, x));
  echo::WriteEmptyLines(out, 1);
  Line(out, kNumberOfPoints, FormatI(5, curve.count));
  io[ch::kPlot].WriteLine(FormatI(5, m) + FormatI(5, g) + FormatI(5, curve.count));
  if (curve.count == 0) return RunStatus::Ok;
  WriteCurveHeader(out, store, curve.header);
  WriteCurvePoints(io, store, curve, x);
  return RunStatus::Ok;
}

// The depths of the curve data file's p-y curves of group `g`: list 1 of
// the curve-output options when it holds any, else the nodes of the pile.
int CurveFileDepths(const ModelStore& store, int g, std::span<double> depths) {
  const FixedTable<double, limits::kCurveOutputValues>& list = store.curve_output.list1;
  if (store.curve_output.list1_present == 1 && list.count > 0) {
    for (int j = 1; j <= list.count; ++j) depths[static_cast<std::size_t>(j - 1)] = list[j];
    return list.count;
  }
  const GroupRow& row = store.work.groups[g];
  if (row.property < 1 || row.property > store.properties.count) return 0;
  const PileProperty& prop = store.properties[row.property];
  if (prop.increments < 1) return 0;
  const int n = std::min(prop.increments + 1, static_cast<int>(depths.size()));
  const double h = prop.length / prop.increments;
  for (int k = 1; k <= n; ++k) depths[static_cast<std::size_t>(k - 1)] = row.x + (k - 1) * h;
  return n;
}

// Whether the generators give group `g` a curve at X: in the soil, along
// the pile, and not in a layer of user curves (a printed request there
// gets none either).
bool CurveFileHasCurve(const ModelStore& store, int g, double x) {
  const GroupRow& row = store.work.groups[g];
  if (!(x - row.ground - row.x > kAboveGround)) return false;
  if (x > row.x + PileLength(store, g) || x < row.x) return false;
  const auto& soil = store.work.soil;
  if (soil.count < 1 || !(x > soil[1].x_top) || x >= SoilBottom(store)) return false;
  const int layer = LayerAt(store, x);
  return layer >= 1 && soil[layer].model != kUserCurvesModel;
}

}  // namespace

RunStatus WritePyCurves(ModelStore& store, Channels& io, int group) {
  if (!GroupExists(store, group)) return RunStatus::Ok;
  Channel& c = io[ch::kCurveData];
  std::array<double, std::max(limits::kNodes, limits::kCurveOutputValues)> depths{};
  const int n = CurveFileDepths(store, group, depths);
  // The curves carry the group's multipliers, as the printed ones do.
  CurveFileRecord(c)
      .Int(group)
      .Int(n)
      .General(store.soil.pm[group])
      .General(store.soil.ym[group])
      .End();
  PyEvaluation eval;
  eval.mode = PyMode::Curve;
  eval.loading = PrintLoading(store);
  if (RunStatus s = UseEquivalentDepthsOf(store, eval.loading); s != RunStatus::Ok) return s;
  const auto owned = std::make_unique<PileNodes>();
  PileNodes& nodes = *owned;
  Diagnostics met;
  for (int j = 1; j <= n; ++j) {
    const double x = depths[static_cast<std::size_t>(j - 1)];
    int count = 0;
    if (CurveFileHasCurve(store, group, x)) {
      SetUpCurveNode(store, group, x, nodes);
      met.clear();
      const RunStatus s = GenerateSoilModuli(store, nodes, eval, met);
      WriteDiagnostics(io, store.units, met);
      if (s != RunStatus::Ok) return s;
      count = store.soil.curve.count;
    }
    CurveFileRecord(c).Int(j).Int(count).General(x).End();
    const PyCurveBuffer& curve = store.soil.curve;
    for (int i = 1; i <= count; ++i)
      CurveFileRecord(c).Int(i).General(curve.y[i]).General(curve.p[i]).End();
  }
  return RunStatus::Ok;
}

void WriteSmallDeflectionWarning(Channel& c, double ei) {
  c.WriteLine("");
  c.WriteLine("                             **** WARNING ****");
  c.WriteLine("     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM");
  c.WriteLine("     USED A SOIL MODULUS OF " + FormatE(12, 4, ei));
}

RunStatus PrintPyCurves(ModelStore& store, Channels& io) {
  Channel& out = io[ch::kReport];
  const int n = store.py_prints.count;
  echo::WriteEmptyLines(out, 2);
  out.WriteLine(kTitle);
  echo::WriteEmptyLines(out, 1);
  out.WriteLine(std::string(kNumberOfCurves) + FormatI(5, n));
  io[ch::kPlot].WriteLine(kTitle);
  io[ch::kPlot].WriteLine("     " + FormatI(5, n));

  std::array<Validity, limits::kPyPrintRequests> codes{};
  const std::span<Validity> used(codes.data(), static_cast<std::size_t>(n));
  ComputeValidity(store, used);

  PyEvaluation base;
  base.mode = PyMode::Curve;
  base.loading = PrintLoading(store);
  if (RunStatus s = UseEquivalentDepthsOf(store, base.loading); s != RunStatus::Ok) return s;
  for (int m = 1; m <= n; ++m) {
    const int g = store.py_prints[m].group;
    if (!GroupExists(store, g)) {
      // The reader admits only existing groups; a store filled otherwise
      // gets an empty entry rather than a look-up out of the tables.
      WriteBlockStart(out, m, g);
      io[ch::kPlot].WriteLine(FormatI(5, m) + FormatI(5, g) + FormatI(5, 0));
      continue;
    }
    if (auto s = PrintRequest(store, io, m, codes[static_cast<std::size_t>(m - 1)], base);
        s != RunStatus::Ok) {
      return s;
    }
  }
  return RunStatus::Ok;
}

}  // namespace zanto
