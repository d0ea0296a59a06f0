#include "engine/io/internal_fault.h"

#include <iostream>
#include <string>

namespace zanto {

RunStatus InternalFault(Channel& log, std::string_view what) {
  const std::string message = "run error: internal fault: " + std::string(what);
  std::cerr << message << '\n';
  if (log.IsOpen()) {
    // A list-directed record of one text: one leading blank.
    log.Append(" ");
    log.WriteLine(message);
    log.Commit();
  }
  return RunStatus::InternalError;
}

}  // namespace zanto
