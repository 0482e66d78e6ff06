#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro::sky {

// The highest point of the Milky Way's band above a place, and how high the
// galactic centre stands: geometric altitudes and azimuths, degrees.
struct MilkyWayArchApex {
  double apexAltitude;
  double apexAzimuth;
  double centreAltitude;
};

// The galactic equator sampled every 3 degrees of galactic longitude from 0
// (J2000 positions); the highest sample wins, the first on ties.
MilkyWayArchApex milkyWayArchApex(const AstroTime& time, const Observer& observer);

}  // namespace orvane::astro::sky
