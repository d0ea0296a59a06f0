#pragma once

// In-place inversion of a small dense matrix by Gauss-Jordan elimination with
// full pivoting. Storage: column by column with leading dimension `ld`
// (element (i, j), 1-based, at (j - 1) * ld + (i - 1)).
namespace zanto {

// Inverts the n by n matrix `a` in place. The pivot is the element of largest
// magnitude among the rows and columns not yet used; among equal candidates
// the last one found (rows ascending, columns ascending within a row) is
// taken. Returns false (singular) when a chosen pivot is exactly 0.0 or a
// column would be chosen as pivot column twice; the matrix is then left
// partly eliminated.
[[nodiscard]] bool GaussJordanInvert(double* a, int n, int ld);

}  // namespace zanto
