#include "engine/report/report_writer.h"

#include <cmath>
#include <string>

#include "engine/report/edit_descriptors.h"

namespace zanto {

namespace {
// Values below this magnitude print as zero.
constexpr double kZeroMagnitude = 1.0e-50;

std::string Fixed(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}
}  // namespace

std::string RealField(int w, int d, double v) {
  // The bounds of fixed notation are single-precision powers of ten, so
  // 0.1 (double) lies at or below lo = 0.1f for d = 4 and prints in E form.
  const double lo = static_cast<double>(std::pow(10.0f, static_cast<float>(3 - d)));
  const double hi = static_cast<double>(std::pow(10.0f, static_cast<float>(d)));
  const double a = std::fabs(v);
  if (v == 0.0 || a < kZeroMagnitude) return FormatF(w, d, 0.0);
  if (a <= lo || a >= hi) return Format1PE(w, d, v);
  int e = static_cast<int>(std::log10(a));  // truncated towards zero
  if (e < 0) e -= 1;
  const int k = d - e;
  if (k > d + 2) return Format1PE(w, d, v);
  return FormatF(w, k, v);
}

void WriteReal(Channel& c, int w, int d, double v) { c.Append(RealField(w, d, v)); }
void WriteInt(Channel& c, int w, long long v) { c.Append(FormatI(w, v)); }
void WriteBlanks(Channel& c, int n) { c.Append(Blanks(n)); }
void WriteText1(Channel& c, std::string_view text) { c.Append(Fixed(text, 1)); }
void WriteText2(Channel& c, std::string_view text) { c.Append(Fixed(text, 2)); }
void WriteText3(Channel& c, std::string_view text) { c.Append(Fixed(text, 3)); }
void WriteCell10(Channel& c, std::string_view text) { c.Append(" " + Fixed(text, 10) + " "); }
void WriteCell6(Channel& c, std::string_view text) { c.Append(" " + Fixed(text, 6) + " "); }

void EndLine(Channel& c) {
  c.Append(" ");
  c.EndRecord();
}

void WriteFreeText(Channel& c, std::string_view text) {
  c.Append(" ");
  c.WriteLine(text);
}

}  // namespace zanto
