#pragma once

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/estimation_records.h"

// The results data file of a run read into records: for every analysis
// (load case, combination, envelope pass) the load and displacement of the
// cap at the origin, every pile group's head values in global and pile
// axes, and its table of the result columns at every node.
namespace zanto::frontend {

inline constexpr int kResultColumnCount = 25;

enum class AnalysisKind { LoadCase, Combination, CaseEnvelope, CombinationEnvelope };

bool IsEnvelope(AnalysisKind kind);
bool IsCombinationKind(AnalysisKind kind);  // a combination or its envelope

// The heading of an analysis in the results data, case status and summary
// files, blanks trimmed: "LOAD CASE :     2", "LOAD COMB. :     1", and
// "LOAD CASE ENV : 1" or "LOAD COMB. ENV : 2" with the envelope's pass.
bool ParseAnalysisHeading(std::string_view line, AnalysisKind& kind, int& number);

// Six displacements (along X, Y, Z, rotations about X, Y, Z; in pile axes
// axial, lateral y, lateral z, twist, rotations about y and z) and six
// reactions, the forces the pile exerts on the cap, in the same order. A
// two-dimensional model fills the axial or vertical, lateral or horizontal
// and in-plane rotation components (index 0, 1 and 5).
struct PileTop {
  std::array<double, 6> disp{};
  std::array<double, 6> force{};
};

// The node table of one pile: x from the head (node 1) to the tip, and the
// values of the columns the engine wrote (`written`, index 0 is column 1).
struct NodeTable {
  std::array<bool, kResultColumnCount> written{};
  std::vector<double> x;
  std::array<std::vector<double>, kResultColumnCount> values;  // empty when not written
};

struct PileHead {
  int group = 0;
  PileTop global;
  PileTop local;  // pile axes
  double stress = 0.0;
  bool has_global = false;
  NodeTable nodes;
};

// A pile group's share of the axial interaction under the cap.
struct PileSettlement {
  int group = 0;
  double axial_force = 0.0;  // of one pile
  double own = 0.0;          // settlement on its own curve
  double interaction = 0.0;  // settlement its neighbours cause
  double total = 0.0;        // of its head
};

struct AnalysisResults {
  AnalysisKind kind = AnalysisKind::LoadCase;
  int number = 0;            // case or combination; an envelope's pass: 1 minimum, 2 maximum
  bool combination = false;  // a combination or a combination envelope
  int components = 0;        // 6 in three dimensions, 3 in two
  std::vector<double> load;  // at the origin, the model's component order
  std::vector<double> cap;   // cap displacement at the origin, same order
  std::vector<PileHead> piles;
  EstimationRecords estimation;  // stiffness estimations before the results
  // With the axial interaction on: the factors (row i: on group i from
  // each group), each group's settlement, and the group settlement, the
  // single pile's at the mean load and their ratio. Empty when off.
  std::vector<std::vector<double>> interaction_factors;
  std::vector<PileSettlement> settlement;
  std::vector<double> group_settlement;

  bool HasResults() const { return !cap.empty(); }
  double Shear(const PileHead& p) const;   // resultant lateral force, pile axes
  double Moment(const PileHead& p) const;  // resultant bending moment, pile axes
};

// One entry per heading of an analysis in the file ("LOAD CASE :",
// "LOAD COMB. :", "LOAD CASE ENV :", "LOAD COMB. ENV :"), in file order;
// one that wrote no results has an empty `cap`. `components` is 6 for a
// three-dimensional model and 3 for a two-dimensional one. A line that does
// not fit the layout gives false with `error` naming the line ("line 57:
// ..."); a file that ends early (a run ended at once) keeps what it holds.
bool ReadResultsData(std::istream& in, int components, std::vector<AnalysisResults>& out,
                     std::string& error);

}  // namespace zanto::frontend
