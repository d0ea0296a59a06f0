#include "engine/results/interaction_tables.h"

#include <string>
#include <string_view>

#include "engine/cap/axial_interaction.h"
#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {

constexpr std::string_view kTitle = "* AXIAL INTERACTION OF THE PILES UNDER THE CAP *";
constexpr std::string_view kFactorsLabel = "* INTERACTION FACTORS OF PILE GROUP *";
constexpr std::string_view kPileLabel = "* SETTLEMENT OF PILE GROUP *";
constexpr std::string_view kGroupLabel = "* GROUP SETTLEMENT *";
constexpr int kDataWidth = 18;  // the results data file's number field, as Table L's
constexpr int kDataDigits = 8;
// The factors are printed for groups up to this many; beyond, the table
// would run wider than any page, and the results data file holds them.
constexpr int kPrintedFactorColumns = 12;
constexpr std::size_t kLabelWidth = 44;

double Piles(const ModelStore& store, int g) {
  const double n = store.work.groups[g].piles;
  return n > 0.0 ? n : 1.0;
}

void Data(Channel& c, std::string_view label, const double* v, int n) {
  c.WriteLine(label);
  std::string line;
  for (int i = 0; i < n; ++i) line += FormatE(kDataWidth, kDataDigits, v[i]) + "     ";
  c.WriteLine(line);
}

void Printed(const ModelStore& store, Channel& c, const GroupSettlement& s) {
  const AxialCoupling& k = store.cap_state.coupling;
  const UnitLabels& u = store.units;
  const int n = k.n;
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("     " + std::string(kTitle));
  c.WriteLine("");
  if (n <= kPrintedFactorColumns) {
    c.WriteLine("       INTERACTION FACTORS (ROW: SETTLING GROUP, COLUMN: LOADED GROUP)");
    std::string head = "        GROUP";
    for (int j = 1; j <= n; ++j) head += FormatI(8, j);
    c.WriteLine(head);
    for (int i = 0; i < n; ++i) {
      std::string line = "        " + FormatI(5, i + 1);
      for (int j = 0; j < n; ++j)
        line += FormatF(8, 4, k.factor[static_cast<std::size_t>(i * n + j)]);
      c.WriteLine(line);
    }
    c.WriteLine("");
  }
  c.WriteLine("        GROUP   AXIAL FORCE,   OWN SETTL.,   INTERACTION,   TOTAL SETTL.,");
  c.WriteLine("                " + FormatA(u.force3, 11) + "  " + FormatA(u.length2, 11) + "   " +
              FormatA(u.length2, 11) + "    " + FormatA(u.length2, 11));
  for (int i = 0; i < n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    c.WriteLine("        " + FormatI(5, i + 1) + Format1PE(14, 4, k.force[ii]) +
                Format1PE(14, 4, k.own[ii]) + Format1PE(15, 4, k.interaction[ii]) +
                Format1PE(15, 4, k.head[ii]));
  }
  c.WriteLine("");
  const auto line = [&c](std::string label, const std::string& value) {
    label.resize(kLabelWidth, ' ');
    c.WriteLine("        " + label + value);
  };
  line("MEAN AXIAL FORCE PER PILE," + u.force4, Format1PE(12, 4, s.mean_load));
  line("GROUP SETTLEMENT (MEAN OF THE HEADS)," + u.length3, Format1PE(12, 4, s.group));
  line("SINGLE PILE AT THE MEAN FORCE," + u.length3, Format1PE(12, 4, s.single));
  line("GROUP SETTLEMENT RATIO", FormatF(12, 4, s.ratio));
}

}  // namespace

GroupSettlement GroupSettlementOf(ModelStore& store) {
  GroupSettlement s;
  AxialCoupling& k = store.cap_state.coupling;
  if (k.n == 0) return s;
  (void)CoupleAxialForces(store, store.cap_state.dv);  // as the final pass found them
  double piles = 0.0, load = 0.0, settled = 0.0;
  for (int g = 1; g <= k.n; ++g) {
    const auto i = static_cast<std::size_t>(g - 1);
    const double n = Piles(store, g);
    piles += n;
    load += n * k.force[i];
    settled += n * k.head[i];
  }
  s.mean_load = load / piles;
  s.group = settled / piles;
  double single = 0.0;
  for (int g = 1; g <= k.n; ++g) single += Piles(store, g) * OwnSettlementAt(store, g, s.mean_load);
  s.single = single / piles;
  s.ratio = s.single > 0.0 ? s.group / s.single : 0.0;
  return s;
}

void WriteInteractionTables(ModelStore& store, Channels& io) {
  const AxialCoupling& k = store.cap_state.coupling;
  if (k.n == 0) return;
  const GroupSettlement s = GroupSettlementOf(store);
  Printed(store, io[ch::kReport], s);
  Printed(store, io[ch::kSummary], s);
  Channel& data = io[ch::kResultsData];
  const int n = k.n;
  for (int i = 0; i < n; ++i)
    Data(data, kFactorsLabel, &k.factor[static_cast<std::size_t>(i * n)], n);
  for (int i = 0; i < n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const double row[] = {static_cast<double>(i + 1), k.force[ii], k.own[ii], k.interaction[ii],
                          k.head[ii]};
    Data(data, kPileLabel, row, 5);
  }
  const double group[] = {s.group, s.single, s.ratio};
  Data(data, kGroupLabel, group, 3);
}

}  // namespace zanto
