#pragma once

#include <iosfwd>
#include <string>

#include "sections/section_analysis.h"

// What `zanto section` writes: the results of the section library as one
// JSON document (its layout in docs/sections.md), or as tables of text.
namespace zanto::frontend {

// The JSON text of the results; `description` is the section's input as
// given (its echo for the design checks and the Python package).
std::string SectionJson(const sections::SectionResults& r, const std::string& description);

// Tables: the section, its properties and capacities, per axis the
// interaction diagram and the moment-curvature curves.
void WriteSectionText(const sections::SectionResults& r, std::ostream& out);

}  // namespace zanto::frontend
