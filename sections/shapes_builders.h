#pragma once

#include <string>

#include "sections/parameters.h"
#include "sections/section.h"
#include "sections/shapes.h"

// The builder of each shape (one file per family). Each reads its checked
// parameters into `s` (whose units are set) and records the values it used.
namespace zanto::sections {

[[nodiscard]] bool BuildRound(const Params& p, bool hollow, SectionDefinition& s,
                              std::string& error);
[[nodiscard]] bool BuildRectangular(const Params& p, SectionDefinition& s, std::string& error);
[[nodiscard]] bool BuildPrestressedSquare(const Params& p, SectionDefinition& s,
                                          std::string& error);
[[nodiscard]] bool BuildSteelPipe(const Params& p, bool filled, SectionDefinition& s,
                                  std::string& error);
[[nodiscard]] bool BuildSteelH(const Params& p, SectionDefinition& s, std::string& error);
[[nodiscard]] bool BuildGeneral(const SectionInput& in, SectionDefinition& s, std::string& error);

}  // namespace zanto::sections
