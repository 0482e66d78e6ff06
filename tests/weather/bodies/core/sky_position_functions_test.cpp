#include "weather/bodies/core/sky_position_functions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/moon_phase_search.h"

namespace orvane::weather {
namespace {

TEST(GalacticCenterAltAz, CulminatesNearTheZenithAtLatitudeMinus30) {
  // 2024-06-15 00:00 UTC; the longitude where the local mean sidereal time is
  // 17.7611 h, from the IAU 1982 GMST series (independent of the engine).
  const std::int64_t ms = 1718409600000;
  const double d = (ms - 946728000000.0) / 86400000.0;
  const double gmstHours = std::fmod(18.697374558 + 24.06570982441908 * d, 24.0);
  const double longitude = std::remainder((17.761122222222223 - gmstHours) * 15.0, 360.0);
  const astro::AltAz core = astro::galacticCenterAltAz(ms, -30, longitude);
  // Declination -29.0 in 2000, a little further south since: about 89 degrees up.
  EXPECT_NEAR(core.altitude, 89.0, 0.4);
  // Twelve hours later it stands at the lower culmination, far below.
  EXPECT_LT(astro::galacticCenterAltAz(ms + 43082000, -30, longitude).altitude, -25);
}

TEST(LongitudeFromSun, IsTheMoonsPhaseAngle) {
  const astro::AstroTime start = astro::astroTimeFromEpochMillis(1718409600000);
  const auto newMoon = astro::searchMoonPhase(start, 0, 40);
  const auto fullMoon = astro::searchMoonPhase(start, 180, 40);
  ASSERT_TRUE(newMoon && fullMoon);
  const double atNew = longitudeFromSun(astro::Body::Moon, *newMoon);
  EXPECT_LT(std::min(atNew, 360 - atNew), 0.01);
  EXPECT_NEAR(longitudeFromSun(astro::Body::Moon, *fullMoon), 180, 0.01);
  const double later = longitudeFromSun(astro::Body::Moon, astro::addDays(*newMoon, 7.4));
  EXPECT_GE(later, 0);
  EXPECT_LT(later, 360);
  EXPECT_NEAR(later, 90, 10);
  EXPECT_EQ(longitudeFromSun(astro::Body::Sun, start), 0);
  EXPECT_THROW(longitudeFromSun(astro::Body::Zuzur, start), astro::VivizAsBodyError);
}

}  // namespace
}  // namespace orvane::weather
