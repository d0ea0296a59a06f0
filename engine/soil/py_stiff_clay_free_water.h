#pragma once

// Coefficients of the stiff clay with free water, also used by its
// equivalent depth.
namespace zanto {

// As (static) and Ac (cyclic) at x / b, linear in their tables with the end
// segments extended.
double StiffClayAs(double xb);
double StiffClayAc(double xb);

// The residual resistance over pc that the layer sum integrates:
// 1.225 As^0.5 - 0.75 As - 0.411 static, 0.936 Ac - 0.418 As cyclic.
double FreeWaterResidualFactor(double xb, bool cyclic);

}  // namespace zanto
