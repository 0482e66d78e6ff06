/*
 * Holds the one shared reader, created empty on first call.
 */
#include "planning/portrait/sun_position_slot.h"

namespace orvane::planning {

SunPositionReader& sunPositionSlot() {
  static SunPositionReader reader;
  return reader;
}

}  // namespace orvane::planning
