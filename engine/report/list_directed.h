#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// List-directed ("free-format") output as the reference compiler (gfortran)
// writes it. A record starts with one blank and every further item is
// preceded by one blank, except a character item that follows another
// character item, which joins it directly. Each List* function returns one
// item together with the blank before it, so a record of numbers is the
// concatenation of its items.
//
// Items: an integer in 11 characters (20 for a value beyond 32 bits, as an
// INTEGER(8) item); a DOUBLE PRECISION real in 25 characters with 17
// significant digits, in fixed form for magnitudes from 0.1 up to 1e17
// ("  0.10000000000000001     ", the five trailing blanks standing for the
// exponent) and in exponent form otherwise ("  1.0000000000000000E-300");
// a REAL (single-precision) item in 16 characters with 9 significant digits;
// a text as it is, trailing blanks included.
namespace zanto {

std::string ListInt(long long v);
std::string ListReal(double v);
std::string ListRealSingle(float v);
std::string ListText(std::string_view text);  // first item or after a number

// One item of a list-directed record. Converts implicitly so that a record
// reads like the output list: ListRecord({"FMAX 1", station, tmax, index}).
// A text item only refers to its characters: keep them alive until the
// record is built.
struct ListItem {
  enum class Kind { kInteger, kReal, kRealSingle, kText };
  ListItem(int v) : kind(Kind::kInteger), integer(v) {}
  ListItem(long v) : kind(Kind::kInteger), integer(v) {}
  ListItem(long long v) : kind(Kind::kInteger), integer(v) {}
  ListItem(double v) : kind(Kind::kReal), real(v) {}
  ListItem(float v) : kind(Kind::kRealSingle), real(v) {}
  ListItem(std::string_view v) : kind(Kind::kText), text(v) {}
  ListItem(const char* v) : kind(Kind::kText), text(v) {}
  ListItem(const std::string& v) : kind(Kind::kText), text(v) {}

  Kind kind;
  long long integer = 0;
  double real = 0.0;
  std::string_view text;
};

// The whole record, without the line end; an empty list gives an empty record.
std::string ListRecord(std::span<const ListItem> items);
std::string ListRecord(std::initializer_list<ListItem> items);

}  // namespace zanto
