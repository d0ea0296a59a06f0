#pragma once

#include "engine/io/channel.h"
#include "engine/model/cap_state.h"

// The rows of a stiffness matrix at the origin (n by n, n = 3 or 6, column
// by column) as both stiffness estimations print them.
namespace zanto {

// The report's table: "  DOF" and the column numbers, then each row's
// number and its terms in 15 characters.
void WriteMatrixTable(Channel& c, const Mat6& k, int n);

// The results data file: the diagonal on one line, then each row's number
// and its terms, each term in 18 characters with 8 digits and four blanks.
void WriteMatrixDataRows(Channel& c, const Mat6& k, int n);

// The cap stiffness of a level of a cap flexibility estimation on the
// report and the summary file: the full matrix (the two-dimensional layout,
// or the three-dimensional one of WriteMatrixTable), or its diagonal terms
// "Kjj" alone.
void WriteFullStiffnessTable(Channel& c, const Mat6& k, int n, bool planar);
void WriteDiagonalStiffnessTable(Channel& c, const Mat6& k, int n, bool planar);

}  // namespace zanto
