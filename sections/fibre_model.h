#pragma once

#include <span>
#include <vector>

#include "sections/geometry.h"
#include "sections/materials.h"
#include "sections/section.h"

// The section cut into strips across the bending direction (plane sections
// remain plane): each strip of each material is one fibre at the centroid of
// its exact area, each bar one fibre of its own with the concrete it
// displaces taken out. Coordinates u run along the bending direction, with
// compression on the +u side for positive curvature; a model of the other
// sense of bending is the section mirrored.
namespace zanto::sections {

struct Fibre {
  double u = 0.0;
  double area = 0.0;  // negative: concrete displaced by a bar
  int material = 0;
  double locked = 0.0;  // strands: the tensile strain locked in by the prestress
  bool strip = false;   // a slice of the figures (not a bar)
};

struct MaterialExtent {
  bool present = false;
  double lo = 0.0;  // least u of the material's outline (or bar)
  double hi = 0.0;  // largest u
};

struct FibreModel {
  Axis axis = Axis::kZ;
  int sense = 1;       // -1: the section mirrored, compression on the -u side of the section
  double u_ref = 0.0;  // the reference axis: the centroid of the uncracked (transformed) section
  std::vector<Fibre> fibres;
  std::vector<Patch> patches;          // the figures, mirrored with the model
  std::vector<MaterialExtent> extent;  // by material
  std::vector<double> beta1;           // ACI beta1 by material (concrete)
  double top = 0.0;                    // extreme u of the section
  double bottom = 0.0;
  bool has_concrete = false;
  double concrete_top = 0.0;
  double concrete_bottom = 0.0;
  bool has_reinforcement = false;  // bars of steel or strand, or steel figures
  double tension_steel = 0.0;      // u of the reinforcement farthest from the top
  int tension_material = -1;       // its material
  bool has_confined = false;       // a confined concrete: unconfined concrete spalls
  double force_scale = 0.0;        // sum of |area| x strength, for tolerances
  double strain_bound = 0.0;       // beyond this strain no material changes any more
};

FibreModel BuildFibreModel(const SectionDefinition& s, Axis axis, int sense);

// How the fibres' stresses follow from their strains.
enum class StressLaw {
  kCurves,    // the materials' stress-strain curves (moment-curvature)
  kAciBlock,  // ACI 318-19 22.2: 0.85 f'c over beta1 c, bars elastic-plastic, strands by curve
  kPlastic,   // AISC plastic stress distribution: steel +-Fy, concrete alpha f'c in compression
};
// The block and the plastic distribution take the concrete (and, plastic,
// the steel figures) as exact slices of the figures, not as strips: their
// stress jumps at a line the strips would only approximate.

struct LawOptions {
  double plastic_concrete = 0.85;  // AISC I2.1b C2: 0.85, 0.95 for round filled sections
  // The curves: per fibre, whether its concrete has cracked on the way to
  // this state (nullptr: none has). A cracked fibre carries no tension again
  // (with tension stiffening, no more than the stiffening curve).
  const unsigned char* cracked = nullptr;
};

struct Resultant {
  double n = 0.0;  // axial force, compression positive
  double m = 0.0;  // moment about the reference axis, compression on +u positive
};

// The strain of the plane eps0 + kappa (u - u_ref) at u.
inline double StrainAt(const FibreModel& f, double eps0, double kappa, double u) {
  return eps0 + kappa * (u - f.u_ref);
}

Resultant Integrate(const FibreModel& f, std::span<const Material> materials, StressLaw law,
                    double eps0, double kappa, const LawOptions& options = {});

// The strain eps0 at the reference axis that balances the axial load `p` at
// curvature `kappa`, starting from the guess in `eps0`. The root taken is one
// where the axial force rises with eps0 (the stable branch). False when the
// section cannot carry `p` at that curvature.
[[nodiscard]] bool SolveAxialStrain(const FibreModel& f, std::span<const Material> materials,
                                    StressLaw law, double p, double kappa, double& eps0,
                                    const LawOptions& options = {});

// The largest compression and the largest tension (as a negative force) the
// section carries under a uniform strain, by the materials' curves.
struct AxialRange {
  double compression = 0.0;
  double tension = 0.0;
};
AxialRange CurveAxialRange(const FibreModel& f, std::span<const Material> materials);

}  // namespace zanto::sections
