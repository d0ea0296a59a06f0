#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the front end shows about a model while and after it runs: its
// title, units and the names of its analyses, read by the engine's own
// input reader before the run.
namespace zanto::frontend {

// A pile group as the input gives it: the head position (two-dimensional
// model: vertical and horizontal), the batter angles in degrees, the number
// of identical piles the row stands for (1 in three dimensions), and of its
// pile property the length, the number of increments and the diameter at
// the top of the first section.
struct OutlineGroup {
  double x = 0.0, y = 0.0, z = 0.0;
  double alpha = 0.0, beta = 0.0;
  int piles = 1;
  double spacing = 0.0;  // of the piles in a two-dimensional row
  int connect_y = 1, connect_z = 1;
  int property = 0;
  double length = 0.0;
  int increments = 0;
  double diameter = 0.0;
  // The axial curve at the head: > 0 the user's curve of that number, whose
  // largest loads in compression and pull-out are given; < 0 the curve
  // generated for property -ls_curve; 0 the group's own property's.
  int ls_curve = 0;
  double user_compression = 0.0;
  double user_uplift = 0.0;
};

struct ModelOutline {
  bool read = false;  // false: the input could not be read (the run says why)
  std::string title;  // title line 1, trailing blanks cut
  std::string title2;
  int analysis_type = 3;
  int units_system = 1;
  std::string force;                           // unit labels, blanks cut: "KN", "LBS"
  std::string length;                          // "M", "IN"
  std::vector<std::string> case_names;         // load cases in input order
  std::vector<std::string> combination_names;  // combinations in input order
  int pile_groups = 0;
  // A three-dimensional model whose cap option only writes the cap plate
  // model files: its analyses write those files instead of results.
  bool writes_plate_model = false;
  std::vector<OutlineGroup> groups;  // in group order
  // The cap as the input gives it: length along Y, width along Z (in two
  // dimensions: length and width of the plan), thickness along X.
  double cap_length = 0.0, cap_width = 0.0, cap_thickness = 0.0;
  // A three-dimensional model whose cap is analysed as a plate: its results
  // are the plate tables of the report, with no cap displacement.
  bool plate_analysis = false;

  int Analyses() const { return static_cast<int>(case_names.size() + combination_names.size()); }
  // The name of load case (combination) `number`, or "" when unknown.
  std::string Name(bool combination, int number) const;
};

// Reads `input` with the engine's reader into a scratch model. Writes no
// file and prints nothing: a faulty input leaves `read` false, and the run
// itself then reports the fault.
ModelOutline ReadModelOutline(const std::filesystem::path& input);

}  // namespace zanto::frontend
