#include "map/surface/core/floating_message_margins.h"

#include <cmath>

namespace orvane::map {

FloatingMessageMargins floatingMessageMargins(double panelHeight, double windowHeight) {
  FloatingMessageMargins margins;
  // NaN fails both comparisons and keeps the plain margins.
  if (panelHeight > 0 && panelHeight < windowHeight / 2) {
    margins.bottom = static_cast<int>(std::lround(panelHeight)) + 10;
  }
  return margins;
}

}  // namespace orvane::map
