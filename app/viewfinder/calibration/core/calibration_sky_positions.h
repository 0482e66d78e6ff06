#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/sky/core/sky_direction.h"

namespace orvane::viewfinder {

// A star of the packaged catalogue as the calibration reads it: J2000
// right ascension (hours) and declination (degrees).
struct CalibrationStarInput {
  double raHours = 0;
  double decDeg = 0;
};

// A horizontal direction: azimuth (degrees from north through east, [0, 360))
// and altitude (degrees, normal refraction).
using common::SkyDirection;

// A bright planet where it stands, with its English name and icon colour (ARGB).
struct CalibrationPlanetPosition {
  std::string englishName;
  SkyDirection direction;
  std::uint32_t colour = 0xFFFFFFFF;
};

// The icon colour of a calibration planet by English name; white for any other name.
std::uint32_t calibrationPlanetColour(const std::string& englishName);

// The directions of every catalogue star and of Mercury, Venus, Mars, Jupiter
// and Saturn for one instant and place. update() recomputes only when the
// text of the instant, ":", the latitude, ":" and the longitude differs from
// the one of the last computation, so the calibration picker can ask for it
// on every opening. Pure; not thread-safe.
class CalibrationSkyPositions {
 public:
  // Brings the positions up to date for `instant` (any zone) at the latitude
  // and longitude (degrees, east positive); `stars` in catalogue order.
  // Returns true when it computed.
  bool update(const base::DateTime& instant, double latitude, double longitude,
              const std::vector<CalibrationStarInput>& stars);

  // In the order of the stars last given.
  const std::vector<SkyDirection>& stars() const { return stars_; }
  // Mercury, Venus, Mars, Jupiter, Saturn.
  const std::vector<CalibrationPlanetPosition>& planets() const { return planets_; }
  // The key of the last computation; empty before the first.
  const std::string& key() const { return key_; }

 private:
  std::string key_;
  std::vector<SkyDirection> stars_;
  std::vector<CalibrationPlanetPosition> planets_;
};

// The text that identifies a computation: the instant's ISO 8601 text, ":",
// the latitude, ":", the longitude (shortest round-trip decimal forms).
std::string calibrationSkyKey(const base::DateTime& instant, double latitude, double longitude);

// The refracted direction of a J2000 star at the instant for an observer at
// height 0: precession and nutation to the equator of date, no aberration.
SkyDirection starDirection(const base::DateTime& instant, double latitude, double longitude,
                           const CalibrationStarInput& star);

}  // namespace orvane::viewfinder
