#include "engine/cap/gauss_jordan.h"

#include <array>
#include <cmath>
#include <utility>

namespace zanto {

namespace {
constexpr int kMaxOrder = 6;
}  // namespace

bool GaussJordanInvert(double* a, int n, int ld) {
  if (n < 1 || n > kMaxOrder) return false;
  auto m = [a, ld](int i, int j) -> double& { return a[(j - 1) * ld + (i - 1)]; };
  std::array<int, kMaxOrder + 1> ipiv{};
  std::array<int, kMaxOrder + 1> indxr{};
  std::array<int, kMaxOrder + 1> indxc{};
  for (int i = 1; i <= n; ++i) {
    double big = 0.0;
    int irow = 0;
    int icol = 0;
    for (int j = 1; j <= n; ++j) {
      if (ipiv[j] == 1) continue;
      for (int k = 1; k <= n; ++k) {
        if (ipiv[k] == 0) {
          // ">=" keeps the last of equal candidates.
          if (std::fabs(m(j, k)) >= big) {
            big = std::fabs(m(j, k));
            irow = j;
            icol = k;
          }
        } else if (ipiv[k] > 1) {
          return false;
        }
      }
    }
    if (icol == 0) return false;
    ipiv[icol] += 1;
    if (ipiv[icol] > 1) return false;
    if (irow != icol) {
      for (int l = 1; l <= n; ++l) std::swap(m(irow, l), m(icol, l));
    }
    indxr[i] = irow;
    indxc[i] = icol;
    if (m(icol, icol) == 0.0) return false;
    const double pivinv = 1.0 / m(icol, icol);
    m(icol, icol) = 1.0;
    for (int l = 1; l <= n; ++l) m(icol, l) *= pivinv;
    for (int ll = 1; ll <= n; ++ll) {
      if (ll == icol) continue;
      const double dum = m(ll, icol);
      m(ll, icol) = 0.0;
      for (int l = 1; l <= n; ++l) m(ll, l) -= m(icol, l) * dum;
    }
  }
  // Undo the column interchanges in reverse order.
  for (int l = n; l >= 1; --l) {
    if (indxr[l] != indxc[l]) {
      for (int k = 1; k <= n; ++k) std::swap(m(k, indxr[l]), m(k, indxc[l]));
    }
  }
  return true;
}

}  // namespace zanto
