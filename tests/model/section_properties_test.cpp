#include "engine/model/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/model/model_store.h"

namespace zanto {
namespace {

constexpr double kFactor = 0.04910000041127205;  // 0.0491f widened

TEST(MomentOfInertiaGiven, AcceptsValuesFromTheSinglePrecisionThreshold) {
  struct Row {
    const char* name;
    double i;
    bool given;
  };
  const std::vector<Row> rows = {
      {"1.0e-10 reads as the threshold itself", 1.0e-10, true},
      {"the widened threshold", static_cast<double>(1.0e-10f), true},
      {"1.0e-11 is too small", 1.0e-11, false},
      {"just below the threshold in single precision", 0.9999e-10, false},
      {"zero", 0.0, false},
      {"negative", -5.0, false},
      {"undefined", std::numeric_limits<double>::quiet_NaN(), false},
      {"a plain value", 0.7, true},
      {"beyond the single-precision range", 1.0e300, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(MomentOfInertiaGiven(r.i), r.given);
  }
}

TEST(SectionEndFrom, DefaultsMissingMomentsOfInertiaFromTheDiameter) {
  SectionValues v;
  v[1] = 2.0;       // diameter
  v[10] = 3.1;      // area
  v[11] = 0.0;      // Iz missing
  v[12] = 1.0e-11;  // Iy too small
  v[14] = 7.0;      // GJ
  v[15] = 8.0;      // Mn
  v[16] = 9.0;      // Vn
  const SectionEnd s = SectionEndFrom(v, 1000.0);
  // 0.0491 x 2^4 = 0.7856 (the single-precision factor, not pi/64 = 0.7854).
  EXPECT_NEAR(s.iz, 0.7856, 1.0e-7);
  EXPECT_EQ(s.iz, kFactor * 16.0);
  EXPECT_EQ(s.iy, kFactor * 16.0);
  EXPECT_EQ(s.eiz, 1000.0 * kFactor * 16.0);
  EXPECT_EQ(s.eiy, 1000.0 * kFactor * 16.0);
  EXPECT_EQ(s.diameter, 2.0);
  EXPECT_EQ(s.area, 3.1);
  EXPECT_EQ(s.gj, 7.0);
  EXPECT_EQ(s.mn, 8.0);
  EXPECT_EQ(s.vn, 9.0);

  v[11] = 1.0e-10;  // kept
  v[12] = 0.5;
  const SectionEnd k = SectionEndFrom(v, 2.0);
  EXPECT_EQ(k.iz, 1.0e-10);
  EXPECT_EQ(k.iy, 0.5);
  EXPECT_EQ(k.eiz, 2.0e-10);
  EXPECT_EQ(k.eiy, 1.0);
}

// One property of two sections: a tapered one (top D 2, bottom D 1, no
// moments of inertia) and an untapered one whose bottom set was left stale.
struct TwoSections {
  std::unique_ptr<ModelStore> store = NewModelStore();
  TwoSections() {
    ModelStore& m = *store;
    m.cross_sections.count = 2;
    CrossSection& t = m.cross_sections[1];
    t.tapered = 1;
    t.type = 1;
    t.top[1] = 2.0;
    t.bottom[1] = 1.0;
    t.top[14] = 5.0;
    t.bottom[14] = 4.0;
    CrossSection& u = m.cross_sections[2];
    u.tapered = 0;
    u.top[1] = 3.0;
    u.top[11] = 6.0;
    u.top[12] = 7.0;
    u.bottom[1] = 99.0;
    m.properties.count = 1;
    PileProperty& p = m.properties[1];
    p.sections.count = 2;
    p.sections[1] = {0.0, 10.0, 1, 100.0, 2, 3};
    p.sections[2] = {10.0, 30.0, 2, 200.0, 0, 0};
    FillSectionProperties(m.properties, m.cross_sections, m.work.sections);
  }
};

TEST(FillSectionProperties, TaperedSectionsGetSeparateDefaultsAtTopAndBottom) {
  TwoSections f;
  const SectionProperties& s = f.store->work.sections[1][1];
  EXPECT_EQ(s.tapered, 1);
  EXPECT_EQ(s.top.iz, kFactor * 16.0);  // 0.7856
  EXPECT_EQ(s.bottom.iz, kFactor);      // 0.0491 x 1^4
  EXPECT_EQ(s.top.eiy, 100.0 * kFactor * 16.0);
  EXPECT_EQ(s.bottom.eiy, 100.0 * kFactor);
  EXPECT_EQ(s.top.gj, 5.0);
  EXPECT_EQ(s.bottom.gj, 4.0);
  EXPECT_EQ(s.e, 100.0);
  EXPECT_EQ(s.from, 0.0);
  EXPECT_EQ(s.to, 10.0);
  EXPECT_EQ(s.cross_section, 1);
  EXPECT_EQ(s.mc_set_y, 2);
  EXPECT_EQ(s.mc_set_z, 3);
}

TEST(FillSectionProperties, UntaperedSectionsAreUniform) {
  TwoSections f;
  const SectionProperties& s = f.store->work.sections[1][2];
  EXPECT_EQ(s.tapered, 0);
  EXPECT_EQ(s.bottom.diameter, 3.0);
  EXPECT_EQ(s.top.iz, 6.0);
  EXPECT_EQ(s.bottom.iy, 7.0);
  EXPECT_EQ(s.top.eiz, 1200.0);
  EXPECT_EQ(s.bottom.eiy, 1400.0);
}

}  // namespace
}  // namespace zanto
