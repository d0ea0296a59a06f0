#pragma once

#include <string>
#include <vector>

#include "sections/parameters.h"
#include "sections/section.h"

// Sections from what a user describes: one of the standard shapes by its
// parameters (parameters.h), or a general section of named materials,
// figures, layers of bars and single bars.
namespace zanto::sections {

struct GeneralMaterial {
  std::string name;
  std::string kind;  // concrete, steel, strand
  Params params;
};

struct GeneralPatch {
  std::string shape;  // rectangle (width along z, depth along y), circle, polygon
  std::string material;
  Point centre;
  double width = 0.0;
  double depth = 0.0;
  double diameter = 0.0;
  double inner_diameter = 0.0;  // circle: a ring
  std::vector<Point> points;    // polygon
  bool subtract = false;        // a hole in the figures before it
};

// Bars evenly on a straight line (both ends included) or on a circle.
struct GeneralLayer {
  std::string material;
  int count = 0;
  double bar_area = 0.0;
  bool on_circle = false;
  Point from, to;  // straight
  Point centre;    // circle
  double radius = 0.0;
  double start_angle = 0.0;  // degrees from +y towards +z
};

struct GeneralBar {
  std::string material;
  double area = 0.0;
  Point at;
};

struct SectionInput {
  std::string type;  // a shape's name, or "general"
  std::string name;  // empty: made from the shape
  int units_system = 2;
  Params params;
  std::vector<GeneralMaterial> materials;
  std::vector<GeneralPatch> patches;
  std::vector<GeneralLayer> layers;
  std::vector<GeneralBar> bars;
};

// Builds the section; false with a message naming the parameter when the
// input cannot make one (a value out of range, bars that do not fit, ...).
[[nodiscard]] bool BuildSection(const SectionInput& in, SectionDefinition& out, std::string& error);

}  // namespace zanto::sections
