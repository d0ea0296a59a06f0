#include <algorithm>
#include <string>
#include <string_view>

#include "engine/analysis/foundation_controls.h"
#include "engine/analysis/pile_condensation.h"
#include "engine/analysis/stiffness_estimation.h"
#include "engine/cap/cap_transforms.h"
#include "engine/pile/planar_pile.h"
#include "engine/report/edit_descriptors.h"
#include "engine/results/equivalent_stiffness_tables.h"

// The foundation stiffness estimation around the solver's passes: its
// heading before the first point, and at every point that ended without
// failure the equivalent stiffness of the foundation at the origin, the sum
// over the pile groups of their condensed head stiffnesses moved there.
namespace zanto {

namespace {

constexpr std::string_view kHeading = "     * PILE CAP STIFFNESS ESTIMATION *";
constexpr std::string_view kByTarget = "     - BASED ON TARGET DEFLECTION   ";
constexpr std::string_view kByLoad = "     - BASED ON TOTAL APPLIED LOAD  ";

// The head stiffness of one pile of group g at the origin, times the piles
// of the group: three dimensions (TROT TOFF)^T K (TROT TOFF); two
// dimensions M K M^T with the group's planar transform M.
Mat6 AtOrigin(const GroupRow& row, const Mat6& k, bool planar) {
  Mat6 t{};
  if (planar) {
    const Mat6 m = PlanarTransform(row.alpha, row.x, row.y);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) At(t, i, j) = At(m, j, i);
  } else {
    const Mat6 rot = BuildTROT(row.alpha, row.beta);
    const Mat6 off = BuildTOFF(row.x, row.y, row.z);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        for (int l = 1; l <= 6; ++l) At(t, i, j) += At(rot, i, l) * At(off, l, j);
  }
  Mat6 ko = Congruence(t, k);
  for (double& v : ko) v *= row.piles;
  return ko;
}

}  // namespace

void PrepareFoundationStiffness(ModelStore&, Channels& io, int target_flag) {
  for (int n : {ch::kReport, ch::kSummary}) {
    io[n].WriteLine("");
    io[n].WriteLine("");
    io[n].WriteLine(kHeading);
  }
  io[ch::kResultsData].WriteLine(kHeading);
  Channel& log = io[ch::kRuntimeLog];
  log.WriteLine("");
  log.WriteLine(kHeading);
  log.Commit();
  for (int n : {ch::kReport, ch::kSummary}) {
    io[n].WriteLine(target_flag != 0 ? kByTarget : kByLoad);
  }
}

RunStatus EquivalentFoundationStiffness(ModelStore& store, Channels& io, int axial_switch,
                                        int levels, int point, double level, const CapVector& load,
                                        const CapVector& displacement, Array1<double, 36>& out) {
  const bool planar = store.header.analysis_type == 2;
  const int n = planar ? 3 : 6;
  const int groups = std::min(store.work.groups.count,
                              static_cast<int>(store.results.pile_response.nnodes.size()));
  io[ch::kStiffnessData].WriteLine("     NPILES=" + FormatI(5, groups));
  Mat6 ko{};
  for (int g = 1; g <= groups; ++g) {
    const Mat6 k = CondensePile(store, io, g, axial_switch);
    const Mat6 kg = AtOrigin(store.work.groups[g], k, planar);
    for (std::size_t i = 0; i < ko.size(); ++i) ko[i] += kg[i];
  }
  WriteStiffnessListing(io[ch::kStiffnessMatrix], ko, n);

  const AnalysisState& a = store.analysis;
  const FoundationControls fc = ReadFoundationControls(a.level_values, levels, n);
  FoundationPoint p;
  p.point = point;
  p.level = level;
  p.target_flag = fc.target_flag;
  p.controlled = fc.controlled;
  p.target = a.target_value;
  p.computed = a.computed_deflection;
  p.load = &load;
  p.displacement = &displacement;
  WriteFoundationPoint(io, store.units, p, ko, n);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) out[(j - 1) * 6 + i] = i <= n && j <= n ? At(ko, i, j) : 0.0;
  return RunStatus::Ok;
}

}  // namespace zanto
