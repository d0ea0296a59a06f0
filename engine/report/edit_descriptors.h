#pragma once

#include <string>
#include <string_view>

#include "engine/report/list_directed.h"  // ListInt, ListReal, ListRecord

// Fortran edit descriptors rendered as text, one field at a time, exactly as
// the reference compiler (gfortran) writes DOUBLE PRECISION and INTEGER
// items. Pure functions without I/O: the report writers append what these
// return. A value that does not fit its field gives a field of asterisks,
// as formatted output does. Digits come from the exact binary value rounded
// to nearest, ties to even: 0.125 in F5.2 is " 0.12", while 0.015, stored
// just below 0.015, gives " 0.01".
//
// Choices the language leaves to the compiler, fixed here as gfortran makes
// them: the leading zero of a magnitude below one is written when the field
// has room for it and dropped otherwise (F5.4 of 0.5 gives ".5000"); -0.0
// and negative values that round to zero keep their minus sign ("-0.0000");
// NaN prints as "NaN" and infinity as "Infinity", "Inf" or "-Inf" as the
// width allows.
//
// List-directed ("free-format") items live in list_directed.h.
namespace zanto {

std::string FormatI(int w, long long v);                   // Iw
std::string FormatF(int w, int d, double v);               // Fw.d
std::string FormatE(int w, int d, double v, int e = 0);    // Ew.d / Ew.dEe: 0.ddddE+xx
std::string Format1PE(int w, int d, double v, int e = 0);  // 1PEw.d / 1PEw.dEe: d.ddddE+xx
std::string FormatG(int w, int d, double v, int e = 0);    // Gw.d / Gw.dEe
std::string Format1PG(int w, int d, double v, int e = 0);  // 1PGw.d / 1PGw.dEe
std::string FormatA(std::string_view text, int w);         // Aw: cut or right-aligned
std::string Blanks(int n);                                 // nX

// The general edit behind Gw.d, 1PGw.d and list-directed reals: exponent
// form with scale factor k (0 or 1) and d - comp_d digits after the point,
// or fixed form followed by the blanks the exponent would take. `single`
// makes the fixed/exponent choice in single precision, as for a REAL item.
std::string GeneralField(int w, int d, int e, int k, int comp_d, double v, bool single = false);

}  // namespace zanto
