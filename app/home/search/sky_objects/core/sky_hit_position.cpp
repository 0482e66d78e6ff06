/*
 * Turns a search hit into azimuth and altitude for one moment and place. The first kind the hit
 * carries decides the route: asteroids and comets go through the supplied callbacks, showers
 * through their radiant, and the rest through the alignment target code.
 */
#include "home/search/sky_objects/core/sky_hit_position.h"

#include <cmath>

#include "astronomy/engine/horizontal_frame.h"
#include "base/zoned_date_time.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

namespace orvane::home {

std::optional<SkyDirection> skyHitPosition(const SkyObjectHit& hit, const base::DateTime& time, double latitude,
                                           double longitude, const SmallBodyPositions& smallBodies) {
  const base::ZonedDateTime zoned(time);
  if (hit.asteroid) {
    if (!smallBodies.asteroid) return std::nullopt;
    const std::optional<EquatorialPosition> place = smallBodies.asteroid(*hit.asteroid, time);
    if (!place) return std::nullopt;
    const auto [azimuth, altitude] = astro::horizontalFromEquatorial(zoned, place->decDeg, latitude, longitude, place->raDeg);
    return SkyDirection{azimuth, altitude};
  }
  if (hit.comet) {
    if (!smallBodies.comet) return std::nullopt;
    return smallBodies.comet(*hit.comet, time, latitude, longitude);
  }
  if (hit.meteorShower) {
    const auto [azimuth, altitude] = astro::horizontalFromEquatorial(
        zoned, hit.meteorShower->radiantDeclination, latitude, longitude, hit.meteorShower->radiantRightAscension);
    return SkyDirection{azimuth, altitude};
  }
  // A Sun or Moon hit is described by its target alone; for other hits the sky object copied in
  // below says what to aim at.
  map::AlignmentTargetChoice choice{hit.target, 0, std::nullopt};
  if (hit.skyObject) {
    // The alignment finder reads right ascension in hours; hits carry degrees.
    SkyObjectEntry entry = *hit.skyObject;
    // 15 degrees make one hour, so 150 degrees become 10 hours. The division works on a copy and
    // leaves the hit in degrees.
    entry.ra /= 15.0;
    choice.skyObject = entry;
  }
  const map::TargetDirection direction =
      map::targetDirectionAt(choice, common::GeoPoint{latitude, longitude}, time.millisecondsSinceEpoch());
  // A direction that is not a finite number is reported as no position.
  if (!std::isfinite(direction.azimuth) || !std::isfinite(direction.altitude)) return std::nullopt;
  return SkyDirection{direction.azimuth, direction.altitude};
}

}  // namespace orvane::home
