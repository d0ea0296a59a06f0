#pragma once

#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/records.h"

// Working tables that the input echo prepares from the input records and the
// analysis reads: pile-group rows with angles in radians (plus one row for
// the cap), the section property table and the soil value rows.
namespace zanto {

struct GroupRow {
  double x = 0.0, y = 0.0, z = 0.0;  // head coordinates (2D: vertical, horizontal)
  double alpha = 0.0;                // radians (2D: batter angle)
  double beta = 0.0;                 // radians
  double ground = 0.0;               // head to ground surface along the pile
  int connect_y = 1, connect_z = 1;  // 1 PIN, 2 FIX, 3 RES
  int property = 0, py_set = 0, ls_curve = 0, tr_curve = 0, rf_set = 0;
  double spring_y = 0.0, spring_z = 0.0;
  double spacing = 0.0;
  double p_factor_y = 1.0, y_factor_y = 1.0, p_factor_z = 1.0, y_factor_z = 1.0;
  double axial_factor = 1.0;
  double piles = 1.0;  // identical piles the row stands for (1.0 in 3D)
};

// Section values at one end of a pile section.
struct SectionEnd {
  double diameter = 0.0, area = 0.0, iz = 0.0, iy = 0.0, gj = 0.0, mn = 0.0, vn = 0.0;
  double eiz = 0.0, eiy = 0.0;  // flexural rigidities E Iz, E Iy
};

struct SectionProperties {
  int tapered = 0;
  SectionEnd top;
  SectionEnd bottom;
  // Held beside, from the pile section.
  double e = 0.0, from = 0.0, to = 0.0;
  int cross_section = 0, mc_set_y = 0, mc_set_z = 0, type = 0;
};

// Soil values of one layer as the analysis reads them: friction angle in
// radians, values the soil model does not use cleared.
struct SoilRow {
  int model = 1;
  double x_top = 0.0, x_bottom = 0.0;
  SoilValues top;
  SoilValues bottom;
};

// A generated load-settlement (or torque-rotation) curve of a pile property,
// with the solution rows it came from.
struct GeneratedCurve {
  int count = 0;
  Array1<CurvePoint, limits::kGeneratedCurvePoints> points;  // a = settlement/rotation, b = load/torque
  // Per row: head load, head movement, tip movement, tip load.
  Array1<Array1<double, 4>, limits::kGeneratedCurvePoints> rows;
  bool needed = false;  // marked by the echo for generation
};

struct WorkingTables {
  FixedTable<GroupRow, limits::kPileGroups + 1> groups;  // count = groups (+1 row for the cap)
  Array1<Array1<SectionProperties, limits::kSections>, limits::kPileProperties> sections;
  FixedTable<SoilRow, limits::kSoilLayers> soil;
  double soil_surface = 0.0;  // X of the top of layer 1
  int min_increments = 0;     // smallest number of increments of all properties
  Array1<GeneratedCurve, limits::kPileProperties> ls_generated;
  Array1<GeneratedCurve, limits::kPileProperties> tr_generated;
};

}  // namespace zanto
