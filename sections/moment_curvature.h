#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sections/fibre_model.h"

// The moment-curvature curve of a section at a constant axial load, from a
// small curvature in the uncracked range to the first strain limit reached
// (the section's failure), with its cracking, first yield and ultimate
// points.
namespace zanto::sections {

enum class Limit {
  kNone,
  kConcreteCrushing,  // unconfined concrete at its crushing strain
  kConfinedCrushing,  // confined core at its ultimate strain
  kSteelStrain,       // steel at its strain limit
  kStrandStrain,      // a strand at its strain limit
  kAxialCapacity,     // no strain plane carries the axial load at a larger curvature, or
                      // the moment it carries with it has fallen to nothing
  kCurvatureRange,    // no limit within a curvature of 10 / depth
};
std::string_view LimitName(Limit l);

struct CurvePoint {
  double curvature = 0.0;
  double moment = 0.0;
  double strain_top = 0.0;     // at the extreme compression fibre
  double strain_bottom = 0.0;  // at the opposite extreme fibre
};

struct KeyPoint {
  bool found = false;
  double curvature = 0.0;
  double moment = 0.0;
  std::string what;  // what happens there, or why it was not found
};

struct MomentCurvature {
  double axial_load = 0.0;
  std::vector<CurvePoint> points;  // ascending curvature, all above 0
  KeyPoint cracking;               // extreme tension concrete at fr
  KeyPoint first_yield;            // first steel at yield (or strand at fpy, or concrete at e0)
  KeyPoint ultimate;               // the last point: a strain limit reached
  Limit failure = Limit::kNone;
  double max_moment = 0.0;
  double ei_initial = 0.0;  // M / phi as the curvature goes to 0: the uncracked section
  double ei_yield = 0.0;    // My / phi_y: the cracked section at first yield (0: no yield)
};

struct CurveOptions {
  int points = 100;  // at least 4
};

// The curve at axial load `p` (compression positive). False with a message
// when the section cannot carry `p` at all.
[[nodiscard]] bool ComputeMomentCurvature(const FibreModel& f, std::span<const Material> materials,
                                          double p, const CurveOptions& options,
                                          MomentCurvature& out, std::string& error);

// The secant rigidity M / phi where the curve first reaches `moment`; false
// when it never does.
[[nodiscard]] bool SecantRigidityAt(const MomentCurvature& c, double moment, double& ei);

}  // namespace zanto::sections
