#include "engine/capplate/plate_formation.h"

#include "engine/capplate/plate_element.h"
#include "engine/capplate/plate_piles.h"
#include "engine/capplate/plate_springs.h"
#include "engine/capplate/plate_vectors.h"
#include "engine/io/progress.h"

namespace zanto {

namespace {
RunStatus FormOne(ModelStore& store, Channels& io, GroupForcesFn forces, const PlateModel& model,
                  PlateWork& work, int e, std::span<const double> u, std::span<const double> du,
                  const PlateChannels& out) {
  const int nevab = model.control.nevab;
  double* ke = ElementStiffness(work, e);
  double* re = ElementRhs(work, e);
  PlateGaussRecord* records = work.gauss.data() + static_cast<std::size_t>((e - 1) * work.points);
  PlateElementIntegration integration;
  if (auto s = FormPlateStiffness(model, e, out.report, ke, records, integration);
      s != RunStatus::Ok) {
    return s;
  }
  PlateElementVector ue;
  ElementTrialValues(model, e, u, du, ue);
  for (int i = 0; i < nevab; ++i) {
    double s = 0.0;
    for (int j = 0; j < nevab; ++j) s += ke[i * nevab + j] * ue[static_cast<std::size_t>(j)];
    re[i] -= s;
  }
  AddNodalSprings(model, e, ue, work.nodal_spring_done, ke, re);
  AddDistributedSprings(model, e, integration, ue, ke, re);
  AddConcentratedSprings(model, e, ue, ke, re);
  AddEdgeSprings(model, e, ue, ke, re);
  if (model.control.pile_springs > 0 && model.control.nctsti > 0) {
    return AddPileCoupling(store, io, forces, model, e, ue, out.report, out.trace, ke, re);
  }
  return RunStatus::Ok;
}
}  // namespace

RunStatus FormPlateElements(ModelStore& store, Channels& io, GroupForcesFn forces,
                            const PlateModel& model, PlateWork& work, std::span<const double> u,
                            std::span<const double> du, const PlateChannels& out) {
  RunStatus status = RunStatus::Ok;
  // Each element may call the single-pile analysis of its pile groups:
  // the stop request is heard between elements as between piles elsewhere.
  for (int e = 1; e <= model.control.nelem && status == RunStatus::Ok; ++e) {
    status = PollRun(io);
    if (status == RunStatus::Ok) status = FormOne(store, io, forces, model, work, e, u, du, out);
  }
  for (char& done : work.nodal_spring_done) done = 0;
  return status;
}

}  // namespace zanto
