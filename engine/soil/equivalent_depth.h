#pragma once

#include "engine/soil/py_model.h"

// Equivalent depth of a lower soil layer: the depth in that layer's soil
// whose integrated ultimate resistance equals F, the resistance sum of all
// layers above it. One function per soil model family, each reading the
// layer's properties at the node (diameter, cohesion, average cohesion,
// average unit weight, friction angle, loading) from the node parameters.
// Any result is finite: a family whose resistance vanishes (zero strength
// or unit weight) gives the depth its remaining terms allow, or 0.
namespace zanto {

// Soft clay, and the models without a family of their own.
double SoftClayEquivalentDepth(const PyNodeParams& q, double f);
// Stiff clay without free water (codes 3 and 10).
double StiffClayEquivalentDepth(const PyNodeParams& q, double f);
// Stiff clay with free water.
double StiffClayFreeWaterEquivalentDepth(const PyNodeParams& q, double f);
// Sand, API sand and silt: the wedge resistance summed in 50 steps.
double SandEquivalentDepth(const PyNodeParams& q, double f);
double ApiSandEquivalentDepth(const PyNodeParams& q, double f);
double SiltEquivalentDepth(const PyNodeParams& q, double f);
// Weak rock, with q.cu the uniaxial compressive strength (half of it is
// the rock's cohesion here).
double WeakRockEquivalentDepth(const PyNodeParams& q, double f);

}  // namespace zanto
