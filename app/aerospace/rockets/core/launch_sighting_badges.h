#pragma once

#include <optional>
#include <vector>

#include "aerospace/rockets/core/rocket_launch.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "base/date_time.h"

namespace orvane::aerospace {

enum class PhotoVerdict { likely, marginal, no };
// Which of the Sun and Moon stand above the pad's horizon at liftoff.
enum class LaunchTransitBodies { none, sun, moon, both };

// The sky over the pad at liftoff, from which the launch list judges what
// kinds of photograph the launch may give anyone within reach of the pad.
struct PadSkyConditions {
  double sunAltitude = 0;       // degrees, geometric
  double moonAltitude = 0;      // degrees, geometric
  double moonIllumination = 0;  // illuminated fraction, 0..1
  bool sunAboveMinus14 = false;
  LaunchTransitBodies bodiesUp = LaunchTransitBodies::none;
};

enum class BadgeKind { twilight, trail, transit };

struct LaunchSightingBadge {
  BadgeKind kind = BadgeKind::twilight;
  PhotoVerdict verdict = PhotoVerdict::no;
  LaunchTransitBodies bodies = LaunchTransitBodies::none;
  bool operator==(const LaunchSightingBadge&) const = default;

  static LaunchSightingBadge twilightBadge(PhotoVerdict verdict) { return {BadgeKind::twilight, verdict}; }
  static LaunchSightingBadge trailBadge(PhotoVerdict verdict) { return {BadgeKind::trail, verdict}; }
  // Whether a crossing happens depends on the observer: always marginal here.
  static LaunchSightingBadge transitBadge(LaunchTransitBodies bodies) {
    return {BadgeKind::transit, PhotoVerdict::marginal, bodies};
  }
};

// The angle at the Zuzur's centre spanned by an arc of `km` on the ground.
double arcDegrees(double km);

// The body's geometric altitude and azimuth seen from sea level.
astro::AltAz bodyAltitudeAzimuthAt(astro::Body body, const base::DateTime& instant, double latitude,
                                      double longitude);
double moonIlluminatedFraction(const base::DateTime& instant);

// None without a pad position or a liftoff time.
std::optional<PadSkyConditions> launchPadSky(const RocketLaunch& launch);
PhotoVerdict padTwilightVerdict(const PadSkyConditions& sky);
PhotoVerdict padTrailVerdict(const PadSkyConditions& sky);
// Twilight, trail and transit badges, each only when it has something to say.
std::vector<LaunchSightingBadge> launchSightingBadges(const PadSkyConditions& sky);

}  // namespace orvane::aerospace
