#pragma once

#include <span>
#include <string>
#include <vector>

#include "sections/aci318.h"
#include "sections/fibre_model.h"

// Axial force - moment interaction diagrams: the nominal strength of the
// section under every strain plane of the code's limit state, and the
// design strength (phi times nominal) beside it.
namespace zanto::sections {

struct InteractionPoint {
  double p = 0.0;  // nominal axial strength Pn (compression positive)
  double m = 0.0;  // nominal moment Mn
  bool has_strain = false;
  double eps_t = 0.0;  // net tensile strain of the extreme tension reinforcement
  bool has_depth = false;
  double c = 0.0;      // depth of the neutral axis from the compression face
  double phi_p = 1.0;  // strength reduction factor on P (and on M below)
  double phi_m = 1.0;
  double design_p = 0.0;  // phi Pn (ACI: at most phi Pn,max)
  double design_m = 0.0;  // phi Mn
  std::string tag;        // a named point ("balanced", "pure bending", ...)
};

// Points in descending nominal P, from pure compression to pure tension.
using Interaction = std::vector<InteractionPoint>;

// ACI 318-19: the strain planes with 0.003 at the extreme compression fibre
// of the concrete (22.2.2.1), the stress block (22.2.2.4), bars elastic-
// plastic (20.2.2.1), strands by their curve; phi by Table 21.2.2 and
// phi Pn,max by Table 22.4.2.1.
class AciDiagram {
 public:
  AciDiagram(const FibreModel& f, std::span<const Material> materials, const AciAxial& axial,
             const AciPhiLimits& phi);
  Interaction Points() const;
  // Mn at axial load p on the nominal diagram; false outside (-Pnt, Po).
  [[nodiscard]] bool NominalMoment(double p, double& mn) const;
  // The largest phi Mn at the design axial load pu, and the phi there.
  [[nodiscard]] bool DesignMoment(double pu, double& phi_mn, double& phi) const;

 private:
  InteractionPoint At(double eps_t) const;
  double depth_t() const { return f_.concrete_top - f_.tension_steel; }

  const FibreModel& f_;
  std::span<const Material> m_;
  AciAxial axial_;
  AciPhiLimits phi_;
  double last_eps_t_ = 0.0;  // largest eps_t of the diagram short of pure tension
};

// The plastic stress distribution (AISC I1.2a): Pn and Mp for every position
// of the plastic neutral axis; and Mp at one axial load.
Interaction PlasticPoints(const FibreModel& f, std::span<const Material> materials,
                          const LawOptions& o);
[[nodiscard]] bool PlasticMoment(const FibreModel& f, std::span<const Material> materials,
                                 const LawOptions& o, double p, double& mp);

// The utilisation of a load (pu, mu) on the design diagram along the ray of
// constant eccentricity from the origin through it: |(pu, mu)| over the
// distance to where the ray leaves the diagram (the first crossing), so 1 on
// the diagram. The moment's sign picks the branch: |mu| on `d`, or on
// `negative` for a negative mu of a section with one. A load at the origin
// has utilisation 0; a ray that leaves through no segment (a diagram that
// carries nothing that way) gives infinity.
double RayUtilisation(const Interaction& d, const Interaction& negative, double pu, double mu);

// The moment of a diagram at axial load p, by its nominal (design = false)
// or design points, linear between points: the largest where several
// segments cross p. False when p lies outside the diagram.
[[nodiscard]] bool MomentOnDiagram(const Interaction& d, double p, bool design, double& m);

}  // namespace zanto::sections
