#pragma once

#include "engine/model/pile_nodes.h"
#include "engine/soil/generate_soil_moduli.h"
#include "engine/soil/prepared_py_curves.h"

// The p-y dispatcher as the lateral solver's source of soil moduli.
namespace zanto {

struct ModelStore;

// Holds the store, the diagnostics that receive the walks' warnings and the
// loading of the case being solved; the store and the diagnostics must
// outlive it.
class SoilModuliAdapter final : public SoilModuliSource {
 public:
  SoilModuliAdapter(ModelStore& store, Diagnostics& out, PyLoading loading);
  // The walks' shared values held elsewhere (a thread's own).
  SoilModuliAdapter(ModelStore& store, Diagnostics& out, PyLoading loading, PySharedValues shared);

  void SetLoading(PyLoading loading) { eval_.loading = loading; }
  const PyLoading& Loading() const { return eval_.loading; }

  // Es = k x depth below the ground surface (the solver's k look-up with
  // its default modulus), 0 at and above the ground surface; the soil
  // reaction 0 and the movement load from these moduli.
  [[nodiscard]] RunStatus InitialModuli(PileNodes& nodes) override;
  // GenerateSoilModuli in solution mode; for a group whose curves the
  // store keeps prepared (store.py_curves), the same from the prepared
  // curves, preparing them at the group's first walk of the case.
  [[nodiscard]] RunStatus Update(PileNodes& nodes) override;

 private:
  // The group's prepared curves when they stand, null otherwise.
  const PreparedPyCurves* Prepared(PileNodes& nodes);

  ModelStore& store_;
  Diagnostics& out_;
  PyEvaluation eval_;
  PySharedValues shared_;
};

}  // namespace zanto
