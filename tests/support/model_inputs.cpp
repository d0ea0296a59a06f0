#include "tests/support/model_inputs.h"

namespace zanto::test {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

std::string MinimalInput() {
  return Lines({"MINIMAL MODEL",
                "NO PILES",
                "CONTROL",
                "1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                "CAP",
                "0 0 0",
                "LOAD CASES",
                "0 0 0 1 0",
                "LOAD COMBINATIONS",
                "0 0 0 1 0",
                "DISTRIBUTED LOAD SETS",
                "0",
                "PILE GROUPS",
                "0",
                "PILE PROPERTIES",
                "0",
                "CROSS SECTIONS",
                "0",
                "SOIL LAYERS",
                "0"});
}

}  // namespace zanto::test
