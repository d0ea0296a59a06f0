#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "sections/section_analysis.h"
#include "sections/shapes.h"

// Sections for the tests, built and analysed as `zanto section` does.
namespace zanto::test {

// A shape from (name, number) and (name, word) pairs, in kN and m.
sections::SectionInput Shape(const std::string& type,
                             std::initializer_list<std::pair<const char*, double>> numbers,
                             std::initializer_list<std::pair<const char*, const char*>> words = {});

// Builds and analyses; fails the test (and returns false) on an error.
bool Analyse(const sections::SectionInput& in, const sections::AnalysisOptions& o,
             sections::SectionResults& out);

// The point of a diagram with a tag ("balanced", ...); fails the test when
// there is none.
const sections::InteractionPoint& Tagged(const sections::Interaction& d, const std::string& tag);

}  // namespace zanto::test
