#pragma once

#include <cstddef>
#include <span>

// Linear interpolation in a small published coefficient table.
namespace zanto {

// The value at `at` between breakpoints `xs` (ascending) and values `vs`;
// outside the table the first or last segment is extended.
inline double InterpolateTable(std::span<const double> xs, std::span<const double> vs, double at) {
  const std::size_t n = xs.size();
  std::size_t i = 1;
  while (i < n - 1 && at > xs[i]) ++i;
  const double t = (at - xs[i - 1]) / (xs[i] - xs[i - 1]);
  return vs[i - 1] + (vs[i] - vs[i - 1]) * t;
}

}  // namespace zanto
