#include "engine/io/channels.h"

namespace zanto {

bool AnyWriteFailed(const Channels& io) {
  for (const Channel& c : io.unit)
    if (c.WriteError() != 0) return true;
  return false;
}

}  // namespace zanto
