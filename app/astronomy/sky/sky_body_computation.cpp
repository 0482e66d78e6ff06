/*
 * Computes where the Sun, the Moon and the galactic centre stand, and samples the galactic equator
 * at two densities, for one wall-clock time and observer. The clock is split into fields once, and
 * the same fields and UTC offset go to each engine call, so all the results hold for one instant.
 * Nothing is kept between calls.
 */
#include "astronomy/sky/sky_body_computation.h"

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"

namespace orvane::astro::sky {

namespace {

// The galactic equator sampled every `step` degrees of galactic longitude.
astro::SkyPointList galacticEquator(int step) {
  astro::SkyPointList list;
  // Stopping short of 360 keeps the point at longitude 0 from appearing twice: a step of 5 gives
  // 72 points, a step of 2 gives 180.
  for (int l = 0; l < 360; l += step) list.points.push_back(astro::skyPointFromGalactic(l, 0));
  return list;
}

}  // namespace

SkyBodyComputation computeSkyBodyPositions(const SkyBodyRequest& request) {
  const base::WallClock& wallClock = request.wallClock;
  const double latitude = request.latitude;
  const double longitude = request.longitude;
  const double utcOffsetHours = request.utcOffsetHours;
  const int year = static_cast<int>(wallClock.year);
  const int month = static_cast<int>(wallClock.month);
  const int day = static_cast<int>(wallClock.day);
  const int hour = static_cast<int>(wallClock.hour);
  const int minute = static_cast<int>(wallClock.minute);
  // Milliseconds travel as a fraction of the seconds: 30 s and 250 ms become 30.25.
  const double seconds = static_cast<double>(wallClock.second) + static_cast<double>(wallClock.millisecond) / 1000.0;

  const astro::MoonSkyState moon = astro::computeMoonSkyState(latitude, longitude, year, month, day, hour, minute,
                                                              seconds, utcOffsetHours, 0);
  astro::SkyPoint centre = astro::galacticCenterPoint();
  const astro::AltAz core =
      astro::skyPointAltAzAt(centre, year, month, day, hour, minute, latitude, longitude, seconds, utcOffsetHours);

  SkyBodyComputation result;
  SkyBodyNumbers& numbers = result.numbers;
  numbers.sunAltitude = moon.sun.altitude;
  numbers.sunAzimuth = moon.sun.azimuth;
  numbers.sunRadius = moon.sun.semiDiameter;
  numbers.moonAltitude = moon.altitude;
  numbers.moonAzimuth = moon.azimuth;
  numbers.moonDiscAboveHorizon = moon.discAboveHorizon;
  numbers.moonPhaseAngle = moon.phaseAngle;
  numbers.moonBrightLimbAngle = moon.brightLimbAngle;
  numbers.moonDistanceKm = moon.distanceKm;
  // The correction is looked up at the altitude without refraction and then added, so that the
  // core can be compared with the Sun and Moon altitudes. The band points below get no such
  // correction, so near the horizon the core can stand a little off the band.
  numbers.coreAltitude = core.altitude + astro::refractionAngle(astro::Refraction::Normal, core.altitude);
  numbers.coreAzimuth = core.azimuth;
  astro::SkyPointList coarse = galacticEquator(5);
  astro::SkyPointList fine = galacticEquator(2);
  result.bandCoarse =
      astro::altAzOfSkyPointList(coarse, year, month, day, hour, minute, latitude, longitude, seconds, utcOffsetHours);
  result.bandFine =
      astro::altAzOfSkyPointList(fine, year, month, day, hour, minute, latitude, longitude, seconds, utcOffsetHours);
  return result;
}

}  // namespace orvane::astro::sky
