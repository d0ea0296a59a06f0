#include <algorithm>
#include <string>
#include <string_view>

#include "engine/report/field_parse.h"
#include "engine/results/pile_response_output.h"
#include "engine/results/work_files.h"

// Reading back the pile response blocks that the piles appended to the
// equivalent stiffness listing (channel 23) in the final pass of a
// foundation stiffness point. The blocks are found by their headings, so
// that lines a block holds besides the values read here are passed over.
namespace zanto {

namespace {

constexpr std::string_view kStiffnessHeading = "* EQV. STIFFNESS MATRIX AT ORIGIN *";
constexpr std::string_view kHeadHeading = "* PILE TOP EQUIVALENT STIFFNESSES";
constexpr std::string_view kAlongPileHeading = "* EQUIVALENT STIFFNESSES ALONG PILE";
constexpr std::size_t kField = 17;        // E17.8
constexpr std::size_t kSpringStart = 23;  // after the node number (I6) and its distance

// Reads lines up to and including the one that starts, after its leading
// blanks, with `heading`.
bool SkipTo(Channel& c, std::string_view heading) {
  std::string line;
  while (c.ReadLine(line)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && std::string_view(line).substr(first).starts_with(heading))
      return true;
  }
  return false;
}

// The values of the next line, `count` fields of 17 characters from `start`.
bool ReadFields(Channel& c, std::size_t start, int count, double* v) {
  std::string line;
  if (!c.ReadLine(line)) return false;
  for (int i = 0; i < count; ++i) {
    if (!RealFieldAt(line, start + static_cast<std::size_t>(i) * kField, kField, v[i]))
      return false;
  }
  return true;
}

}  // namespace

RunStatus ReadPileResponse(ModelStore& store, Channels& io) {
  if (RunStatus s = ReopenWorkFile(io, ch::kEquivalentStiffness); s != RunStatus::Ok) return s;
  Channel& c = io[ch::kEquivalentStiffness];
  const bool planar = store.header.analysis_type == 2;
  const int n = planar ? 3 : 6;
  const int groups = std::max(store.work.groups.count, 0);
  const auto count = static_cast<std::size_t>(groups);
  PileResponseState& r = store.results.pile_response;
  r.axial_force.assign(count, 0.0);
  r.axial_stiffness.assign(count, 0.0);
  r.torsional_stiffness.assign(count, 0.0);
  r.nnodes.assign(count, 0);
  r.springs.assign(count * limits::kNodes, 0.0);

  // The driver's heading and the cap stiffness of the solver come first.
  std::string line;
  if (!SkipTo(c, kStiffnessHeading)) return WorkFileError(io, ch::kEquivalentStiffness);
  for (int i = 0; i < n; ++i) {
    if (!c.ReadLine(line)) return WorkFileError(io, ch::kEquivalentStiffness);
  }
  for (int g = 1; g <= groups; ++g) {
    const auto gi = static_cast<std::size_t>(g - 1);
    double head[3] = {0.0, 0.0, 0.0};  // P, axial and (3D) torsional stiffness
    double h = 0.0;
    if (!SkipTo(c, kHeadHeading) || !ReadFields(c, 0, planar ? 2 : 3, head) ||
        !SkipTo(c, kAlongPileHeading) || !ReadFields(c, 0, 1, &h)) {
      return WorkFileError(io, ch::kEquivalentStiffness);
    }
    r.axial_force[gi] = head[0];
    r.axial_stiffness[gi] = head[1];
    r.torsional_stiffness[gi] = planar ? 0.0 : head[2];
    const int increments = store.properties[store.work.groups[g].property].increments;
    const int nnodes = std::clamp(increments + 1, 1, limits::kNodes);
    r.nnodes[gi] = nnodes;
    for (int k = 1; k <= nnodes; ++k) {
      double spring[2] = {0.0, 0.0};
      if (!ReadFields(c, kSpringStart, planar ? 1 : 2, spring)) {
        return WorkFileError(io, ch::kEquivalentStiffness);
      }
      // The larger of the two directions serves both; the end nodes carry
      // half an increment of soil.
      const double weight = (k == 1 || k == nnodes) ? 0.5 * h : h;
      r.springs[gi * limits::kNodes + static_cast<std::size_t>(k - 1)] =
          (planar ? spring[0] : std::max(spring[0], spring[1])) * weight;
    }
  }
  c.Close();
  return RunStatus::Ok;
}

}  // namespace zanto
