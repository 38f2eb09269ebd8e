#include "game/play/calculations.h"

#include <cmath>

namespace game {

double Calculations::MRound(double value, double multiple) {
  // nearbyint rounds ties to the even integer under the default rounding mode.
  return std::nearbyint(value / multiple) * multiple;
}

}  // namespace game
