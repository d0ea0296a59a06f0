// The stress-strain laws of the section library at the points where their
// branches meet, against the published formulas evaluated by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sections/materials.h"

namespace zanto::test {
namespace {

using namespace zanto::sections;

struct Case {
  std::string name;
  double strain;
  double stress;
};

Material Concrete(ConcreteLaw law) {
  Material m;
  m.kind = MaterialKind::kConcrete;
  m.concrete = law;
  return m;
}

TEST(MaterialStress, HognestadAtItsBranches) {
  const double fc = 30000.0, ec = 25.0e6, fr = 3400.0;
  Material m = Concrete(Hognestad(fc, ec, fr, 1.0, 0.003));
  const double e0 = 2.0 * fc / ec, ecr = fr / ec;
  const std::vector<Case> cases = {
      {"origin", 0.0, 0.0},
      {"half the peak strain: f'c (2x - x^2)", e0 / 2, 0.75 * fc},
      {"peak", e0, fc},
      {"descending: 15 % down at 0.0038", 0.0038, 0.85 * fc},
      {"descending midway", (e0 + 0.0038) / 2, 0.925 * fc},
      {"crushed beyond 0.0038", 0.004, 0.0},
      {"tension, uncracked", -ecr / 2, -fr / 2},
      {"tension at fr", -ecr, -fr},
      {"cracked, no tension stiffening", -2 * ecr, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Stress(m, c.strain), c.stress, 1.0e-9 * fc);
  }
  m.concrete.tension_stiffening = true;
  EXPECT_NEAR(Stress(m, -4 * ecr), -fr * std::pow(0.25, 0.4), 1.0e-9 * fc);
  EXPECT_NEAR(Hognestad(fc, ec, fr, 0.85, 0.003).peak, 0.85 * fc, 1.0e-9);
}

TEST(MaterialStress, ManderConfinedCurve) {
  // f'l = 0.1 f'c: f'cc = f'c (-1.254 + 2.254 sqrt(1 + 0.794) - 0.2).
  const double fc = 30000.0, ec = 25.0e6, fl = 3000.0;
  const Material m = Concrete(Mander(fc, ec, 3400.0, fl, 0.02));
  const double fcc = fc * (-1.254 + 2.254 * std::sqrt(1.794) - 0.2);
  const double ecc = 0.002 * (1.0 + 5.0 * (fcc / fc - 1.0));
  const double r = ec / (ec - fcc / ecc);
  EXPECT_NEAR(m.concrete.peak, fcc, 1.0e-9 * fc);
  EXPECT_NEAR(m.concrete.eps_peak, ecc, 1.0e-15);
  const std::vector<Case> cases = {
      {"peak", ecc, fcc},
      {"half the peak strain", ecc / 2, fcc * 0.5 * r / (r - 1.0 + std::pow(0.5, r))},
      {"twice the peak strain", 2 * ecc, fcc * 2.0 * r / (r - 1.0 + std::pow(2.0, r))},
      {"beyond the ultimate strain", 0.021, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Stress(m, c.strain), c.stress, 1.0e-9 * fc);
  }
  // Priestley: ecu = 0.004 + 1.4 rho_s fyh esu / f'cc.
  EXPECT_NEAR(ConfinedUltimateStrain(0.01, 420000.0, 0.09, 40000.0),
              0.004 + 1.4 * 0.01 * 420000.0 * 0.09 / 40000.0, 1.0e-15);
}

TEST(MaterialStress, SteelElasticPlasticAndHardening) {
  Material m;
  m.kind = MaterialKind::kSteel;
  m.steel = {420000.0, 200.0e6, 0.0, 0.0021, 630000.0, 0.05};
  const double ey = 0.0021;
  const std::vector<Case> plain = {{"elastic", ey / 2, 210000.0},
                                   {"yield", ey, 420000.0},
                                   {"plateau", 0.03, 420000.0},
                                   {"compression is the mirror", -0.03, -420000.0}};
  for (const Case& c : plain) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Stress(m, c.strain), c.stress, 1.0e-6);
  }
  m.steel.hardening_ratio = 0.01;
  m.steel.hardening_strain = 0.01;
  const std::vector<Case> hardening = {
      {"plateau before hardening", 0.008, 420000.0},
      {"hardening: fy + Esh (e - esh)", 0.02, 420000.0 + 0.01 * 200.0e6 * 0.01},
      {"capped at fu", 0.5, 630000.0},
      {"in compression too", -0.02, -(420000.0 + 0.01 * 200.0e6 * 0.01)}};
  for (const Case& c : hardening) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Stress(m, c.strain), c.stress, 1.0e-6);
  }
}

TEST(MaterialStress, StrandPowerFormula) {
  // Grade 1860 strand: fps = Ep e [Q + (1 - Q) / (1 + (B e)^R)^(1/R)] <= fpu.
  StrandLaw s{1860.0e3, 196.5e6, 1100.0e3, 0.031, 112.4, 7.36, 0.035};
  auto by_hand = [&](double e) {
    return std::min(
        s.ep * e * (0.031 + 0.969 / std::pow(1.0 + std::pow(112.4 * e, 7.36), 1.0 / 7.36)), s.fpu);
  };
  for (double e : {0.002, 0.0056, 0.009, 0.012, 0.03}) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(StrandTension(s, e), by_hand(e), 1.0e-6);
    if (by_hand(e) < s.fpu) {
      EXPECT_NEAR(StrandStrainAt(s, by_hand(e)), e, 1.0e-12);
    }
  }
  EXPECT_DOUBLE_EQ(StrandTension(s, 0.5), s.fpu);
  // A strand locked at 0.0056 in a section shortened by 0.001: tension at 0.0046.
  Material m;
  m.kind = MaterialKind::kStrand;
  m.strand = s;
  EXPECT_NEAR(Stress(m, 0.001, 0.0056), -by_hand(0.0046), 1.0e-6);
}

}  // namespace
}  // namespace zanto::test
