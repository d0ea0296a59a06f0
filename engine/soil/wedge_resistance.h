#pragma once

// The wedge model of a cohesionless soil shared by the sand, API sand and
// silt generators: wedge angles and earth pressure coefficients, the wedge
// and flow-around resistances, the API coefficients C1, C2, C3 and the
// empirical A and B coefficients of the sand curve.
namespace zanto {

// Earth pressure coefficient at rest.
inline constexpr double kK0 = 0.4;

struct WedgeAngles {
  double alpha = 0.0;  // phi / 2, radians
  double beta = 0.0;   // Pi / 4 + alpha, radians
  double ka = 0.0;     // active coefficient tan^2(Pi / 4 - alpha)
  double kb = 0.0;     // tan^2(beta)
};
WedgeAngles WedgeAnglesOf(double phi, double pi);

struct WedgeCoefficients {
  double c1 = 0.0, c2 = 0.0, c3 = 0.0;
};
// C1 = tan(beta) [Kb tan(alpha) + K0 ((1 / cos(alpha) + 1) tan(phi) sin(beta) - tan(alpha))]
// C2 = Kb - Ka;  C3 = Kb^2 (K0 tan(phi) + Kb) - Ka
WedgeCoefficients WedgeCoefficientsOf(double phi, double pi);

// Ultimate resistance of the wedge near the surface, force per length, at
// depth x for diameter b and average unit weight gamma:
// pst = gamma x [K0 x tan(phi) sin(beta) / (tan(beta - phi) cos(alpha))
//       + tan(beta) / tan(beta - phi) (b + x tan(beta) tan(alpha))
//       + K0 x tan(beta) (tan(phi) sin(beta) - tan(alpha)) - Ka b]
double WedgeResistance(double phi, double pi, double gamma, double b, double x);

// Ultimate resistance of flow around the pile at depth z:
// psd = Ka b gamma z (tan^8(beta) - 1) + K0 b gamma z tan(phi) tan^4(beta)
double FlowAroundResistance(double phi, double pi, double gamma, double b, double z);

// The empirical coefficients A and B of the sand curve at x / b.
double SandCoefficientA(double xb, bool cyclic);
double SandCoefficientB(double xb, bool cyclic);

}  // namespace zanto
