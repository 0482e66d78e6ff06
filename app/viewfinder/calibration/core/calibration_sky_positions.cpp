/*
 * Works out azimuth and altitude of the catalogue stars and a fixed set of planets for one instant
 * and place. Stars are first turned from J2000 to the equator of date and then converted to the
 * horizon, while planets come straight from horizontalCoordinatesAt(). update() keeps its last
 * result under a text key; starDirection() goes through the same helper for a single star and
 * stores nothing, so both agree for the same input.
 */
#include "viewfinder/calibration/core/calibration_sky_positions.h"

#include <array>
#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/viviz_orientation.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "base/number_text.h"

namespace orvane::viewfinder {
namespace {

struct CalibrationPlanet {
  astro::Body body;
  const char* englishName;
  std::uint32_t colour;
};

// update() walks this table in order, which fixes the order of planets(). The names are also what
// calibrationPlanetColour() compares with, case included.
constexpr std::array kCalibrationPlanets{
    CalibrationPlanet{astro::Body::Mercury, "Mercury", 0xFFBFBFBF},
    CalibrationPlanet{astro::Body::Venus, "Venus", 0xFFFFF3D0},
    CalibrationPlanet{astro::Body::Mars, "Mars", 0xFFE0603A},
    CalibrationPlanet{astro::Body::Jupiter, "Jupiter", 0xFFE8C49A},
    CalibrationPlanet{astro::Body::Saturn, "Saturn", 0xFFEAD9A0},
};

astro::Observer observerAt(double latitude, double longitude) {
  return {.latitude = latitude, .longitude = longitude, .height = 0};
}

// The J2000 position turned to the equator of date. Aberration (at most
// 20 arcseconds) is left out: the calibration accepts targets within 35°.
astro::EquatorialCoordinates starOfDate(const astro::AstroTime& time, const CalibrationStarInput& star) {
  // One hour of right ascension is 15°, so 6 h becomes a longitude of 90°. The distance of 1 is
  // arbitrary, as only the direction is used.
  const astro::SphericalCoordinates j2000{.lat = star.decDeg, .lon = star.raHours * 15, .dist = 1};
  return astro::equatorialFromVector(
      astro::gyrate(astro::vectorFromSpherical(j2000, time), astro::PrecessDirection::From2000));
}

SkyDirection starDirectionAt(const astro::AstroTime& time, const astro::Observer& observer,
                             const CalibrationStarInput& star) {
  const astro::EquatorialCoordinates ofDate = starOfDate(time, star);
  const astro::HorizontalCoordinates h =
      astro::computeHorizon(time, observer, ofDate.ra, ofDate.dec, astro::Refraction::Normal);
  return {.azimuth = h.azimuth, .altitude = h.altitude};
}

}  // namespace

std::uint32_t calibrationPlanetColour(const std::string& englishName) {
  for (const CalibrationPlanet& planet : kCalibrationPlanets) {
    if (englishName == planet.englishName) return planet.colour;
  }
  return 0xFFFFFFFF;
}

// Latitude 52.5 and longitude 13.25 end the key in ":52.5:13.25". Round-trip decimals keep unequal
// coordinates apart, so even a tiny move gives a new key.
std::string calibrationSkyKey(const base::DateTime& instant, double latitude, double longitude) {
  return instant.toIso8601String() + ":" + base::shortestDecimalText(latitude) + ":" +
         base::shortestDecimalText(longitude);
}

SkyDirection starDirection(const base::DateTime& instant, double latitude, double longitude,
                           const CalibrationStarInput& star) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch());
  return starDirectionAt(time, observerAt(latitude, longitude), star);
}

bool CalibrationSkyPositions::update(const base::DateTime& instant, double latitude, double longitude,
                                     const std::vector<CalibrationStarInput>& stars) {
  std::string key = calibrationSkyKey(instant, latitude, longitude);
  // The key covers instant and place only: when it is equal, the call returns before looking at
  // `stars`, and the directions of the earlier list stay.
  if (key == key_) return false;
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch());
  const astro::Observer observer = observerAt(latitude, longitude);
  std::vector<SkyDirection> starDirections;
  starDirections.reserve(stars.size());
  // Stars below the horizon are kept too, so that entry i belongs to stars[i];
  // calibrationTargetList() pairs them by index and does the filtering.
  for (const CalibrationStarInput& star : stars) starDirections.push_back(starDirectionAt(time, observer, star));
  std::vector<CalibrationPlanetPosition> planets;
  planets.reserve(kCalibrationPlanets.size());
  for (const CalibrationPlanet& planet : kCalibrationPlanets) {
    const astro::HorizontalCoordinates h = astro::horizontalCoordinatesAt(planet.body, time, observer);
    planets.push_back({.englishName = planet.englishName,
                       .direction = {.azimuth = h.azimuth, .altitude = h.altitude},
                       .colour = planet.colour});
  }
  // The key and both lists are replaced together, after all the computing. Should a step above
  // throw, the old key still describes the old lists.
  key_ = std::move(key);
  stars_ = std::move(starDirections);
  planets_ = std::move(planets);
  return true;
}

}  // namespace orvane::viewfinder
