/*
 * Sums the area integrals of every patch and bar into three running totals (the gross outline, the
 * concrete alone, and each material's integrals times its initial modulus) and turns them into the
 * areas, centroids and rigidities about each axis. Bars inside a host figure change only the
 * modulus-weighted total, so the outline area is never counted twice.
 */
#include "sections/properties.h"

namespace zanto::sections {

namespace {

// Bending about z uses the integrals over y, and bending about y those over z.
double First(const AreaIntegrals& in, Axis a) {
  return a == Axis::kZ ? in.sy : in.sz;
}
double Second(const AreaIntegrals& in, Axis a) {
  return a == Axis::kZ ? in.syy : in.szz;
}

}  // namespace

SectionProperties ComputeProperties(const SectionDefinition& s) {
  SectionProperties r;
  AreaIntegrals gross, concrete, elastic_concrete;
  AreaIntegrals weighted;  // integrals times E
  auto scaled = [](AreaIntegrals in, double e) {
    in.a *= e, in.sy *= e, in.sz *= e, in.syy *= e, in.szz *= e, in.syz *= e;
    return in;
  };
  for (const Patch& p : s.patches) {
    const Material& m = s.materials[static_cast<std::size_t>(p.material)];
    const AreaIntegrals in = Integrals(p);
    gross += in;
    weighted += scaled(in, InitialModulus(m));
    if (m.kind == MaterialKind::kConcrete) {
      concrete += in;
      elastic_concrete += scaled(in, m.concrete.ec);
    } else if (m.kind == MaterialKind::kSteel) {
      r.steel_area += in.a;
    }
  }
  for (const Bar& b : s.bars) {
    const Material& m = s.materials[static_cast<std::size_t>(b.material)];
    const AreaIntegrals in = Integrals(b);
    double host = 0.0;
    // A hosted bar sits on area its host patch already counted, so only the modulus difference is
    // added: a bar of E = 200000 in concrete of Ec = 30000 adds 170000 times its integrals.
    if (b.host >= 0) {
      host = InitialModulus(s.materials[static_cast<std::size_t>(b.host)]);
    } else {
      gross += in;  // a bar outside every figure adds its own area
    }
    weighted += scaled(in, InitialModulus(m) - host);
    (m.kind == MaterialKind::kStrand ? r.strand_area : r.steel_area) += b.area;
  }
  r.area = gross.a;
  r.concrete_area = concrete.a;
  r.ea = weighted.a;
  r.equivalent_modulus = r.area > 0.0 ? r.ea / r.area : 0.0;
  // Stays 0 for a section with no concrete.
  if (concrete.a > 0.0) r.reinforcement_ratio = (r.steel_area + r.strand_area) / gross.a;
  for (Axis a : kAxes) {
    AxisProperties& x = r.axis[static_cast<int>(a)];
    x.centroid = First(gross, a) / gross.a;
    x.inertia = Second(gross, a) - gross.a * x.centroid * x.centroid;
    x.elastic_centroid = First(weighted, a) / weighted.a;
    // The same shift applied to the E-weighted integrals gives the transformed rigidity about the
    // elastic centroid.
    x.ei_uncracked = Second(weighted, a) - weighted.a * x.elastic_centroid * x.elastic_centroid;
    if (s.code == DesignCode::kAci318 && concrete.a > 0.0) {
      // Ec Ig: the concrete's rigidity over the whole outline, bars ignored.
      const double ec = elastic_concrete.a / concrete.a;
      x.ei_gross = ec * x.inertia;
    } else {
      x.ei_gross = x.ei_uncracked;
    }
  }
  return r;
}

}  // namespace zanto::sections
