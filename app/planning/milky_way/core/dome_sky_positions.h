#pragma once

#include <cstdint>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rotation_matrix.h"

namespace orvane::planning {

// Where the sky dome's bodies stand for one instant (Unix milliseconds) and
// observer (degrees, east positive, height 0).

// The instant, the observer and the rotation from the J2000 mean equator to
// their horizontal frame (precession and nutation to the date), made once.
struct HorizonStarFrame {
  astro::AstroTime time;
  astro::Observer observer;
  astro::RotationMatrix j2000ToHorizontal;

  HorizonStarFrame(std::int64_t timeMs, double latitude, double longitude);
  // Geometric altitude and azimuth (degrees, no refraction) of a J2000 right
  // ascension (hours) and declination (degrees).
  astro::AltAz altAzOf(double raHours, double decDegrees) const;
};

// The Moon on the dome: its topocentric altitude (normal refraction) and
// azimuth, and its elongation from the Sun (Moon minus Sun ecliptic
// longitude, 0..360 degrees: 0 new, 180 full).
struct MoonDomeState {
  double altitude = 0;
  double azimuth = 0;
  double elongation = 0;
};
MoonDomeState moonDomeState(std::int64_t timeMs, double latitude, double longitude);

}  // namespace orvane::planning
