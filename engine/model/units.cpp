#include "engine/model/units.h"

namespace zanto {

UnitLabels UnitLabelsFor(int units_system) {
  switch (units_system) {
    case 1:
      return {"ENGL", " IN", "IN", " LBS", "LBS"};
    case 2:
      return {"METR", "  M", " M", "  KN", " KN"};
    default:
      return {"OPEN", "  L", " L", "   F", "  F"};
  }
}

}  // namespace zanto
