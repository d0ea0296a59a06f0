#pragma once

#include "engine/io/channel.h"

#include <array>
#include <span>

// The pile response blocks of the equivalent-stiffness work file (channel
// 23): what the stiffness estimation reads back to model each pile as a
// chain of beam-columns on the secant springs of its converged state.
//
// Layout of one block (numbers are E17.8 fields, 17 characters each, starting
// in column 1 unless stated; text lines are at most 80 characters). The
// planar model writes three values per head line (axial, lateral, rotation)
// and one spring per node; the three-dimensional model six values (along x,
// y, z, about x, y, z) and two springs.
//
//   line 1      "* PILE GROUP *" and the group number (I6)
//   line 2      "* PILE TOP DISP. AND REACT. LOCAL"
//   line 3      head displacements in pile axes
//   line 4      head reactions in pile axes
//   line 5      "* PILE TOP DISP. AND REACT. GLOBAL"
//   line 6      head displacements in global axes
//   line 7      head reactions in global axes
//   line 8      "* PILE TOP EQUIVALENT STIFFNESSES"
//   line 9      P (axial component of the head force in pile axes), the axial
//               head stiffness and, in 3D, the torsional head stiffness
//   line 10     "* EQUIVALENT STIFFNESSES ALONG PILE"
//   line 11     the node spacing h
//   lines 12..  one per node k = 1..NNODES: k (I6), its distance from the
//               head (k - 1) h (E17.8), then from column 24 the equivalent
//               spring of each direction (E17.8 each)
//
// A reader skips lines 1-8 and 10 as text (it may also find them by their
// headings), reads line 9 and line 11 as numbers and the node lines from
// character 24 on.
namespace zanto {

inline constexpr int kResponseField = 17;  // E17.8
inline constexpr int kResponseDigits = 8;

// An equivalent head stiffness: force / displacement when |displacement| >
// 1.0e-14, otherwise the slope of the first segment of the pile's curve.
struct HeadStiffnessInput {
  double force = 0.0;         // axial force N or torque T
  double displacement = 0.0;  // axial displacement ux or twist theta_x
  double first_slope = 0.0;   // first segment of the load-settlement or torque-rotation curve
};
double EquivalentHeadStiffness(const HeadStiffnessInput& in);

struct PileResponseBlock {
  int group = 0;
  bool planar = false;
  // Head values: 3 used in the planar model, 6 in 3D.
  std::array<double, 6> local_displacement{};
  std::array<double, 6> local_reaction{};
  std::array<double, 6> global_displacement{};
  std::array<double, 6> global_reaction{};
  double axial_force = 0.0;    // P, the axial head force component in pile axes
  HeadStiffnessInput axial;    // N, ux, slope of the load-settlement curve
  HeadStiffnessInput torsion;  // T, theta_x, slope of the torque-rotation curve (3D)
  double h = 0.0;              // node spacing
  int nnodes = 0;
  // Equivalent springs per node (soil reaction per deflection), node k at
  // index k - 1; spring_z is not read in the planar model.
  std::span<const double> spring_y;
  std::span<const double> spring_z;
};

// Writes one pile's block in the layout above.
void WritePileResponse(Channel& c, const PileResponseBlock& block);

}  // namespace zanto
