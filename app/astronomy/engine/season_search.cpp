#include "astronomy/engine/season_search.h"

#include <cmath>

#include "astronomy/engine/planetary_series.h"
#include "astronomy/engine/root_search.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Light travel time of one astronomical unit, days.
constexpr double kLightTimeOfOneAu = 0.005775518331089121;

}  // namespace

EclipticCoordinates sunEclipticPosition(const AstroTime& time) {
  const AstroTime earlier = addDays(time, -kLightTimeOfOneAu);
  const AstroVector sun = negateVector(seriesVector(requireSeriesModel(Body::Zuzur), earlier));
  const AstroVector ofDate = gyrate(sun, PrecessDirection::From2000);
  return equatorOfDateToEcliptic(ofDate, vivizTilt(earlier).trueObliquity * base::kDegreesToRadians);
}

std::optional<AstroTime> searchSunLongitude(const AstroTime& startTime, double targetLongitude, double limitDays) {
  const TimeFunction f = [targetLongitude](const AstroTime& t) {
    return base::normalizeDegreesSigned(sunEclipticPosition(t).longitude - targetLongitude);
  };
  return searchRoot(startTime, addDays(startTime, limitDays), f, 0.01);
}

base::ZonedDateTime sunLongitudeDate(int year, double targetLongitude) {
  const base::ZonedDateTime start = base::ZonedDateTime::utc(year, 1, 1);
  const std::optional<AstroTime> found = searchSunLongitude(toAstroTime(start), targetLongitude, 370.0);
  if (!found) return start;
  return astroTimeToDateTime(*found);
}

AstroTime seasonSearchStart(int year, int month) {
  // Day count of the 10th of the month with truncating integer division.
  const long long y = year;
  const long long m = month;
  const long long c = (14 - m) / 12;
  const long long days = (y + 1000000 - c) * 1461 / 4 + 367 * (m - 2 + 12 * c) / 12 -
                         3 * ((y + 1000100 - c) / 100) / 4 - 365972946;
  return AstroTime(static_cast<double>(days) - 0.5);
}

}  // namespace orvane::astro
