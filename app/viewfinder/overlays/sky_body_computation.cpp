/*
 * Computes where the Sun, Moon, galactic centre and galactic equator stand for one moment and
 * place, and offers this as a background task. The synchronous function does the work from its
 * arguments alone; the task wraps it for a worker thread, and the install function hands that task
 * to the shared sky-body code. The same date fields and offset go into each engine call, so all
 * results describe the same instant.
 */
#include "viewfinder/overlays/sky_body_computation.h"

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sky_point.h"
#include "platform/core/async.h"

namespace orvane::viewfinder {

namespace {

// The galactic equator sampled every `step` degrees of galactic longitude.
astro::SkyPointList galacticEquator(int step) {
  // Longitude 360 is left out because it equals 0: a step of 5 gives 72 points (0 to 355), a step
  // of 2 gives 180. The step must be positive or the loop would not end.
  astro::SkyPointList list;
  for (int l = 0; l < 360; l += step) list.points.push_back(astro::skyPointFromGalactic(l, 0));
  return list;
}

}  // namespace

common::SkyBodyComputation computeSkyBodyPositions(const base::DateTime& wallClock, double latitude,
                                                   double longitude, double utcOffsetHours) {
  // The fields are read as they stand, without a zone conversion; the engine gets the UTC offset
  // separately. Converting here as well would apply the offset twice.
  const int year = static_cast<int>(wallClock.year());
  const int month = wallClock.month();
  const int day = wallClock.day();
  const int hour = wallClock.hour();
  const int minute = wallClock.minute();
  // Milliseconds become a fraction: 30 s and 250 ms give 30.25.
  const double seconds = wallClock.second() + wallClock.millisecond() / 1000.0;

  const astro::MoonSkyState moon = astro::computeMoonSkyState(latitude, longitude, year, month, day, hour, minute,
                                                              seconds, utcOffsetHours, 0);
  astro::SkyPoint centre = astro::galacticCenterPoint();
  const astro::AltAz core =
      astro::skyPointAltAzAt(centre, year, month, day, hour, minute, latitude, longitude, seconds, utcOffsetHours);

  common::SkyBodyComputation result;
  common::SkyBodyNumbers& numbers = result.numbers;
  // The Moon state also carries the Sun, so one engine call supplies both.
  numbers.sunAltitude = moon.sun.altitude;
  numbers.sunAzimuth = moon.sun.azimuth;
  numbers.sunRadius = moon.sun.semiDiameter;
  numbers.moonAltitude = moon.altitude;
  numbers.moonAzimuth = moon.azimuth;
  numbers.moonDiscAboveHorizon = moon.discAboveHorizon;
  numbers.moonPhaseAngle = moon.phaseAngle;
  numbers.moonBrightLimbAngle = moon.brightLimbAngle;
  numbers.moonDistanceKm = moon.distanceKm;
  // Refraction is added here for the centre alone; the band lists below are returned without it,
  // so the two can differ slightly near the horizon.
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

QCoro::Task<common::SkyBodyComputation> computeSkyBodyPositionsInBackground(base::DateTime wallClock,
                                                                            double latitude, double longitude,
                                                                            double utcOffsetHours) {
  // Everything is captured by value, so the worker thread shares no variables with the caller.
  auto work = [wallClock, latitude, longitude, utcOffsetHours] {
    return computeSkyBodyPositions(wallClock, latitude, longitude, utcOffsetHours);
  };
  co_return co_await platform::runInBackground(std::move(work));
}

// Hands over the function itself; nothing is computed until the sky-body code calls it.
void installSkyBodyComputation() { common::setSkyBodyComputer(computeSkyBodyPositionsInBackground); }

}  // namespace orvane::viewfinder
