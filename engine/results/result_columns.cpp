#include "engine/results/result_columns.h"

namespace zanto {

namespace {
constexpr std::array<int, 12> kNotInTwoDimensions = {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23};
constexpr std::array<int, 6> kAxialColumns = {1, 5, 6, 7, 8, 18};
constexpr std::array<int, 2> kDemandColumns = {24, 25};

void Off(ColumnSwitches& s, int column) { s[static_cast<std::size_t>(column - 1)] = 0; }
}  // namespace

ColumnSwitches SelectColumns(const ColumnSwitches& switches, int all_user_ls, int axial_variation,
                             int analysis_type, bool combination) {
  ColumnSwitches s = switches;
  if (analysis_type == 2)
    for (int c : kNotInTwoDimensions) Off(s, c);
  if (all_user_ls == 1 || axial_variation == 0)
    for (int c : kAxialColumns) Off(s, c);
  if (!combination)
    for (int c : kDemandColumns) Off(s, c);
  return s;
}

ColumnSwitches DataFileColumns(int all_user_ls, int axial_variation, int analysis_type,
                               bool combination) {
  ColumnSwitches all{};
  all.fill(1);
  return SelectColumns(all, all_user_ls, axial_variation, analysis_type, combination);
}

ColumnSwitches AnalysisSelection(const ModelStore& store) {
  const AnalysisState& a = store.analysis;
  const bool combination = a.current_combination > 0;
  const int* own = combination ? store.combinations[a.current_combination].controls.columns
                               : store.cases[a.current_case].controls.columns;
  ColumnSwitches switches{};
  for (int i = 0; i < kColumns; ++i) switches[static_cast<std::size_t>(i)] = own[i];
  return SelectColumns(switches, store.cap_state.all_user_ls_curves, a.axial_variation,
                       store.header.analysis_type, combination);
}

}  // namespace zanto
