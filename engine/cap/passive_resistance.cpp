#include "engine/cap/passive_resistance.h"

#include <string>
#include <string_view>

#include "engine/cap/central_differences.h"
#include "engine/cap/passive_load.h"
#include "engine/cap/passive_springs.h"
#include "engine/report/report_writer.h"

namespace zanto {

namespace {
constexpr std::string_view kTitle = "     * PASIVE RESISTANCE IN PILE CAP *";
constexpr int kIndent = 5;
constexpr int kWidth = 19;  // number fields of the values
constexpr int kDecimals = 5;

// The equivalent load is the soil's ultimate resistance, mobilised over the
// smallest difference step: its tangent is about F over that step, so an
// unbalanced force of tens of kN moves the cap by a fraction of a nanometre
// and the displacement test alone would accept it. The step has to balance.
void RequireBalance(const ModelStore& store, CapDimension& dim) {
  dim.balance_test = true;
  dim.arm = store.header.units_system == 2 ? kArmSI : kArmInch;
}

void AddTo(Vec6& rv, Mat6& ss, const Vec6& passive, const Mat6& k) {
  for (std::size_t i = 0; i < rv.size(); ++i) rv[i] += passive[i];
  for (std::size_t i = 0; i < ss.size(); ++i) ss[i] += k[i];
}

void Title(Channel& c) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine(kTitle);
  c.WriteLine("");
}
}  // namespace

PassiveVariant PassiveVariant3D(const ModelHeader& header, const PileCap& cap) {
  if (header.cap_embedment < 1) return PassiveVariant::None;
  // Option 1 reads no lateral-resistance mode: its cap takes the load.
  if (header.cap_embedment == 1 || cap.lateral_mode == 0) return PassiveVariant::EquivalentLoad;
  return PassiveVariant::Springs;
}

bool PassiveLoadActive2D(const ModelHeader& header) {
  return header.cap_embedment == 1;
}

void SelectPassive3D(const ModelStore& store, CapDimension& dim) {
  switch (PassiveVariant3D(store.header, store.cap)) {
    case PassiveVariant::EquivalentLoad:
      dim.passive = AddPassiveLoad3D;
      dim.passive_report = ReportPassiveLoad3D;
      RequireBalance(store, dim);
      break;
    case PassiveVariant::Springs:
      // The springs print their own records at every evaluation, no block.
      dim.passive = AddPassiveSprings3D;
      break;
    case PassiveVariant::None:
      break;
  }
}

void SelectPassive2D(const ModelStore& store, CapDimension& dim) {
  // The load itself enters every evaluation of the groups.
  if (PassiveLoadActive2D(store.header)) {
    dim.passive_report = ReportPassiveLoad2D;
    RequireBalance(store, dim);
  }
}

RunStatus AddPassiveLoad3D(ModelStore& store, Channels& io, Vec6& rv, Mat6& ss) {
  const Vec6 dv = store.cap_state.dv;
  Vec6 passive{};
  Mat6 k{};
  if (RunStatus s = PassiveLoad(store, io, dv, passive); s != RunStatus::Ok) return s;
  if (RunStatus s = PassiveLoadStiffness(store, io, dv, k); s != RunStatus::Ok) return s;
  AddTo(rv, ss, passive, k);
  return RunStatus::Ok;
}

RunStatus AddPassiveSprings3D(ModelStore& store, Channels& io, Vec6& rv, Mat6& ss) {
  const Vec6 dv = store.cap_state.dv;
  Vec6 passive{};
  Mat6 k{};
  if (RunStatus s = PassiveSprings(store, io, dv, passive); s != RunStatus::Ok) return s;
  if (RunStatus s = PassiveSpringsStiffness(store, io, dv, k); s != RunStatus::Ok) return s;
  AddTo(rv, ss, passive, k);
  return RunStatus::Ok;
}

RunStatus AddPassiveLoad2D(ModelStore& store, Channels& io, Vec6& rv) {
  if (!PassiveLoadActive2D(store.header)) return RunStatus::Ok;
  Vec6 passive{};
  const double mobilised = TranslationStep2D(store.header.units_system);
  if (RunStatus s = PassiveLoad2D(store, io, store.cap_state.dv, mobilised, passive);
      s != RunStatus::Ok)
    return s;
  for (std::size_t i = 0; i < 3; ++i) rv[i] += passive[i];
  return RunStatus::Ok;
}

RunStatus ReportPassiveLoad3D(ModelStore& store, Channels& io, bool print) {
  CapState& cap = store.cap_state;
  PassiveResultant r;
  if (RunStatus s = CapPassiveResultant(store, io, r); s != RunStatus::Ok) return s;
  const double mobilised = TranslationStep3D(store.header.units_system);
  KeepPassiveReport3D(r, PassiveVector3D(r, cap.dv, mobilised), cap.passive);
  if (print) {
    for (int n : {ch::kReport, ch::kSummary}) WritePassiveBlock3D(io[n], store.units, cap.passive);
  }
  return RunStatus::Ok;
}

RunStatus ReportPassiveLoad2D(ModelStore& store, Channels& io, bool print) {
  CapState& cap = store.cap_state;
  PassiveResultant r;
  if (RunStatus s = CapPassiveResultant(store, io, r); s != RunStatus::Ok) return s;
  const double mobilised = TranslationStep2D(store.header.units_system);
  KeepPassiveReport2D(r, PassiveVector2D(r, cap.dv, mobilised), cap.passive);
  if (print) {
    for (int n : {ch::kReport, ch::kSummary}) WritePassiveBlock2D(io[n], store.units, cap.passive);
  }
  return RunStatus::Ok;
}

void WritePassiveBlock3D(Channel& c, const UnitLabels& u, const PassiveState& kept) {
  Title(c);
  c.WriteLine(std::string(13, ' ') + "HOR. LOAD Y," + u.force3 + std::string(4, ' ') +
              "HOR. LOAD Z," + u.force3 + std::string(6, ' ') + "POSITION," + u.length3);
  WriteBlanks(c, kIndent);
  for (double v : {kept.load_y, kept.load_z, kept.position}) WriteReal(c, kWidth, kDecimals, v);
  EndLine(c);
}

void WritePassiveBlock2D(Channel& c, const UnitLabels& u, const PassiveState& kept) {
  Title(c);
  c.WriteLine(std::string(14, ' ') + "HORI. LOAD," + u.force3 + std::string(6, ' ') + "POSITION," +
              u.length3);
  WriteBlanks(c, kIndent);
  for (double v : {kept.load_y, kept.position}) WriteReal(c, kWidth, kDecimals, v);
  EndLine(c);
}

}  // namespace zanto
