#include "frontend/design_input.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto::frontend {
namespace {

const std::filesystem::path kSections = std::filesystem::path(ZANTO_SOURCE_DIR) / "examples";

TEST(DesignData, ReadsFactorsLimitsBlockAndSections) {
  const std::string text = R"({
    "units_system": 2,
    "axial": {"method": "resistance_factors", "phi_compression": 0.5, "phi_uplift": 0.4},
    "limits": {"head_deflection": 0.025, "cap_settlement": 0.05},
    "block": {"side_cohesion": 30, "base_cohesion": 45, "depth": 12},
    "piles": [{"property": 1, "section": "sections/steel_pipe.json"},
              {"property": 2, "compression_capacity": 900, "uplift_capacity": 300}]})";
  DesignData d;
  std::string error;
  ASSERT_TRUE(DesignFromJson(text, "m.design.json", kSections, d, error)) << error;
  EXPECT_EQ(d.axial.method, design::AxialMethod::kResistanceFactors);
  EXPECT_EQ(d.axial.phi_compression, 0.5);
  EXPECT_EQ(d.axial.phi_block, 0.60);  // the default stays
  EXPECT_EQ(d.head_deflection, 0.025);
  EXPECT_EQ(d.head_rotation, 0.0);
  EXPECT_TRUE(d.block.given);
  EXPECT_EQ(d.block.block.depth, 12.0);
  ASSERT_EQ(d.properties.size(), 2u);
  EXPECT_TRUE(d.Property(1)->has_section);
  EXPECT_EQ(d.Property(1)->section.section.code, sections::DesignCode::kAisc360);
  EXPECT_FALSE(d.Property(2)->has_section);
  EXPECT_EQ(d.Property(2)->uplift_capacity, 300.0);
}

TEST(DesignData, RefusesFaultsNamingTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"[1", "d.json: not valid JSON"},
      {R"({"limit": {}})", "d.json: field 'limit': unknown field"},
      {R"({"units_system": 3})", "d.json: field 'units_system': must be 1 (lb, in) or 2 (kN, m)"},
      {R"({"axial": {"method": "lrfd"}})",
       "d.json: field 'axial.method': must be \"safety_factor\" or \"resistance_factors\""},
      {R"({"axial": {"fs_uplift": 0.8}})",
       "d.json: field 'axial.fs_uplift': must be at least 1, not 0.8"},
      {R"({"axial": {"phi_block": 1.2}})",
       "d.json: field 'axial.phi_block': must be greater than 0 and at most 1, not 1.2"},
      {R"({"limits": {"head_rotation": "0.01"}})",
       "d.json: field 'limits.head_rotation': must be a number"},
      {R"({"limits": {"head_deflecton": 0.01}})",
       "d.json: field 'limits.head_deflecton': unknown field"},
      {R"({"block": {"side_cohesion": 20}})", "d.json: field 'block.base_cohesion': missing"},
      {R"({"piles": {}})", "d.json: field 'piles': must be an array"},
      {R"({"piles": [{"property": 0}]})",
       "d.json: field 'piles[0].property': must be a pile property's number, 1 or more"},
      {R"({"piles": [{"property": 1}, {"property": 1}]})",
       "d.json: field 'piles[1].property': property 1 twice"},
      {R"({"piles": [{"property": 1, "section": "sections/none.json"}]})", nullptr},
      {R"({"piles": [{"property": 1, "section": {"type": "steel_pipe", "diameter": -1}}]})",
       nullptr},
      {R"({"units_system": 1, "piles": [{"property": 1, "section": "sections/steel_pipe.json"}]})",
       "d.json: field 'piles[0].section': the section's units system is not the design data's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DesignData d;
    std::string error;
    EXPECT_FALSE(DesignFromJson(c.text, "d.json", kSections, d, error));
    if (c.message != nullptr) {
      EXPECT_EQ(error, c.message);
    } else {
      EXPECT_EQ(error.rfind("d.json: field 'piles[0].section': ", 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace zanto::frontend
