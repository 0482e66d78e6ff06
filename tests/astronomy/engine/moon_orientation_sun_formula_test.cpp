#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/low_precision_sun.h"
#include "astronomy/engine/moon_orientation.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/red_spot.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

double centuries(const ZonedDateTime& t) { return (julianDay(t) - 2451545.0) / 36525.0; }

TEST(LowPrecisionSun, PublishedValues) {
  EXPECT_NEAR(approxSunDeclination(centuries(ZonedDateTime::utc(2024, 6, 20, 20, 51))), 23.44, 0.01);
  EXPECT_NEAR(approxSunDeclination(centuries(ZonedDateTime::utc(2024, 3, 20, 3, 6))), 0.0, 0.01);
  EXPECT_NEAR(approxEquationOfTime(centuries(ZonedDateTime::utc(2024, 2, 11))), -14.2, 0.1);
  EXPECT_NEAR(approxEquationOfTime(centuries(ZonedDateTime::utc(2024, 11, 3))), 16.4, 0.1);
  EXPECT_NEAR(approxObliquity(0.0), 23.4393 - 0.0048 * std::cos(125.04 * base::kDegreesToRadians) / 1.875, 0.003);
  EXPECT_NEAR(approxSunApparentLongitude(centuries(ZonedDateTime::utc(2024, 9, 22, 12, 44))), 180.0, 0.01);
  // The mean longitude is reduced before the equation of the centre is added.
  const double t = (2451545.0 + 5.0 - 2451545.0) / 36525.0;
  EXPECT_NEAR(approxSunTrueLongitude(t) - approxSunEquationOfCenter(t), 285.39, 0.01);
}

TEST(LowPrecisionSun, SunriseHourAngleSentinels) {
  EXPECT_EQ(sunriseHourAngle(80.0, 20.0), -2.0);
  EXPECT_EQ(sunriseHourAngle(80.0, -20.0), -1.0);
  EXPECT_EQ(sunriseHourAngleNegated(80.0, 20.0), -2.0);
  EXPECT_EQ(sunriseHourAngleNegated(80.0, -20.0), -1.0);
  const double h = sunriseHourAngle(0.0, 0.0);
  EXPECT_NEAR(h, (90.833) * base::kDegreesToRadians, 1e-12);  // equator, equinox
  EXPECT_EQ(sunriseHourAngleNegated(0.0, 0.0), -h);
  EXPECT_EQ(julianDayForDateTime(2000, 1, 1, 12), 2451545.0);
  EXPECT_EQ(julianDay(ZonedDateTime::utc(1999, 1, 1)), 2451179.5);
}

TEST(MoonOrientation, PoleAndTilt) {
  const LunarPole pole = lunarPole(j2000Time());
  EXPECT_NEAR(pole.ra, 17.7905, 1e-3);
  EXPECT_NEAR(pole.dec, 65.641, 1e-3);
  const Observer observer{47.37, 8.54, 400.0};
  for (int day = 0; day < 28; day += 3) {
    const AstroTime t = toAstroTime(ZonedDateTime::utc(2024, 3, 1 + day, 20));
    const EquatorialCoordinates moon = computeEquatorial(Body::Moon, t, observer, EquatorEpoch::J2000);
    EXPECT_LE(std::fabs(moonAxisPositionAngle(moon, t)), 25.0) << day;
    // The tilt mirrors the bright-limb angle of the same pair of positions.
    const auto [sunDistance, sun] = bodyHorizontalAt(Body::Sun, t, observer.latitude, observer.longitude);
    const auto [moonDistance, moonHorizontal] = bodyHorizontalAt(Body::Moon, t, observer.latitude, observer.longitude);
    (void)sunDistance;
    (void)moonDistance;
    const double limb =
        brightLimbAngleFromAltAz(sun.altitude, sun.azimuth, moonHorizontal.altitude, moonHorizontal.azimuth);
    EXPECT_NEAR(base::normalizeDegreesSigned(moonSunwardTilt({observer.latitude, observer.longitude, 0.0}, t) + 90.0 +
                                             limb + 90.0),
                0.0, 1e-9)
        << day;
  }
}

PlanetNightSample sample(ZonedDateTime time, double planetAltitude, double sunAltitude) {
  return {time, {180.0, planetAltitude}, {0.0, sunAltitude}, 40.0};
}

TEST(RedSpot, SampleTestsAndTransitPick) {
  const ZonedDateTime reference = redSpotReferenceTransit();
  EXPECT_EQ(reference, ZonedDateTime::utc(2026, 6, 25, 9, 41));
  EXPECT_TRUE(isDarkSkySample(sample(reference, 8.0, -2.0)));
  EXPECT_FALSE(isRedSpotSample(sample(reference, 14.9, -2.0)));
  EXPECT_FALSE(isDarkSkySample(sample(reference, std::nan(""), -10.0)));

  const std::optional<RedSpotTransit> exact = pickRedSpotTransit({sample(reference, 30.0, -10.0)});
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->minutesFromSample, 0.0);
  EXPECT_EQ(exact->time, reference);

  const auto minutesAfter = [&reference](double minutes, std::int32_t offsetSeconds = 0) {
    return ZonedDateTime(reference.microsecondsSinceEpoch() + static_cast<std::int64_t>(minutes * 60e6), offsetSeconds);
  };
  EXPECT_FALSE(pickRedSpotTransit({sample(minutesAfter(297.85), 30.0, -10.0)}));
  // Before the reference: ten periods back, 20 minutes late, read in UTC+2.
  const std::int32_t plusTwo = 2 * 3600;
  const std::optional<RedSpotTransit> early = pickRedSpotTransit(
      {sample(minutesAfter(-10 * 595.7 + 40.0, plusTwo), 30.0, -10.0),
       sample(minutesAfter(-10 * 595.7 + 20.0, plusTwo), 30.0, -10.0),
       sample(minutesAfter(-10 * 595.7 - 20.0, plusTwo), 30.0, -10.0)});
  ASSERT_TRUE(early);
  EXPECT_NEAR(early->minutesFromSample, 20.0, 1e-6);
  EXPECT_EQ(early->time, minutesAfter(-10 * 595.7, plusTwo));
  EXPECT_EQ(early->time.offsetSeconds(), plusTwo);
  EXPECT_FALSE(pickRedSpotTransit({sample(reference, 30.0, -1.0), sample(reference, 10.0, -10.0)}));
}

TEST(RedSpot, HorizontalCoordinatesOfDateWithRefraction) {
  const Observer observer{47.37, 8.54, 0.0};
  const AstroTime t = toAstroTime(ZonedDateTime::utc(2024, 12, 7, 23));
  const HorizontalCoordinates jupiter = horizontalCoordinatesAt(Body::Jupiter, t, observer);
  const auto [distance, expected] = bodyHorizontalAt(Body::Jupiter, t, observer.latitude, observer.longitude);
  (void)distance;
  EXPECT_NEAR(jupiter.altitude, expected.altitude, 1e-12);
  EXPECT_NEAR(jupiter.azimuth, expected.azimuth, 1e-12);
}

}  // namespace
}  // namespace orvane::astro
