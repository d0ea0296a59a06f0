#pragma once

#include <string>
#include <string_view>

// Fortran edit descriptors rendered as text, one field at a time. Pure
// functions without I/O: the report writers append what these return.
// A value that does not fit its field gives a field of asterisks, as
// formatted output does.
namespace zanto {

std::string FormatI(int w, long long v);                    // Iw
std::string FormatF(int w, int d, double v);                // Fw.d
std::string FormatE(int w, int d, double v, int e = 0);     // Ew.d / Ew.dEe: 0.ddddE+xx
std::string Format1PE(int w, int d, double v, int e = 0);   // 1PEw.d: d.ddddE+xx
std::string FormatG(int w, int d, double v);                // Gw.d
std::string Format1PG(int w, int d, double v);              // 1PGw.d
std::string FormatA(std::string_view text, int w);          // Aw: cut or right-aligned
std::string Blanks(int n);                                  // nX

// List-directed ("free-format") output items as the reference compiler
// writes them; a list-directed record starts with one blank.
std::string ListInt(long long v);
std::string ListReal(double v);

}  // namespace zanto
