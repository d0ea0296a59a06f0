#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "design/geotechnical.h"
#include "sections/section_analysis.h"

// The design data of a model: a JSON file beside the input data file,
// MODEL.design.json, or one named with --design. It says which section each
// pile property has, how the axial capacities are reduced, and the limits
// of the displacements; docs/checks.md describes it.
namespace zanto::frontend {

struct PropertyDesign {
  int property = 0;
  std::string section_source;  // the section file, or "inline"
  bool has_section = false;
  sections::SectionResults section;
  double compression_capacity = 0.0;  // ultimate; 0: from the load-settlement curve
  double uplift_capacity = 0.0;
};

struct BlockDesign {
  bool given = false;
  design::Block block;  // width, length or depth 0: from the piles' layout
};

struct DesignData {
  std::filesystem::path file;
  int units_system = 0;  // 0: not stated
  design::AxialFactors axial;
  double head_deflection = 0.0;  // limits; 0: not checked
  double head_rotation = 0.0;    // radians
  double cap_settlement = 0.0;
  BlockDesign block;
  std::vector<PropertyDesign> properties;

  const PropertyDesign* Property(int number) const;
};

// MODEL.design.json beside `model`, or empty when there is none.
std::filesystem::path DesignFileBeside(const std::filesystem::path& model);

// Reads and validates a design file and computes the sections it names
// (section files are found relative to the design file). False with a
// message naming the file and the field.
[[nodiscard]] bool ReadDesignFile(const std::filesystem::path& file, DesignData& out,
                                  std::string& error);

// Reads design data from JSON text; `source` names it in messages and
// `base` is the folder section files are relative to.
[[nodiscard]] bool DesignFromJson(const std::string& text, const std::string& source,
                                  const std::filesystem::path& base, DesignData& out,
                                  std::string& error);

}  // namespace zanto::frontend
