#pragma once

#include <string>

// Stress-strain laws of the section's materials. Strains and stresses are
// positive in compression throughout the section library: a fibre
// shortened by 0.002 has strain +0.002, a bar pulled to yield has stress -fy.
namespace zanto::sections {

enum class MaterialKind { kConcrete, kSteel, kStrand };

// Concrete: in compression Hognestad's parabola with its linear descending
// branch, or Mander's confined curve; in tension linear to the modulus of
// rupture, then nothing (or, with tension stiffening, a decaying stress).
struct ConcreteLaw {
  double fc = 0.0;  // f'c, specified compressive strength (F/L2)
  double ec = 0.0;  // Ec, initial modulus (F/L2)
  double fr = 0.0;  // modulus of rupture (F/L2)
  bool tension_stiffening = false;
  bool confined = false;      // Mander's confined curve in place of Hognestad's
  double peak = 0.0;          // f''c (Hognestad) or f'cc (Mander) (F/L2)
  double eps_peak = 0.0;      // strain at the peak: e0 = 2 f''c / Ec, or ecc
  double eps_end = 0.0;       // Hognestad: end of the descending branch (0.0038), beyond
                              // it the concrete has crushed and spalled; Mander: ecu
  double mander_r = 0.0;      // Mander's r = Ec / (Ec - Esec)
  double strain_limit = 0.0;  // compressive strain at which the section fails
};

// Reinforcing and structural steel: elastic, perfectly plastic from fy, and
// optionally hardening from `hardening_strain` at `hardening_ratio` x Es up
// to fu; the same in tension and compression.
struct SteelLaw {
  double fy = 0.0;
  double es = 0.0;
  double hardening_ratio = 0.0;   // Esh / Es; 0: no hardening
  double hardening_strain = 0.0;  // strain where hardening starts (>= fy / Es)
  double fu = 0.0;                // largest stress with hardening
  double strain_limit = 0.0;      // strain (either sign) at which the section fails
};

// Seven-wire prestressing strand by the power formula
//   fps = Ep eps [Q + (1 - Q) / (1 + (B eps)^R)^(1/R)] <= fpu
// (eps the strand's own tensile strain). Its strain is the section's strain
// plus the strain locked in by the prestress (set per bar, see Bar).
struct StrandLaw {
  double fpu = 0.0;
  double ep = 0.0;
  double fpe = 0.0;  // effective prestress after all losses (F/L2)
  double q = 0.0;
  double b = 0.0;
  double r = 0.0;
  double strain_limit = 0.0;  // tensile strain of the strand at which it fails
};

struct Material {
  std::string name;
  MaterialKind kind = MaterialKind::kConcrete;
  ConcreteLaw concrete;
  SteelLaw steel;
  StrandLaw strand;
};

// Stress (compression positive) at strain `strain` (compression positive).
// A strand's `locked` strain is its tensile strain when the section's strain
// at it is zero; other materials ignore it.
double Stress(const Material& m, double strain, double locked = 0.0);

// Concrete that has cracked: in compression as ever (its cracks close), in
// tension nothing, or with tension stiffening no more than its curve.
double CrackedConcreteStress(const ConcreteLaw& c, double strain);

// The strand's tensile stress at its own tensile strain (power formula).
double StrandTension(const StrandLaw& s, double tensile_strain);
// The strand's tensile strain at a tensile stress below fpu (inverse of the
// power formula).
double StrandStrainAt(const StrandLaw& s, double stress);

// Yield strain of a steel, and the strand's strain at fpy = 0.9 fpu.
double YieldStrain(const SteelLaw& s);
inline constexpr double kStrandYieldRatio = 0.9;  // fpy / fpu, low-relaxation strand

// The initial modulus of a material (Ec, Es, Ep).
double InitialModulus(const Material& m);

// Hognestad's concrete from f'c and its moduli. `peak_ratio` is f''c / f'c.
ConcreteLaw Hognestad(double fc, double ec, double fr, double peak_ratio, double strain_limit);

// Mander's confined concrete from the unconfined f'c, Ec and the effective
// lateral confining pressure f'l = ke rho fyh; `eps_cu` is the ultimate
// strain of the confined core.
ConcreteLaw Mander(double fc, double ec, double fr, double fl, double eps_cu);

// Priestley's ultimate strain of confined concrete (energy balance):
// ecu = 0.004 + 1.4 rho_s fyh esu / f'cc.
double ConfinedUltimateStrain(double rho_s, double fyh, double esu, double fcc);

}  // namespace zanto::sections
