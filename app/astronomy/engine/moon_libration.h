#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro {

// The Moon's libration in latitude and longitude (degrees), its geocentric
// distance (km) and apparent angular diameter (degrees).
struct MoonLibration {
  double latitude;
  double longitude;
  double distanceKm;
  double diameter;
};

// Optical and physical libration of the Moon at a time.
MoonLibration moonLibration(const AstroTime& time);
// Yallop's crescent-visibility parameter q for an observer.
double yallopQ(const AstroTime& time, const Observer& observer);

}  // namespace orvane::astro
