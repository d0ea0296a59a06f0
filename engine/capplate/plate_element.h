#pragma once

#include <array>

#include "engine/capplate/plate_model.h"
#include "engine/capplate/plate_shape.h"
#include "engine/io/channel.h"
#include "engine/io/run_status.h"

// The stiffness of one plate element: membrane, bending with transverse
// shear (Mindlin), and a diagonal in-plane rotation term.
namespace zanto {

// The integration of one element: per Gauss point its shape functions and
// area factor dA = det J w_i w_j; the polar moment of area about the
// element's centre and the in-plane rotation stiffness.
struct PlateElementIntegration {
  int points = 0;
  std::array<PlateShape, kPlateMaxPoints> shape{};
  std::array<double, kPlateMaxPoints> da{};
  double ip = 0.0;   // I_p = sum ((x - x_c)^2 + (y - y_c)^2) dA
  double krz = 0.0;  // k_rz = G I_p / t (0 when t = 0)
};

// The plate stiffness of element e (1-based) into `ke` (NEVAB x NEVAB, row by
// row, overwritten):
//   membrane   K_m = sum B_m^T D_m B_m dA t   (UX, UY; t left out when t = 0)
//   bending    K_b = sum B_b^T (D_b + D_s) B_b dA   (UZ, ROTX, ROTY)
//   ROTZ       k_rz N_i at the element's last Gauss point, on the diagonal only
// with D_m = E/(1 - nu^2) [1 nu 0; nu 1 0; 0 0 (1 - nu)/2], D_b = t^3/12 D_m,
// D_s = E t / (2.4 (1 + nu)) (5/6 G t) on both shear strains. The D B
// products of every Gauss point go to `records` (NGAUS^2 of them). The model
// must have passed its checks (connectivity, properties, NNODE and NGAUS).
// Returns RunStatus::PlateNonPositiveJacobian, with the halt on `report`,
// when the element folds over.
[[nodiscard]] RunStatus FormPlateStiffness(const PlateModel& model, int e, Channel& report,
                                           double* ke, PlateGaussRecord* records,
                                           PlateElementIntegration& integration);

}  // namespace zanto
