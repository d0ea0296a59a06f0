#include "engine/model/input_echo.h"

#include <string>

#include "engine/io/internal_fault.h"
#include "engine/model/echo_tables.h"
#include "engine/model/units.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

namespace zanto {

namespace {

// Finds the first count outside its table or index outside the table it
// points into, among those the echo follows. The reader normally rejects
// such input first; the echo must never read outside a table.
class InputCheck {
 public:
  explicit InputCheck(Channel& log) : log_(log) {}
  bool ok() const { return ok_; }

  template <typename Table>
  void Count(const Table& t, const char* what) {
    if (ok_ && (t.count < 0 || t.count > Table::Capacity())) {
      Fail(std::string("THE NUMBER OF ") + what + " (" + std::to_string(t.count) +
           ") IS OUTSIDE 0 TO " + std::to_string(Table::Capacity()));
    }
  }
  void Index(int i, int count, const std::string& where, const char* what) {
    if (ok_ && (i < 1 || i > count)) {
      Fail(where + " REFERS TO " + what + " " + std::to_string(i) + ", WHICH IS NOT DEFINED");
    }
  }

 private:
  void Fail(const std::string& message) {
    ok_ = false;
    WriteFreeText(log_, "     INPUT DATA ERROR: " + message);
    log_.Commit();
  }
  Channel& log_;
  bool ok_ = true;
};

void CheckLoads(const ModelStore& m, InputCheck& check) {
  check.Count(m.cases, "LOAD CASES");
  for (int i = 1; check.ok() && i <= m.cases.count; ++i) {
    check.Count(m.cases[i].concentrated, "CONCENTRATED LOADS");
    check.Count(m.cases[i].distributed, "DISTRIBUTED LOADS");
    check.Count(m.cases[i].stiffness_values, "STIFFNESS VALUES");
  }
  check.Count(m.combinations, "LOAD COMBINATIONS");
  for (int c = 1; check.ok() && c <= m.combinations.count; ++c) {
    const LoadCombination& comb = m.combinations[c];
    check.Count(comb.members, "LOAD CASES OF A COMBINATION");
    for (int k = 1; check.ok() && k <= comb.members.count; ++k) {
      check.Index(comb.members[k].load_case, m.cases.count, "LOAD COMBINATION " + std::to_string(c),
                  "LOAD CASE");
    }
  }
  check.Count(m.load_sets, "DISTRIBUTED LOAD SETS");
  for (int s = 1; check.ok() && s <= m.load_sets.count; ++s)
    check.Count(m.load_sets[s], "POINTS OF A DISTRIBUTED LOAD SET");
}

void CheckPiles(const ModelStore& m, InputCheck& check) {
  check.Count(m.groups, "PILE GROUPS");
  check.Count(m.properties, "PILE PROPERTIES");
  check.Count(m.cross_sections, "CROSS SECTIONS");
  for (int p = 1; check.ok() && p <= m.properties.count; ++p) {
    const PileProperty& property = m.properties[p];
    check.Count(property.sections, "SECTIONS OF A PILE PROPERTY");
    for (int s = 1; check.ok() && s <= property.sections.count; ++s) {
      check.Index(property.sections[s].cross_section, m.cross_sections.count,
                  "SECTION " + std::to_string(s) + " OF PILE PROPERTY " + std::to_string(p),
                  "CROSS SECTION");
    }
  }
  const bool three_d = m.header.analysis_type != 2;
  for (int j = 1; check.ok() && j <= m.groups.count; ++j) {
    const PileGroup& g = m.groups[j];
    const std::string where = "PILE GROUP " + std::to_string(j);
    check.Index(g.property, m.properties.count, where, "PILE PROPERTY");
    // A negative curve index names the pile property whose curve is generated.
    if (g.ls_curve < 0) check.Index(-g.ls_curve, m.properties.count, where, "PILE PROPERTY");
    if (three_d && g.tr_curve < 0)
      check.Index(-g.tr_curve, m.properties.count, where, "PILE PROPERTY");
  }
}

void CheckCurves(const ModelStore& m, InputCheck& check) {
  check.Count(m.layers, "SOIL LAYERS");
  check.Count(m.py_prints, "PRINTED P-Y CURVES");
  check.Count(m.py_sets, "P-Y CURVE SETS");
  for (int s = 1; check.ok() && s <= m.py_sets.count; ++s) {
    check.Count(m.py_sets[s].curves, "P-Y CURVES OF A SET");
    for (int k = 1; check.ok() && k <= m.py_sets[s].curves.count; ++k)
      check.Count(m.py_sets[s].curves[k].points, "POINTS OF A P-Y CURVE");
  }
  check.Count(m.ls_curves, "LOAD-SETTLEMENT CURVES");
  for (int k = 1; check.ok() && k <= m.ls_curves.count; ++k)
    check.Count(m.ls_curves[k].points, "POINTS OF A LOAD-SETTLEMENT CURVE");
  check.Count(m.tr_curves, "TORQUE-ROTATION CURVES");
  for (int k = 1; check.ok() && k <= m.tr_curves.count; ++k)
    check.Count(m.tr_curves[k].points, "POINTS OF A TORQUE-ROTATION CURVE");
  check.Count(m.mc_sets, "MOMENT-CURVATURE SETS");
  for (int s = 1; check.ok() && s <= m.mc_sets.count; ++s) {
    check.Count(m.mc_sets[s].curves, "MOMENT-CURVATURE CURVES OF A SET");
    for (int k = 1; check.ok() && k <= m.mc_sets[s].curves.count; ++k)
      check.Count(m.mc_sets[s].curves[k].points, "POINTS OF A MOMENT-CURVATURE CURVE");
  }
  check.Count(m.rf_sets, "REDUCTION-FACTOR SETS");
  for (int s = 1; check.ok() && s <= m.rf_sets.count; ++s)
    check.Count(m.rf_sets[s].points, "POINTS OF A REDUCTION-FACTOR SET");
  check.Count(m.soil_movement, "SOIL MOVEMENT POINTS");
}

RunStatus CheckEchoInput(const ModelStore& store, Channel& log) {
  InputCheck check(log);
  CheckLoads(store, check);
  CheckPiles(store, check);
  CheckCurves(store, check);
  return check.ok() ? RunStatus::Ok : RunStatus::InputDataError;
}

}  // namespace

RunStatus EchoInput(ModelStore& store, Channels& io, const EchoCalls& calls) {
  if (!calls.load_settlement || !calls.torque_rotation || !calls.unit_resistance ||
      !calls.group_reduction || !calls.soil_profiles || !calls.analysis) {
    return InternalFault(io[ch::kRuntimeLog], "the input echo was called without its operations");
  }
  if (auto s = CheckEchoInput(store, io[ch::kRuntimeLog]); s != RunStatus::Ok) return s;
  const UnitLabels u = UnitLabelsFor(store.header.units_system);
  const ModelHeader& h = store.header;
  Channel& out = io[ch::kReport];

  echo::WriteEchoHeader(out, store, u);
  echo::WriteCapTable(out, h, store.cap, u);
  echo::UseCapPlanDiagonal(store);
  echo::WriteLoadTables(out, store, u);
  echo::PrepareGroupRows(store);
  echo::WriteGroupTables(out, store, u);
  echo::WritePropertyTables(out, store, u);
  echo::WriteCrossSections(out, store, u);
  echo::PrepareSectionProperties(store);
  echo::PrepareSoilRows(store);
  // The look-ups of the soil table's estimates and of the analysis read the
  // flattened profiles.
  calls.soil_profiles(store);
  if (auto s = echo::WriteSoilTable(store, io, u, calls); s != RunStatus::Ok) return s;
  if (h.printed_py_curves == 1) echo::WritePyPrintRequests(out, store, u);
  if (h.user_py_curves == 1) echo::WriteUserPyCurves(out, store, u);
  if (auto s = echo::WriteLoadSettlementCurves(store, io, u, calls); s != RunStatus::Ok) return s;
  if (echo::IsThreeDimensional(h)) {
    if (auto s = echo::WriteTorqueRotationCurves(store, io, u, calls); s != RunStatus::Ok) return s;
  }
  if (h.moment_curvature == 1) echo::WriteMomentCurvatureSets(out, store, u);
  if (h.reduction_along_depth == 1) echo::WriteReductionFactorSets(out, store, u);
  if (h.soil_movement == 1) echo::WriteSoilMovement(out, store, u);
  if (store.axial_interaction.method != 0) echo::WriteAxialInteraction(out, store, u);
  if (h.group_reduction != 0) {
    if (auto s = echo::WriteGroupReductionFactors(store, out, u, calls); s != RunStatus::Ok)
      return s;
  }

  // The driver prints the requested p-y curves after the analysis; the flag
  // stays off while the cases run.
  const int printed_py_curves = store.header.printed_py_curves;
  store.header.printed_py_curves = 0;
  return calls.analysis(store, io, printed_py_curves);
}

}  // namespace zanto
