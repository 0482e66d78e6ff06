#include "astronomy/sky/yallop_crescent_visibility.h"

#include <cmath>

#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/angle_math.h"

namespace orvane::astro::sky {

namespace {

// From sunset (sunrise) four ninths of the lag to the Moon's set (rise):
// Yallop's best time, NAO Technical Note 69 (1997).
constexpr double kBestTimeFraction = 4.0 / 9.0;

}  // namespace

YallopZone yallopZoneOfQ(double q) {
  if (q > 0.216) return YallopZone::a;
  if (q > -0.014) return YallopZone::b;
  if (q > -0.160) return YallopZone::c;
  if (q > -0.232) return YallopZone::d;
  if (q > -0.293) return YallopZone::e;
  return YallopZone::f;
}

std::optional<CrescentVisibility> yallopCrescentVisibility(std::int64_t dayStartMilliseconds, double latitude,
                                                           double longitude, double litFractionLimit) {
  const Observer observer{latitude, longitude, 0};
  const AstroTime dayStart = astroTimeFromEpochMillis(dayStartMilliseconds);
  // moonPhase is the elongation in longitude: below 180 the Moon waxes.
  const bool evening = moonPhase(dayStart) < 180;
  const Direction sunDirection = evening ? Direction::Set : Direction::Rise;
  const std::optional<AstroTime> sun = searchRiseSet(Body::Sun, observer, sunDirection, dayStart, 1);
  if (!sun) return std::nullopt;
  // The Moon sets after the Sun on an evening, and rises before it on a morning.
  const std::optional<AstroTime> moon =
      evening ? searchRiseSet(Body::Moon, observer, Direction::Set, *sun, 1)
              : searchRiseSet(Body::Moon, observer, Direction::Rise, *sun, -1);
  if (!moon) return std::nullopt;
  const double bestUt = sun->ut() + kBestTimeFraction * (moon->ut() - sun->ut());
  const AstroTime best(bestUt);
  const double phaseAngle = base::normalizeDegrees(180 - moonPhase(best));
  const double litFraction = (1 + std::cos(phaseAngle * base::kDegreesToRadians)) / 2;
  if (litFraction > litFractionLimit) return std::nullopt;
  const double q = yallopQ(best, observer);
  return CrescentVisibility{yallopZoneOfQ(q), q, astroTimeToEpochMillis(best), phaseAngle < 180};
}

}  // namespace orvane::astro::sky
