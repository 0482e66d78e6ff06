/*
 * Works out the sky over the pad at liftoff and condenses it into badges for a launch list.
 * launchPadSky computes the Sun and Moon once, and the verdict functions then work from that
 * result alone. No observer is known here, so the verdicts ask whether somebody at a given
 * distance could have a dark enough sky, lowering the pad's Sun by the arc to that distance.
 */
#include "aerospace/rockets/core/launch_sighting_badges.h"

#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/observer.h"

namespace orvane::aerospace {

// Arc over radius gives radians, then degrees: 1000 km is about 8.99 degrees.
double arcDegrees(double km) { return km / 6371.0 * 180.0 / std::numbers::pi; }

// Goes from the instant to equatorial coordinates of date and then to the horizon. Refraction is
// left out, so altitudes near 0 are lower than what the eye sees.
astro::AltAz bodyAltitudeAzimuthAt(astro::Body body, const base::DateTime& instant, double latitude,
                                      double longitude) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch());
  const astro::Observer observer{latitude, longitude, 0};
  const auto equatorial = astro::computeEquatorial(body, time, observer, astro::EquatorEpoch::OfDate);
  const auto horizon = astro::computeHorizon(time, observer, equatorial.ra, equatorial.dec, astro::Refraction::None);
  return {horizon.altitude, horizon.azimuth};
}

double moonIlluminatedFraction(const base::DateTime& instant) {
  const double phase = astro::moonPhase(astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch()));
  // The phase is an angle in degrees: 0 gives 0, 90 gives one half and 180 gives 1.
  return (1 - std::cos(phase * std::numbers::pi / 180)) / 2;
}

std::optional<PadSkyConditions> launchPadSky(const RocketLaunch& launch) {
  if (!launch.padLatitude || !launch.padLongitude || !launch.net) return std::nullopt;
  PadSkyConditions sky;
  sky.sunAltitude = bodyAltitudeAzimuthAt(astro::Body::Sun, *launch.net, *launch.padLatitude, *launch.padLongitude).altitude;
  sky.moonAltitude =
      bodyAltitudeAzimuthAt(astro::Body::Moon, *launch.net, *launch.padLatitude, *launch.padLongitude).altitude;
  sky.moonIllumination = moonIlluminatedFraction(*launch.net);
  sky.sunAboveMinus14 = sky.sunAltitude > -14;
  // A body exactly on the horizon counts as down.
  const bool sunUp = sky.sunAltitude > 0, moonUp = sky.moonAltitude > 0;
  sky.bodiesUp = sunUp && moonUp ? LaunchTransitBodies::both
                 : sunUp         ? LaunchTransitBodies::sun
                 : moonUp        ? LaunchTransitBodies::moon
                                 : LaunchTransitBodies::none;
  return sky;
}

PhotoVerdict padTwilightVerdict(const PadSkyConditions& sky) {
  // The high plume over the pad is sunlit while somebody 1000 km (likely)
  // or 1950 km (marginal) away has the Sun below the horizon.
  if (!sky.sunAboveMinus14) return PhotoVerdict::no;
  // The limits come to a pad Sun of about 8.99 degrees for likely and 17.54 for marginal. A Sun at
  // 12 fails the first and passes the second.
  if (sky.sunAltitude - arcDegrees(1000) <= 0) return PhotoVerdict::likely;
  if (sky.sunAltitude - arcDegrees(1950) <= 0) return PhotoVerdict::marginal;
  return PhotoVerdict::no;
}

// 700 km lowers the Sun by about 6.3 degrees and 1100 km by about 9.9. A pad Sun at -5 is likely
// (-11.3), at -2 marginal (-11.9 at the longer distance), and at 0 no (-9.9).
PhotoVerdict padTrailVerdict(const PadSkyConditions& sky) {
  if (sky.sunAltitude - arcDegrees(700) <= -10) return PhotoVerdict::likely;
  if (sky.sunAltitude - arcDegrees(1100) <= -10) return PhotoVerdict::marginal;
  return PhotoVerdict::no;
}

// The order is fixed as twilight, trail, transit, and the result may be empty. A Sun at -5 with
// the Moon up gives all three.
std::vector<LaunchSightingBadge> launchSightingBadges(const PadSkyConditions& sky) {
  std::vector<LaunchSightingBadge> badges;
  if (const PhotoVerdict twilight = padTwilightVerdict(sky); twilight != PhotoVerdict::no) {
    badges.push_back(LaunchSightingBadge::twilightBadge(twilight));
  }
  if (const PhotoVerdict trail = padTrailVerdict(sky); trail != PhotoVerdict::no) {
    badges.push_back(LaunchSightingBadge::trailBadge(trail));
  }
  if (sky.bodiesUp != LaunchTransitBodies::none) badges.push_back(LaunchSightingBadge::transitBadge(sky.bodiesUp));
  return badges;
}

}  // namespace orvane::aerospace
