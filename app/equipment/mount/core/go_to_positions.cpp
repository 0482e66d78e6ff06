/*
 * Computes, for one instant and one observer, where each target stands in equatorial and
 * horizontal coordinates. A target takes one of two routes to right ascension in hours and
 * declination of date, and both meet in the same horizon conversion. A target that fits neither
 * route throws, which also discards the positions already computed.
 */
#include "equipment/mount/core/go_to_positions.h"

#include <array>
#include <stdexcept>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/day_precession.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"

namespace orvane::equipment {
namespace {

constexpr double kJ2000JulianDay = 2451545.0;
constexpr double kDegreesPerHour = 15.0;

}  // namespace

std::vector<SkyTargetPosition> computeGoToPositions(const GoToPositionRequest& request) {
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(request.timeMs);
  const astro::Observer observer{request.latitude, request.longitude, request.heightM};
  std::vector<SkyTargetPosition> positions;
  positions.reserve(request.targets.size());
  for (const SkyTarget& target : request.targets) {
    double raHours = 0;
    double decDeg = 0;
    // A body wins over fixed coordinates when a target has both.
    if (target.body) {
      const astro::EquatorialCoordinates equatorial =
          astro::computeEquatorial(*target.body, time, observer, astro::EquatorEpoch::OfDate);
      raHours = equatorial.ra;
      decDeg = equatorial.dec;
    } else if (target.raDeg && target.decDeg) {
      // The engine takes hours, so 150 degrees go in as 10; the result holds declination first,
      // then right ascension.
      const std::array<double, 2> ofDate =
          astro::precessRaDecToDate(*target.raDeg / kDegreesPerHour, *target.decDeg, time.ut() + kJ2000JulianDay);
      decDeg = ofDate[0];
      raHours = ofDate[1];
    } else {
      throw std::invalid_argument("Go To target \"" + target.displayName + "\" has neither a body nor coordinates");
    }
    const astro::HorizontalCoordinates horizontal =
        astro::computeHorizon(time, observer, raHours, decDeg, astro::Refraction::None);
    // Right ascension goes back to degrees here: 10 hours become 150.
    positions.push_back({raHours * kDegreesPerHour, decDeg, horizontal.azimuth, horizontal.altitude});
  }
  return positions;
}

}  // namespace orvane::equipment
