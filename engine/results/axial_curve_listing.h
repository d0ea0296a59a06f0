#pragma once

#include <string_view>

#include "engine/io/channel.h"
#include "engine/io/channels.h"
#include "engine/model/axial_state.h"
#include "engine/pile/axial_curve_generation.h"
#include "engine/pile/axial_stations.h"

// The listings of the load-transfer curve generation: the axial curve
// listing (station curves, q-w curve, results per assumed tip movement or
// rotation) and the t-z curve listing of the segment values.
namespace zanto {

// What a generation shows on its way, listed as it comes: the axial curve
// listing (channel 20) of either family, and the t-z curve listing
// (channel 27) of a load-settlement curve.
class AxialListingWriter final : public AxialCurveListing {
 public:
  AxialListingWriter(Channels& io, CurveFamily family, int units_system);

  void ShaftCurves(const AxialWorkSet& w) override;
  void TipCurve(const AxialWorkSet& w) override;
  void TipMovement(const AxialWorkSet& w, double sign) override;
  void Results(const AxialWorkSet& w, double sign) override;

 private:
  Channel& axial_;
  Channel& tz_;
  CurveFamily family_;
  int units_system_;
};

// Three-character unit labels of the listings.
struct AxialLabels {
  std::string_view length;
  std::string_view force;
  std::string_view stress;
};
// Units system 1: "IN.", "LBS", "PSI"; 2: " M.", "KN.", "KPA"; open units
// " L.", " F.", "F/A".
AxialLabels AxialLabelsFor(int units_system);

// The t-z curves of the stations (coordinates in the soil axis).
void ListTzCurves(Channel& c, const AxialWorkSet& w, const AxialLabels& u);
// The t-rotation curves: r t against z / r, with r the pile radius.
void ListTqCurves(Channel& c, const AxialWorkSet& w, double r, const AxialLabels& u);
// The q-w curve of the tip.
void ListQwCurve(Channel& c, const AxialWorkSet& w, const AxialLabels& u);
// Head load, head movement, tip movement and tip load per assumed tip
// movement, multiplied by `sign` (-1 in pull-out).
void ListAxialResults(Channel& c, const AxialWorkSet& w, double sign, const AxialLabels& u);
// The same for the torque-rotation solution.
void ListTorsionResults(Channel& c, const AxialWorkSet& w, double sign, const AxialLabels& u);

// t-z curve listing: the heading of a property and the segment layout.
void ListSegmentHeading(Channel& c, const AxialWorkSet& w);
// Load and movement at the bottom of each segment from the tip, then the
// head, times `sign`.
void ListSegments(Channel& c, const AxialWorkSet& w, double sign, const AxialLabels& u);

}  // namespace zanto
