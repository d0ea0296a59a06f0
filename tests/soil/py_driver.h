#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/io/channels.h"
#include "engine/model/model_store.h"
#include "engine/model/pile_nodes.h"
#include "engine/soil/generate_soil_moduli.h"
#include "tests/support/written_diagnostics.h"

// A small model for driving the p-y dispatcher in tests: soil layers, one
// vertical pile group with a uniform section, and the report and runtime
// log in memory. The pile's nodes lie h apart from the head down; node k
// is at X = head + (k - 1) h.
namespace zanto::test {

// Values of a soil row as the echo leaves them (friction angle in degrees
// here, converted to radians with the run's Pi).
struct SoilRowValues {
  double gamma = 0.0;
  double c = 0.0;
  double phi_deg = 0.0;
  double k = 0.0;
  double er = 0.0;
  double e50 = 0.0;
  double rqd = 0.0;
};

// One point of a driven curve: p = -P (positive for a positive
// deflection), the secant modulus and the status of the walk.
struct PyPoint {
  double p = 0.0;
  double es = 0.0;
  RunStatus status = RunStatus::Ok;
};

class PyDriver {
 public:
  explicit PyDriver(int units_system = 2);

  PyDriver& Layer(int model, double top, double bottom, SoilRowValues v) {
    return Layer(model, top, bottom, v, v);
  }
  PyDriver& Layer(int model, double top, double bottom, SoilRowValues top_values,
                  SoilRowValues bottom_values);
  // Group 1: head X, ground offset (head to ground surface), node spacing,
  // increments and the pile diameter.
  PyDriver& Pile(double head_x, double ground, double h, int increments, double b);
  PyDriver& Loading(bool cyclic, int cycles = 1);
  PyDriver& Multipliers(double pm, double ym);
  // Profiles and nodes; call after the layers and the pile.
  PyDriver& Build();

  // Solution mode with every node deflected by y; node k read back.
  PyPoint At(int k, double y);
  RunStatus Run(double y);
  // Curve mode for group 1 at X (own points when ys is empty).
  RunStatus Curve(double x, std::span<const double> ys = {}, double diameter = 0.0);

  ModelStore& Store() { return *store_; }
  PileNodes& Nodes() { return nodes_; }
  // The report and the runtime log, after what the walks met is written
  // there in its words.
  const std::string& Report() { return said_.Text(ch::kReport); }
  const std::string& Log() { return said_.Text(ch::kRuntimeLog); }
  // What the walks meet.
  Diagnostics& Out() { return said_.Met(); }
  Channels& Io() { return said_.Io(); }
  double Pi() const { return store_->constants.pi; }

 private:
  std::unique_ptr<ModelStore> store_;
  WrittenDiagnostics said_;
  PileNodes nodes_;
  PyLoading loading_;
};

// One row of a deflection table: the hand-calculated p at y.
struct PyRow {
  const char* name;
  double y;
  double p;
  double rel_tol = 1e-12;  // relative; the hand values use the same formulas
};

// Drives node k of d through the rows' deflections and checks p and the
// secant modulus p / y (multipliers of 1.0) at each.
void ExpectPyRows(PyDriver& d, int k, std::span<const PyRow> rows);

}  // namespace zanto::test
