#pragma once

#include <string_view>

#include "engine/io/channel.h"

// The report-writing operations: each appends one field to the current line
// of a channel without ending it; EndLine ends it. Tables of numbers whose
// magnitude varies are built with these.
namespace zanto {

// The value in w characters, in fixed notation when its magnitude suits d
// digits and in scientific notation (1PEw.d) otherwise.
void WriteReal(Channel& c, int w, int d, double v);
void WriteInt(Channel& c, int w, long long v);
void WriteBlanks(Channel& c, int n);
// The first 1, 2 or 3 characters of a unit label or tag.
void WriteText1(Channel& c, std::string_view text);
void WriteText2(Channel& c, std::string_view text);
void WriteText3(Channel& c, std::string_view text);
// One blank, the text in a 10- (6-) character field, one blank.
void WriteCell10(Channel& c, std::string_view text);
void WriteCell6(Channel& c, std::string_view text);
// One blank, then the end of the line.
void EndLine(Channel& c);

// The text WriteReal puts in its field (exposed for the formatting tests).
std::string RealField(int w, int d, double v);

// A list-directed ("free-format") record of one text: one leading blank.
void WriteFreeText(Channel& c, std::string_view text);

}  // namespace zanto
