#pragma once

#include <string>

#include "sections/section.h"
#include "sections/shapes.h"

// What the shape builders share: materials from the parameters, defaults
// filled into the section's parameter record, bars on a circle, Mander's
// confinement and the strain the prestress locks into the strands.
namespace zanto::sections::parts {

// Records `value` as the parameter `name` of the section (the value used).
void Record(SectionDefinition& s, std::string_view name, double value);
void RecordText(SectionDefinition& s, std::string_view name, std::string_view text);

// A parameter that must be above 0 (or at least 0); false with a message.
[[nodiscard]] bool Positive(const Params& p, std::string_view name, std::string_view where,
                            double& value, std::string& error);
[[nodiscard]] bool Optional(const Params& p, std::string_view name, std::string_view where,
                            double fallback, double least, double& value, std::string& error);

// Unconfined concrete (Hognestad) from the concrete group of `p`, with the
// used values recorded into `s`.
// `limit` names the crushing strain's parameter.
[[nodiscard]] bool ConcreteFrom(const Params& p, std::string_view where, SectionDefinition& s,
                                Material& out, std::string& error,
                                std::string_view limit = "concrete_strain_limit");
// Steel from the rebar group ("Es") or the structural group ("E").
[[nodiscard]] bool SteelFrom(const Params& p, std::string_view where, std::string_view modulus,
                             SectionDefinition& s, Material& out, std::string& error,
                             std::string_view limit = "steel_strain_limit");
// Strand from the strand group.
[[nodiscard]] bool StrandFrom(const Params& p, std::string_view where, SectionDefinition& s,
                              Material& out, std::string& error);

// The transverse reinforcement of the parameters.
struct TransverseSteel {
  Transverse kind = Transverse::kNone;
  bool detailed = false;  // diameter and spacing given
  double diameter = 0.0;
  double spacing = 0.0;
  double fyt = 0.0;
  bool confined = false;
  double strain_limit = 0.0;
};
[[nodiscard]] bool TransverseFrom(const Params& p, std::string_view where, Transverse fallback,
                                  double fy, SectionDefinition& s, TransverseSteel& out,
                                  std::string& error);

// Mander's confined concrete for a round core of diameter ds (to the centre
// line of the spiral or hoops) holding longitudinal steel of area ast, and
// for a rectangular core bc by dc with `legs` legs in each direction and
// `restrained` bars per face. False when the confinement leaves no curve.
[[nodiscard]] bool RoundCore(const Material& unconfined, const TransverseSteel& t, double ds,
                             double ast, Material& core, std::string& error);
[[nodiscard]] bool RectangularCore(const Material& unconfined, const TransverseSteel& t, double bc,
                                   double dc, double ast, int legs, double bar_diameter,
                                   Material& core, std::string& error);

// `n` bars of area `a` on a circle of radius r about c, the first at
// `start` radians from +y towards +z.
void BarsOnCircle(SectionDefinition& s, Point c, double r, int n, double a, int material, int host,
                  double start = 0.0);

// Locks the prestress into the section's strands: each strand's tensile
// strain at zero section strain is its strain at fpe plus the elastic
// shortening of the concrete at the strand under all the prestressing
// forces (the uncracked section without the strands).
void LockPrestress(SectionDefinition& s);

// Shear modulus of concrete from Ec with Poisson's ratio 0.2.
double ConcreteShearModulus(double ec);

// A diameter of bar area: pi d^2 / 4.
double BarArea(double d);

}  // namespace zanto::sections::parts
