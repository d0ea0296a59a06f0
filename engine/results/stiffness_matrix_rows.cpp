#include "engine/results/stiffness_matrix_rows.h"

#include <string>

#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

namespace zanto {

void WriteMatrixTable(Channel& c, const Mat6& k, int n) {
  std::string heading = "    DOF";
  for (int j = 1; j <= n; ++j) heading += FormatI(11, j) + "    ";
  c.WriteLine(heading);
  for (int i = 1; i <= n; ++i) {
    WriteBlanks(c, 2);
    WriteInt(c, 5, i);
    for (int j = 1; j <= n; ++j) WriteReal(c, 15, 5, At(k, i, j));
    EndLine(c);
  }
}

void WriteMatrixDataRows(Channel& c, const Mat6& k, int n) {
  const auto value = [&c](double x) {
    WriteReal(c, 18, 8, x);
    WriteBlanks(c, 4);
  };
  c.Append(std::string(12, ' '));
  WriteBlanks(c, 2);
  for (int j = 1; j <= n; ++j) value(At(k, j, j));
  EndLine(c);
  for (int i = 1; i <= n; ++i) {
    c.Append("     " + FormatI(5, i) + "  ");
    WriteBlanks(c, 2);
    for (int j = 1; j <= n; ++j) value(At(k, i, j));
    EndLine(c);
  }
}

void WriteFullStiffnessTable(Channel& c, const Mat6& k, int n, bool planar) {
  if (!planar) {
    WriteMatrixTable(c, k, n);
    return;
  }
  std::string heading = "      DOF     ";
  for (int j = 1; j <= n; ++j) heading += FormatI(9, j) + std::string(9, ' ');
  c.WriteLine(heading);
  for (int i = 1; i <= n; ++i) {
    c.Append("     " + FormatI(5, i) + "  ");
    WriteBlanks(c, 2);
    for (int j = 1; j <= n; ++j) {
      WriteReal(c, 14, 5, At(k, i, j));
      WriteBlanks(c, 4);
    }
    EndLine(c);
  }
}

void WriteDiagonalStiffnessTable(Channel& c, const Mat6& k, int n, bool planar) {
  std::string heading = planar ? std::string(13, ' ') : std::string(7, ' ');
  for (int j = 1; j <= n; ++j) {
    const std::string term = "K" + std::to_string(j) + std::to_string(j);
    heading += planar ? std::string(7, ' ') + term + std::string(8, ' ')
                      : std::string(9, ' ') + term + std::string(3, ' ');
  }
  c.WriteLine(heading);
  if (planar) {
    c.Append(std::string(12, ' '));
    WriteBlanks(c, 12);
  } else {
    WriteBlanks(c, 7);
  }
  for (int j = 1; j <= n; ++j) {
    WriteReal(c, planar ? 14 : 15, 5, At(k, j, j));
    if (planar) WriteBlanks(c, 4);
  }
  EndLine(c);
}

}  // namespace zanto
