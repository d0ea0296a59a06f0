#include <string>
#include <string_view>

#include "engine/model/echo_layout.h"
#include "engine/model/echo_tables.h"
#include "engine/model/equivalent_load.h"
#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

// Table K, the group reduction factors of closely spaced piles.
namespace zanto::echo {

namespace {
constexpr std::string_view kTableK = "     * TABLE K *   REDUCTION FACTORS        ";
constexpr std::string_view kPileDiameter = "       PILE DIAMETER = ";
constexpr std::string_view kClosely = "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS";
constexpr std::string_view kAlongY = "     ALONG Y-DIRECTION";
constexpr std::string_view kAlongZ = "     ALONG Z-DIRECTION";
constexpr std::string_view kColumns = "     GROUP NO     P-FACTOR     Y-FACTOR";
constexpr Column kGroupNo = {"", Unit::None, 13};
constexpr Column kFactor = {""};

// Directions of movement of the computed factors.
constexpr int kAlongYDirection = 1;
constexpr int kAlongZDirection = 2;

// The reference diameter of the computed factors: the top of the first
// section of the pile property of group 1.
double ReferenceDiameter(const ModelStore& store) {
  if (store.groups.count < 1) return 0.0;
  const int p = store.groups[1].property;
  if (store.properties[p].sections.count < 1) return 0.0;
  return store.work.sections[p][1].top.diameter;
}

void WriteFactors(Channel& out, const ModelStore& store, bool along_z) {
  WriteEmptyLines(out, 1);
  out.WriteLine(kColumns);
  for (int j = 1; j <= store.groups.count; ++j) {
    const GroupRow& row = store.work.groups[j];
    WriteIntCell(out, kGroupNo, j);
    WriteRealCell(out, kFactor, along_z ? row.p_factor_z : row.p_factor_y);
    WriteRealCell(out, kFactor, along_z ? row.y_factor_z : row.y_factor_y);
    EndLine(out);
  }
}
}  // namespace

RunStatus WriteGroupReductionFactors(ModelStore& store, Channel& out, const UnitLabels& u,
                                     const EchoCalls& calls) {
  const int option = store.header.group_reduction;
  const bool three_d = IsThreeDimensional(store.header);
  const bool computed = option == 1 || option == 3;
  if (computed) {
    // Movement in the direction of the equivalent load of load case 1.
    LoadVector f{};
    if (store.cases.count >= 1) f = EquivalentLoadAtOrigin(store.cases[1], three_d ? 3 : 2);
    const double sign_y = f[1] < 0.0 ? -1.0 : 1.0;
    if (auto s = calls.group_reduction(store, kAlongYDirection, sign_y); s != RunStatus::Ok)
      return s;
    if (three_d) {
      const double sign_z = f[2] < 0.0 ? -1.0 : 1.0;
      if (auto s = calls.group_reduction(store, kAlongZDirection, sign_z); s != RunStatus::Ok)
        return s;
    }
  }
  WriteEmptyLines(out, 2);
  out.WriteLine(kTableK);
  if (computed) {
    WriteEmptyLines(out, 1);
    out.WriteLine(std::string(kPileDiameter) + FormatF(10, 3, ReferenceDiameter(store)) + " " +
                  u.length2);
  }
  WriteEmptyLines(out, 1);
  out.WriteLine(kClosely);
  if (three_d) {
    out.WriteLine(kAlongY);
    WriteFactors(out, store, false);
    WriteEmptyLines(out, 1);
    out.WriteLine(kClosely);
    out.WriteLine(kAlongZ);
    WriteFactors(out, store, true);
  } else {
    WriteFactors(out, store, false);
  }
  return RunStatus::Ok;
}

}  // namespace zanto::echo
