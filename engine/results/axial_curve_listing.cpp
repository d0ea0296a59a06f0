#include "engine/results/axial_curve_listing.h"

#include <string>

#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {

constexpr std::string_view kStationHeading =
    "          CURVE   N. POINTS     DEPTH           T Value         ";
constexpr std::string_view kResultsHeadingAxial =
    "        TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT     TIP  LOAD";
constexpr std::string_view kResultsHeadingTorsion =
    "        TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT     TIP  MOM.";
constexpr std::string_view kSegmentHeading = "       N    DEPTH      AXIAL LOAD           MOVEMENT";

// A negated zero would print with a minus sign.
double Signed(double sign, double v) {
  return v == 0.0 ? 0.0 : sign * v;
}

std::string Paren(std::string_view label) {
  return "(" + std::string(label) + ")";
}

// One station line and its points, the values scaled as the listing asks.
void ListStations(Channel& c, const AxialWorkSet& w, double t_scale, double z_scale) {
  for (int k = 1; k <= w.station_count; ++k) {
    const AxialStation& st = w.stations[k];
    c.WriteLine(Blanks(8) + FormatI(5, k) + FormatI(11, st.points) + FormatE(16, 4, st.x));
    for (int j = 1; j <= st.points; ++j) {
      c.WriteLine(Blanks(40) + FormatE(17, 4, st.t[j] * t_scale) +
                  FormatE(16, 4, st.z[j] * z_scale));
    }
  }
}

void StationTitle(Channel& c, std::string_view title, int property) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("     " + std::string(title) + FormatI(3, property));
  c.WriteLine("");
}

}  // namespace

AxialListingWriter::AxialListingWriter(Channels& io, CurveFamily family, int units_system)
    : axial_(io[ch::kAxialListing]),
      tz_(io[ch::kTzListing]),
      family_(family),
      units_system_(units_system) {}

void AxialListingWriter::ShaftCurves(const AxialWorkSet& w) {
  const AxialLabels u = AxialLabelsFor(units_system_);
  if (family_ == CurveFamily::TorqueRotation) {
    ListTqCurves(axial_, w, 0.5 * w.diameter, u);
    return;
  }
  ListTzCurves(axial_, w, u);
  ListSegmentHeading(tz_, w);
}

void AxialListingWriter::TipCurve(const AxialWorkSet& w) {
  ListQwCurve(axial_, w, AxialLabelsFor(units_system_));
}

void AxialListingWriter::TipMovement(const AxialWorkSet& w, double sign) {
  ListSegments(tz_, w, sign, AxialLabelsFor(units_system_));
}

void AxialListingWriter::Results(const AxialWorkSet& w, double sign) {
  const AxialLabels u = AxialLabelsFor(units_system_);
  if (family_ == CurveFamily::TorqueRotation) {
    ListTorsionResults(axial_, w, sign, u);
  } else {
    ListAxialResults(axial_, w, sign, u);
  }
}

AxialLabels AxialLabelsFor(int units_system) {
  if (units_system == 1) return {"IN.", "LBS", "PSI"};
  if (units_system == 2) return {" M.", "KN.", "KPA"};
  return {" L.", " F.", "F/A"};
}

void ListTzCurves(Channel& c, const AxialWorkSet& w, const AxialLabels& u) {
  StationTitle(c, "T-Z CURVES, PILE PROPERTY:", w.property);
  c.WriteLine(std::string(kStationHeading) + "Z Value");
  c.WriteLine(Blanks(32) + Paren(u.length) + Blanks(12) + Paren(u.stress) + Blanks(11) +
              Paren(u.length));
  ListStations(c, w, 1.0, 1.0);
}

void ListTqCurves(Channel& c, const AxialWorkSet& w, double r, const AxialLabels& u) {
  StationTitle(c, "T-q CURVES, PILE PROPERTY:", w.property);
  c.WriteLine(std::string(kStationHeading) + "q Value");
  c.WriteLine(Blanks(32) + Paren(u.length) + Blanks(10) +
              Paren(std::string(u.force) + "/" + std::string(u.length)) + Blanks(9) + Paren("RAD"));
  ListStations(c, w, r, r > 0.0 ? 1.0 / r : 0.0);
}

void ListQwCurve(Channel& c, const AxialWorkSet& w, const AxialLabels& u) {
  c.WriteLine("");
  c.WriteLine("     Q-W CURVE, PILE PROPERTY:" + FormatI(3, w.property));
  c.WriteLine("");
  c.WriteLine("         Q Value            W Value");
  c.WriteLine(Blanks(10) + Paren(u.force) + Blanks(14) + Paren(u.length));
  for (int j = 1; j <= kTransferPoints; ++j) {
    c.WriteLine(FormatE(18, 4, w.tip_q[j]) + FormatE(19, 4, w.tip_w[j]));
  }
}

void ListAxialResults(Channel& c, const AxialWorkSet& w, double sign, const AxialLabels& u) {
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine(kResultsHeadingAxial);
  c.WriteLine(Blanks(10) + std::string(u.force) + Blanks(14) + std::string(u.length) + Blanks(14) +
              std::string(u.length) + Blanks(11) + std::string(u.force));
  for (int i = 1; i <= kTipMovements; ++i) {
    std::string line = Blanks(5);
    for (int v = 1; v <= 4; ++v) line += FormatE(15, 7, Signed(sign, w.results[i][v]));
    c.WriteLine(line);
  }
}

void ListTorsionResults(Channel& c, const AxialWorkSet& w, double sign, const AxialLabels& u) {
  const std::string moment = std::string(u.force) + "-" + std::string(u.length);
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine("");
  c.WriteLine(kResultsHeadingTorsion);
  c.WriteLine(Blanks(9) + moment + Blanks(11) + "RAD" + Blanks(14) + "RAD" + Blanks(9) + moment);
  for (int i = 1; i <= kTipMovements; ++i) {
    c.WriteLine(FormatE(17, 4, Signed(sign, w.results[i][1])) +
                FormatE(16, 4, Signed(sign, w.results[i][2])) +
                FormatE(16, 4, Signed(sign, w.results[i][3])) +
                FormatE(16, 4, Signed(sign, w.results[i][4])));
  }
}

void ListSegmentHeading(Channel& c, const AxialWorkSet& w) {
  c.WriteLine("");
  c.WriteLine("     T-Z CURVES, PILE PROPERTY:" + FormatI(5, w.property));
  c.WriteLine("");
  c.WriteLine(ListRecord({9, 1, 9, w.increments, w.h}));
}

void ListSegments(Channel& c, const AxialWorkSet& w, double sign, const AxialLabels& u) {
  c.WriteLine("");
  c.WriteLine(kSegmentHeading);
  c.WriteLine(Blanks(13) + std::string(u.length) + Blanks(10) + std::string(u.force) + Blanks(17) +
              std::string(u.length));
  const int n = w.increments;
  for (int j = 1; j <= n + 1; ++j) {
    const double depth = j <= n ? w.length - (j - 1) * w.h : 0.0;
    c.WriteLine(Blanks(3) + FormatI(5, j) + FormatF(10, 3, depth) + Blanks(2) +
                FormatE(15, 7, Signed(sign, w.segment_force[j])) + Blanks(5) +
                FormatE(15, 7, Signed(sign, w.segment_move[j])));
  }
}

}  // namespace zanto
