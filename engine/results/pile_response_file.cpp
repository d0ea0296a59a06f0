#include "engine/results/pile_response_file.h"

#include "engine/report/edit_descriptors.h"

#include <cmath>
#include <string_view>

namespace zanto {

namespace {

constexpr std::string_view kGroupHeading = "* PILE GROUP *";
constexpr std::string_view kLocalHeading = "* PILE TOP DISP. AND REACT. LOCAL";
constexpr std::string_view kGlobalHeading = "* PILE TOP DISP. AND REACT. GLOBAL";
constexpr std::string_view kHeadStiffnessHeading = "* PILE TOP EQUIVALENT STIFFNESSES";
constexpr std::string_view kAlongPileHeading = "* EQUIVALENT STIFFNESSES ALONG PILE";

// A displacement this small has no stiffness to give (length, radians).
constexpr double kZeroDisplacement = 1.0e-14;

void Number(Channel& c, double v) {
  c.Append(FormatE(kResponseField, kResponseDigits, v));
}

void HeadLine(Channel& c, const std::array<double, 6>& v, int count) {
  for (int i = 0; i < count; ++i) Number(c, v[static_cast<std::size_t>(i)]);
  c.EndRecord();
}

double At(std::span<const double> s, int k) {
  const auto i = static_cast<std::size_t>(k - 1);
  return i < s.size() ? s[i] : 0.0;
}

}  // namespace

double EquivalentHeadStiffness(const HeadStiffnessInput& in) {
  if (std::fabs(in.displacement) > kZeroDisplacement) return in.force / in.displacement;
  return in.first_slope;
}

void WritePileResponse(Channel& c, const PileResponseBlock& b) {
  const int count = b.planar ? 3 : 6;
  c.Append(kGroupHeading);
  c.WriteLine(FormatI(6, b.group));
  c.WriteLine(kLocalHeading);
  HeadLine(c, b.local_displacement, count);
  HeadLine(c, b.local_reaction, count);
  c.WriteLine(kGlobalHeading);
  HeadLine(c, b.global_displacement, count);
  HeadLine(c, b.global_reaction, count);
  c.WriteLine(kHeadStiffnessHeading);
  Number(c, b.axial_force);
  Number(c, EquivalentHeadStiffness(b.axial));
  if (!b.planar) Number(c, EquivalentHeadStiffness(b.torsion));
  c.EndRecord();
  c.WriteLine(kAlongPileHeading);
  Number(c, b.h);
  c.EndRecord();
  for (int k = 1; k <= b.nnodes; ++k) {
    c.Append(FormatI(6, k));
    Number(c, static_cast<double>(k - 1) * b.h);
    Number(c, At(b.spring_y, k));
    if (!b.planar) Number(c, At(b.spring_z, k));
    c.EndRecord();
  }
}

}  // namespace zanto
