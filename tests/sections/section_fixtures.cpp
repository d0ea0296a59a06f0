#include "tests/sections/section_fixtures.h"

#include <gtest/gtest.h>

namespace zanto::test {

sections::SectionInput Shape(const std::string& type,
                             std::initializer_list<std::pair<const char*, double>> numbers,
                             std::initializer_list<std::pair<const char*, const char*>> words) {
  sections::SectionInput in;
  in.type = type;
  in.units_system = 2;
  for (const auto& [k, v] : numbers) in.params[k] = {v, "", false};
  for (const auto& [k, v] : words) in.params[k] = {0.0, v, true};
  return in;
}

bool Analyse(const sections::SectionInput& in, const sections::AnalysisOptions& o,
             sections::SectionResults& out) {
  sections::SectionDefinition s;
  std::string error;
  if (!sections::BuildSection(in, s, error)) {
    ADD_FAILURE() << in.type << ": " << error;
    return false;
  }
  if (!sections::AnalyseSection(s, o, out, error)) {
    ADD_FAILURE() << in.type << ": " << error;
    return false;
  }
  return true;
}

const sections::InteractionPoint& Tagged(const sections::Interaction& d, const std::string& tag) {
  for (const sections::InteractionPoint& p : d)
    if (p.tag == tag) return p;
  ADD_FAILURE() << "no point tagged " << tag;
  static const sections::InteractionPoint kNone;
  return kNone;
}

}  // namespace zanto::test
