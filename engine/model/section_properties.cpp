#include "engine/model/section_properties.h"

namespace zanto {

namespace {
// Positions of the cross-section values used by the analyses.
constexpr int kDiameter = 1;
constexpr int kArea = 10;
constexpr int kIz = 11;
constexpr int kIy = 12;
constexpr int kGJ = 14;
constexpr int kMn = 15;
constexpr int kVn = 16;

double InertiaOrDefault(double i, double d) {
  return MomentOfInertiaGiven(i) ? i : kDefaultInertiaFactor * d * d * d * d;
}
}  // namespace

bool MomentOfInertiaGiven(double i) {
  if (i >= static_cast<double>(kMinMomentOfInertia)) return true;
  // The threshold is a single-precision value: an input of 1.0e-10, a hair
  // below its widened value, still reaches it once rounded to single
  // precision. Only positive values below the threshold get here, so the
  // narrowing cannot overflow.
  if (!(i > 0.0)) return false;
  return static_cast<float>(i) >= kMinMomentOfInertia;
}

SectionEnd SectionEndFrom(const SectionValues& v, double e) {
  SectionEnd s;
  s.diameter = v[kDiameter];
  s.area = v[kArea];
  s.iz = InertiaOrDefault(v[kIz], s.diameter);
  s.iy = InertiaOrDefault(v[kIy], s.diameter);
  s.gj = v[kGJ];
  s.mn = v[kMn];
  s.vn = v[kVn];
  s.eiz = e * s.iz;
  s.eiy = e * s.iy;
  return s;
}

void FillSectionProperties(const PropertyTable& properties, const CrossSectionTable& cross_sections,
                           SectionPropertyTable& table) {
  for (int p = 1; p <= properties.count; ++p) {
    const PileProperty& property = properties[p];
    for (int s = 1; s <= property.sections.count; ++s) {
      const PileSection& section = property.sections[s];
      const CrossSection& x = cross_sections[section.cross_section];
      SectionProperties& row = table[p][s];
      row.tapered = x.tapered;
      row.type = x.type;
      row.top = SectionEndFrom(x.top, section.e);
      // An untapered section is uniform whatever its bottom set holds.
      row.bottom = SectionEndFrom(x.tapered > 0 ? x.bottom : x.top, section.e);
      row.e = section.e;
      row.from = section.from;
      row.to = section.to;
      row.cross_section = section.cross_section;
      row.mc_set_y = section.mc_set_y;
      row.mc_set_z = section.mc_set_z;
    }
  }
}

}  // namespace zanto
