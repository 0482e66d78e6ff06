#pragma once

#include <vector>

#include "base/wall_clock.h"

namespace orvane::astro::sky {

// A time and place to compute the sky for: the display zone's wall clock, that
// zone's UTC offset then, and the observer.
struct SkyBodyRequest {
  base::WallClock wallClock;  // to the millisecond; microseconds are ignored
  double utcOffsetHours = 0;  // east positive
  double latitude = 0;        // degrees
  double longitude = 0;       // degrees
};

// Where the Sun, the Moon and the galactic centre stand, and how the Moon
// looks.
struct SkyBodyNumbers {
  double sunAltitude = 0;           // degrees, normal refraction
  double sunAzimuth = 0;            // degrees from north through east
  double sunRadius = 0;             // the Sun's apparent angular radius, degrees
  double moonAltitude = 0;          // degrees, normal refraction
  double moonAzimuth = 0;           // degrees from north through east
  double moonDiscAboveHorizon = 0;  // fraction of the disc above the horizon, 0 … 1
  // Degrees in [0, 360): 0 full, 90 first quarter, 180 new, 270 last quarter.
  double moonPhaseAngle = 0;
  // Where the bright limb faces: the position angle of the Sun seen from the
  // Moon in the horizontal frame minus 90, degrees (not normalised).
  double moonBrightLimbAngle = 0;
  double moonDistanceKm = 0;  // from the Earth's centre, km
  double coreAltitude = 0;    // the galactic centre, degrees, normal refraction
  double coreAzimuth = 0;     // degrees from north through east

  bool operator==(const SkyBodyNumbers&) const = default;
};

// One computation of the sky at a time and place.
struct SkyBodyComputation {
  SkyBodyNumbers numbers;
  // The galactic equator every 5 degrees of galactic longitude from the
  // centre: azimuth, altitude pairs (degrees, no refraction).
  std::vector<double> bandCoarse;
  std::vector<double> bandFine;  // every 2 degrees
};

// The sky of the request: the Sun and Moon (normal refraction), the Sun's
// angular radius, the Moon's disc above the horizon, phase angle, bright limb
// and distance, the galactic centre (normal refraction), and the galactic
// equator every 5 and every 2 degrees (no refraction).
SkyBodyComputation computeSkyBodyPositions(const SkyBodyRequest& request);

}  // namespace orvane::astro::sky
