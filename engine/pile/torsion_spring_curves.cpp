#include "engine/pile/torsion_spring_curves.h"

#include "engine/pile/axial_spring_curves.h"

namespace zanto {

RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group) {
  return WriteNodeSpringCurves(store, io, group, CurveFamily::TorqueRotation);
}

}  // namespace zanto
