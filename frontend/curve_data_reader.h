#pragma once

#include <istream>
#include <string>
#include <vector>

// The p-y curves of the curve data file (curves.dat), which a run with
// curve output on writes in text or as binary records: per pile group its
// p- and y-multipliers and a curve at every node (or at the depths the
// model lists), each with its points. The axial and torsional spring
// curves that follow each group's p-y curves are passed over.
namespace zanto::frontend {

struct CurveFilePyCurve {
  double depth = 0.0;        // model coordinate X
  std::vector<double> y, p;  // none where the soil gives the pile no curve
};

struct CurveFileGroup {
  int group = 0;
  double p_multiplier = 1.0;  // the group's, applied to every p of its curves
  double y_multiplier = 1.0;
  std::vector<CurveFilePyCurve> curves;
};

struct CurveFile {
  bool present = false;  // the file holds curves
  int analysis_type = 0;
  std::vector<CurveFileGroup> groups;
};

// Reads the file as text, or as binary records when `binary`. An empty
// file is no curves; a file that breaks the layout gives false with what
// broke it in `error`.
bool ReadCurveFile(std::istream& in, bool binary, CurveFile& out, std::string& error);

}  // namespace zanto::frontend
