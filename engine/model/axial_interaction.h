#pragma once

#include <vector>

// The axial pile-soil-pile interaction under the cap: what the input asks
// for, and what a cap solution keeps of it while it solves a case.
namespace zanto {

// Off unless the input data file holds the AXIAL INTERACTION section.
struct AxialInteractionInput {
  int method = 0;  // 0 off, 1 the logarithmic factors of a shared rigid cap
  // Soil modulus at the piles' mid-depth over that at their tips, and the
  // soil's Poisson's ratio; together they fix the radius beyond which one
  // pile no longer settles another.
  double rho = 1.0;
  double nu = 0.3;
  // Two-dimensional model: the spacing of the piles along a row (length).
  double row_spacing = 0.0;
  int line = 0;  // of the section's record in the input data file
};

// The coupled axial state of the groups at the cap displacement last
// evaluated. Sized once per case; the evaluations reuse the storage.
// Matrices are n by n, row-major (i * n + j).
struct AxialCoupling {
  int n = 0;  // groups; 0 when the option is off
  std::vector<double> factor;  // interaction on a pile of i per pile of j, unit load over K_j
  std::vector<double> k0;      // initial stiffness of each group's load-settlement curve
  std::vector<double> axis;    // 6 per group: cap displacement -> axial head settlement
  std::vector<double> head;    // total axial settlement of each head
  std::vector<double> force;   // axial force of one pile
  std::vector<double> slope;   // slope of the curve at the pile's own settlement
  std::vector<double> own;     // settlement on the pile's own curve
  std::vector<double> interaction;  // settlement the other piles cause
  std::vector<double> jacobian;     // n by n work matrix
  std::vector<double> coupled;      // n by n: d(force i) / d(head settlement j)
  std::vector<double> solving;      // n: the forces being solved for
  std::vector<double> trial;        // n: forces of a trial step
  std::vector<double> residual;     // n work vector
  int iterations = 0;  // of the last coupled solution
  bool converged = true;
};

}  // namespace zanto
