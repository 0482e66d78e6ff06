#pragma once

#include <optional>

#include "aerospace/rockets/core/launch_sighting_badges.h"
#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Whether the observer can photograph a launch: the sunlit twilight plume and
// the engine-lit night trail, with the geometry to the pad and the sky at
// liftoff. Angles in degrees, distances in km.
struct LaunchShootability {
  double distanceKm = 0;  // great circle, observer to pad
  double bearingDeg = 0;  // initial bearing observer to pad, [0, 360)
  double sunAltitudeHere = 0;
  double sunAltitudePad = 0;
  double moonAltitudePad = 0;
  double moonIllumination = 0;  // 0..1
  PhotoVerdict twilightVerdict = PhotoVerdict::no;
  PhotoVerdict trailVerdict = PhotoVerdict::no;
  LaunchTransitBodies transitBodies = LaunchTransitBodies::none;
  // Both present or both none: how far to travel, and which way (away from
  // the Sun), for a sky dark enough for the twilight plume.
  std::optional<double> travelKm{};
  std::optional<double> travelAzimuthDeg{};
  bool operator==(const LaunchShootability&) const = default;
};

// The judgement from the sky at the pad, the Sun at the observer at liftoff
// and the observer's distance and bearing to the pad.
LaunchShootability judgeLaunchShootability(const PadSkyConditions& pad, double sunAltitudeHere,
                                           double sunAzimuthHere, double distanceKm, double bearingDeg);

// None without a pad position or a liftoff time, or for an observer at exactly
// (0, 0), which stands for no position.
std::optional<LaunchShootability> assessLaunchShootability(const RocketLaunch& launch, double observerLat,
                                                           double observerLng);

// The observer-dependent figures a launch page keeps, recomputed only when
// the observer moves (or the last position is cleared).
struct LaunchObserverData {
  std::optional<double> lastLatitude{};
  std::optional<double> lastLongitude{};
  std::optional<LaunchShootability> shootability{};
  std::optional<RocketAscentTrack> track{};
  // The launch's first server parameter refresh has completed; until then no track.
  bool paramsLoaded = false;

  // Forces the next refresh to recompute.
  void clearObserver() { lastLatitude.reset(); lastLongitude.reset(); }
};

// Recomputes the assessment and (once the parameters are loaded) the ascent
// track when the observer position differs from the last one; answers
// whether it did.
bool refreshLaunchObserverData(LaunchObserverData& state, const RocketLaunch& launch, double observerLat,
                               double observerLng, const RocketTrajectoryTables& tables, const base::DateTime& now);

}  // namespace orvane::aerospace
