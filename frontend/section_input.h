#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sections/shapes.h"

// The description of a section for `zanto section`: a JSON object (see
// docs/sections.md), or a shape's name and its parameters as flags.
namespace zanto::frontend {

// Reads a section's description from JSON text; `source` names it in
// messages. False with a message naming the field.
[[nodiscard]] bool SectionFromJson(std::string_view text, const std::string& source,
                                   sections::SectionInput& out, std::string& error);

// A standard shape from `--name value` pairs of the command line (names
// without the dashes, '-' read as '_').
struct FlagValue {
  std::string name;
  std::string value;
};
[[nodiscard]] bool SectionFromFlags(const std::string& shape, const std::vector<FlagValue>& flags,
                                    int units_system, const std::string& name,
                                    sections::SectionInput& out, std::string& error);

}  // namespace zanto::frontend
