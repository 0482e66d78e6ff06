#pragma once

#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/sky/core/sky_direction.h"
#include "home/search/sky_objects/core/sky_object_hit.h"

namespace orvane::home {

using common::SkyDirection;

// J2000 right ascension and declination, degrees.
struct EquatorialPosition {
  double raDeg = 0;
  double decDeg = 0;
};

// Where the small bodies stand, from their orbits. A member left empty (or
// answering none) leaves that kind without a direction.
struct SmallBodyPositions {
  std::function<std::optional<EquatorialPosition>(const SmallBodyElements& asteroid, const base::DateTime& time)>
      asteroid{};
  std::function<std::optional<SkyDirection>(const CometSearchRecord& comet, const base::DateTime& time,
                                            double latitude, double longitude)>
      comet{};
};

// Where the hit's object stands at `time` seen from the place: asteroids and
// comets from their orbits, a meteor shower's radiant from its right ascension
// and declination, anything else as the alignment finder aims at it (planets
// by name, the Milky-Way core as the galactic centre, stars, constellations
// and deep-sky objects by right ascension and declination). None when the
// position is not known.
std::optional<SkyDirection> skyHitPosition(const SkyObjectHit& hit, const base::DateTime& time, double latitude,
                                           double longitude, const SmallBodyPositions& smallBodies = {});

}  // namespace orvane::home
