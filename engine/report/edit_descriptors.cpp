#include "engine/report/edit_descriptors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zanto {
namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string RightAlign(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return Stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Mantissa digits and decimal exponent of |v| rounded to n significant
// digits: |v| = 0.DDDD x 10^exp.
void Digits(double v, int n, std::string& digits, int& exp10) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", n > 0 ? n - 1 : 0, std::fabs(v));
  digits.clear();
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  exp10 = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
  if (v == 0.0) exp10 = 0;
}

std::string ExponentText(int x, int e) {
  const int ax = std::abs(x);
  char buf[64];
  if (e > 0) {
    if (e > 9) return std::string();
    std::snprintf(buf, sizeof buf, "E%c%0*d", x < 0 ? '-' : '+', e, ax);
    if (ax >= static_cast<int>(std::pow(10, e))) return std::string();
    return buf;
  }
  if (ax <= 99) {
    std::snprintf(buf, sizeof buf, "E%c%02d", x < 0 ? '-' : '+', ax);
  } else if (ax <= 999) {
    std::snprintf(buf, sizeof buf, "%c%03d", x < 0 ? '-' : '+', ax);
  } else {
    return std::string();
  }
  return buf;
}

// Scaled exponent form: k digits before the point (k = 0 for E, 1 for 1PE).
std::string ExpForm(int w, int d, double v, int e, int k) {
  if (std::isnan(v)) return RightAlign("NaN", w);
  if (std::isinf(v)) return RightAlign(v < 0 ? "-Infinity" : "Infinity", w);
  const int sig = (k > 0) ? d + 1 : d;
  std::string digits;
  int exp10 = 0;
  Digits(v, sig, digits, exp10);
  std::string body;
  if (k > 0) {
    body = digits.substr(0, 1) + "." + digits.substr(1);
    exp10 -= 1;
    if (v == 0.0) exp10 = 0;
  } else {
    body = "0." + digits;
  }
  const std::string ex = ExponentText(exp10, e);
  if (ex.empty()) return Stars(w);
  std::string s = (std::signbit(v) ? "-" : "") + body + ex;
  if (static_cast<int>(s.size()) > w && k == 0 && s.size() == static_cast<std::size_t>(w) + 1) {
    // Drop the optional leading zero when it is all that does not fit.
    const std::size_t z = s.find("0.");
    if (z != std::string::npos) s.erase(z, 1);
  }
  return RightAlign(s, w);
}

}  // namespace

std::string FormatI(int w, long long v) { return RightAlign(std::to_string(v), w); }

std::string FormatF(int w, int d, double v) {
  if (std::isnan(v)) return RightAlign("NaN", w);
  if (std::isinf(v)) return RightAlign(v < 0 ? "-Infinity" : "Infinity", w);
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", d, v);
  std::string s = buf;
  if (static_cast<int>(s.size()) > w) {
    // The leading zero of a magnitude below one is optional.
    const bool neg = s[0] == '-';
    const std::size_t z = neg ? 1 : 0;
    if (s.size() > z + 1 && s[z] == '0' && s[z + 1] == '.') s.erase(z, 1);
  }
  return RightAlign(s, w);
}

std::string FormatE(int w, int d, double v, int e) { return ExpForm(w, d, v, e, 0); }

std::string Format1PE(int w, int d, double v, int e) { return ExpForm(w, d, v, e, 1); }

namespace {
std::string GForm(int w, int d, double v, int k) {
  if (std::isnan(v) || std::isinf(v)) return FormatF(w, d, v);
  const double a = std::fabs(v);
  if (a == 0.0) return FormatF(w - 4, d - 1, v) + "    ";
  std::string digits;
  int exp10 = 0;
  Digits(v, d, digits, exp10);
  if (a >= 0.1 - 0.5 * std::pow(10.0, -d - 1) && exp10 >= 0 && exp10 <= d) {
    return FormatF(w - 4, d - exp10, v) + "    ";
  }
  return ExpForm(w, d, v, 0, k);
}
}  // namespace

std::string FormatG(int w, int d, double v) { return GForm(w, d, v, 0); }
std::string Format1PG(int w, int d, double v) { return GForm(w, d, v, 1); }

std::string FormatA(std::string_view text, int w) {
  if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

std::string ListInt(long long v) { return FormatI(12, v); }

std::string ListReal(double v) {
  const double a = std::fabs(v);
  if (a != 0.0 && (a < 0.1 || a >= 1.0e17)) return Format1PE(25, 16, v, 3) ;
  return FormatF(25, 16 - (a >= 1.0 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0), v);
}

}  // namespace zanto
