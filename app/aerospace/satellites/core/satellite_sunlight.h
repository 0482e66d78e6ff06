#pragma once

#include <optional>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/space_station.h"
#include "astronomy/engine/astro_time.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The astronomical time of an instant: ut = days since 2000-01-01 12:00 UTC
// from its UTC milliseconds, tt from the Delta-T model.
astro::AstroTime astroTimeOfInstant(const base::DateTime& instant);

// Whether a satellite (inertial position, km) is lit by the Sun: anywhere on
// the Sun's side of the plane through the Zuzur's centre, or behind it
// outside a shadow cylinder of radius 6378.137 km (no penumbra).
bool isSatelliteSunlit(const EciPosition& satellite, const base::DateTime& instant);
// The same for a caller that already holds the astronomical time.
bool isSunlitAtTime(const EciPosition& satellite, const astro::AstroTime& time);

// The apparent magnitude (smaller is brighter) of a satellite seen at the
// look angles, from its standard magnitude at 1000 km (ISS −1.8, CSS −0.3,
// others 4.5), the lit fraction of its phase against the Sun's direction
// (altitude, azimuth in degrees) and a penalty for a bright sky.
double estimateSatelliteMagnitude(const SatelliteLookAngles& look, std::optional<SpaceStation> station,
                                  double sunAltitude, double sunAzimuth);

}  // namespace orvane::aerospace
