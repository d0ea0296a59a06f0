#include "engine/results/pile_response_output.h"

#include "engine/pile/axial_curve_ref.h"
#include "engine/results/pile_response_file.h"

namespace zanto {

void WritePileResponseOf(const ModelStore& store, Channels& io, int group, bool planar,
                         const PileHeadValues& v, const PileNodeResults& nodes) {
  const int nnodes = nodes.columns.nnodes;
  PileResponseBlock b;
  b.group = group;
  b.planar = planar;
  b.local_displacement = v.local_displacement;
  b.local_reaction = v.local_reaction;
  b.global_displacement = v.global_displacement;
  b.global_reaction = v.global_reaction;
  b.axial_force = v.lateral_axial_force;
  b.axial = {v.axial_force, v.local_displacement[0],
             SlopeAtOrigin(LoadSettlementCurveOf(store, group))};
  if (!planar) {
    b.torsion = {v.torque, v.local_displacement[3],
                 v.carries_torque ? SlopeAtOrigin(TorqueRotationCurveOf(store, group)) : 0.0};
  }
  b.h = nodes.columns.h;
  b.nnodes = nnodes;
  b.spring_y = std::span<const double>(nodes.spring_y.data(), static_cast<std::size_t>(nnodes));
  b.spring_z = std::span<const double>(nodes.spring_z.data(), static_cast<std::size_t>(nnodes));
  WritePileResponse(io[ch::kEquivalentStiffness], b);
}

}  // namespace zanto
