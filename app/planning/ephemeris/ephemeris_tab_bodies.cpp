/*
 * Keeps the process's one set of tab factories and finds one by index, clamped so that −1 gives
 * astro and 9 gives weather.
 */
#include "planning/ephemeris/ephemeris_tab_bodies.h"

#include <algorithm>

namespace orvane::planning {

const EphemerisTabBodies::Factory& EphemerisTabBodies::at(int index) const {
  switch (std::clamp(index, 0, 4)) {
    case 0: return astro;
    case 1: return timelapse;
    case 2: return alignment;
    case 3: return skyObjects;
    default: return weather;
  }
}

EphemerisTabBodies& ephemerisTabBodies() {
  static EphemerisTabBodies bodies;
  return bodies;
}

}  // namespace orvane::planning
