/*
 * Judges for one observer whether a launch can be photographed, from the Sun's height at the pad
 * and at the observer and the distance between them. assessLaunchShootability gathers these
 * inputs, and judgeLaunchShootability applies the limits to them without any astronomy of its own.
 * refreshLaunchObserverData keeps the outcome and the ascent track in a state object owned by its
 * caller, keyed by the observer's position.
 */
#include "aerospace/rockets/core/launch_shootability.h"

#include <cmath>

#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "common/geo/china_datums.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {

namespace {

// The plume stays in view from about this far (km); beyond it the Zuzur's curve hides it.
constexpr double kPlumeReachKm = 1950;
// Below this the Sun at the pad leaves even the high plume in shadow.
constexpr double kPlumeShadowSunAltitude = -14;

}  // namespace

// Twilight, trail and travel advice are decided independently. With the Sun at 5 over the pad and
// 3 over the observer, 800 km away, twilight is marginal, the trail is ruled out and the advice is
// (3 + 4) * 111 = 777 km.
LaunchShootability judgeLaunchShootability(const PadSkyConditions& pad, double sunAltitudeHere,
                                           double sunAzimuthHere, double distanceKm, double bearingDeg) {
  LaunchShootability out;
  out.distanceKm = distanceKm;
  out.bearingDeg = bearingDeg;
  out.sunAltitudeHere = sunAltitudeHere;
  out.sunAltitudePad = pad.sunAltitude;
  out.moonAltitudePad = pad.moonAltitude;
  out.moonIllumination = pad.moonIllumination;
  out.transitBodies = pad.bodiesUp;
  const double s = sunAltitudeHere;
  // About 111 km of travel away from the Sun lowers it by one degree; the
  // aim is a Sun 4 degrees down, within the plume's reach.
  const double travel = (s + 4) * 111;
  // Travel can be advised even when the twilight verdict is no: a Sun at 10 is too bright, yet
  // gives 1554 km, which is within reach. At 14 the result is 1998 km and no advice is given.
  if (pad.sunAboveMinus14 && s > -2 && travel > 30 && travel <= kPlumeReachKm) {
    out.travelKm = travel;
    // The direction opposite the Sun, wrapped below 360: a Sun at 270 gives 90.
    out.travelAzimuthDeg = std::fmod(sunAzimuthHere + 180.0, 360.0);
  }
  if (pad.sunAltitude <= kPlumeShadowSunAltitude || s > 6 || distanceKm > kPlumeReachKm) {
    out.twilightVerdict = PhotoVerdict::no;
  } else {
    out.twilightVerdict = s > 0 ? PhotoVerdict::marginal : PhotoVerdict::likely;
  }
  // The trail needs a dark sky at the observer before distance counts. With the Sun at -12, 700 km
  // is likely, 900 km marginal and 1200 km no.
  if (s > -10) {
    out.trailVerdict = PhotoVerdict::no;
  } else if (distanceKm <= 700) {
    out.trailVerdict = PhotoVerdict::likely;
  } else if (distanceKm <= 1100) {
    out.trailVerdict = PhotoVerdict::marginal;
  } else {
    out.trailVerdict = PhotoVerdict::no;
  }
  return out;
}

std::optional<LaunchShootability> assessLaunchShootability(const RocketLaunch& launch, double observerLat,
                                                           double observerLng) {
  // Must come before the optionals are dereferenced below.
  if (!launch.padLatitude || !launch.padLongitude || !launch.net) return std::nullopt;
  if (observerLat == 0 && observerLng == 0) return std::nullopt;
  const std::optional<PadSkyConditions> pad = launchPadSky(launch);
  if (!pad) return std::nullopt;
  const double padLat = *launch.padLatitude, padLng = *launch.padLongitude;
  const astro::AltAz sun = bodyAltitudeAzimuthAt(astro::Body::Sun, *launch.net, observerLat, observerLng);
  return judgeLaunchShootability(*pad, sun.altitude, sun.azimuth,
                                 common::haversineKm(observerLat, observerLng, padLat, padLng),
                                 common::initialBearing(observerLat, observerLng, padLat, padLng));
}

bool refreshLaunchObserverData(LaunchObserverData& state, const RocketLaunch& launch, double observerLat,
                               double observerLng, const RocketTrajectoryTables& tables, const base::DateTime& now) {
  // An empty stored position equals no number, so the first call and the call after clearObserver
  // both compute. A change of launch, tables, time or paramsLoaded alone does not: call
  // clearObserver first to have it taken up.
  if (state.lastLatitude == observerLat && state.lastLongitude == observerLng) return false;
  state.lastLatitude = observerLat;
  state.lastLongitude = observerLng;
  state.shootability = assessLaunchShootability(launch, observerLat, observerLng);
  state.track = state.paramsLoaded ? buildRocketAscentTrack(launch, observerLat, observerLng, tables, now)
                                   : std::nullopt;
  return true;
}

}  // namespace orvane::aerospace
