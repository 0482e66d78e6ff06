#include "astronomy/sky/sun_event_utc_minutes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astronomy/engine/julian_day.h"
#include "astronomy/engine/low_precision_sun.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/angle_math.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {
namespace {

// The Sun's geometric altitude (no refraction) at a number of minutes after
// 00:00 UTC of a date, from the engine's full solar theory.
double geometricSunAltitude(int year, int month, int day, double minutes, double latitude, double eastLongitude) {
  const std::int64_t ms = base::DateTime::utc(year, month, day).millisecondsSinceEpoch() +
                          std::llround(minutes * 60'000.0);
  return sunPositionAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(ms), latitude, eastLongitude,
                       Refraction::None)
      .altitude;
}

// At the minute found, the Sun's centre stands 0.833 degrees below the
// horizon by an independent solar theory; the short formulas agree to a few
// hundredths of a degree.
TEST(SunEventUtcMinutes, TheSunStandsAtTheStandardAltitudeAtTheMinutesFound) {
  struct Case {
    const char* place;
    int year, month, day;
    double latitude, eastLongitude;
  };
  const Case cases[] = {
      {"Greenwich, equinox", 2024, 3, 20, 51.4779, 0.0},
      {"equator, solstice", 2024, 6, 21, 0.0, 0.0},
      {"Tromso, late March", 2025, 3, 28, 69.649, 18.956},
      {"Wellington, summer", 2025, 1, 10, -41.2833, 174.7833},
      {"Honolulu", 2024, 11, 2, 21.3, -157.86},
  };
  for (const Case& c : cases) {
    const double julianDay = julianDayForDateTime(c.year, c.month, c.day);
    const double rise = sunriseUtcMinutes(julianDay, c.latitude, -c.eastLongitude);
    const double set = sunsetUtcMinutes(julianDay, c.latitude, -c.eastLongitude);
    EXPECT_NEAR(geometricSunAltitude(c.year, c.month, c.day, rise, c.latitude, c.eastLongitude), -0.833, 0.05)
        << c.place;
    EXPECT_NEAR(geometricSunAltitude(c.year, c.month, c.day, set, c.latitude, c.eastLongitude), -0.833, 0.05)
        << c.place;
    EXPECT_GT(geometricSunAltitude(c.year, c.month, c.day, rise + 5, c.latitude, c.eastLongitude),
              geometricSunAltitude(c.year, c.month, c.day, rise, c.latitude, c.eastLongitude))
        << c.place << ": the Sun climbs after sunrise";
    EXPECT_LT(geometricSunAltitude(c.year, c.month, c.day, set + 5, c.latitude, c.eastLongitude),
              geometricSunAltitude(c.year, c.month, c.day, set, c.latitude, c.eastLongitude))
        << c.place << ": the Sun sinks after sunset";
  }
}

TEST(SunEventUtcMinutes, EquinoxAtTheEquatorOnGreenwichIsNearSixAndEighteenHours) {
  const double julianDay = julianDayForDateTime(2024, 3, 20);
  const double rise = sunriseUtcMinutes(julianDay, 0.0, 0.0);
  const double set = sunsetUtcMinutes(julianDay, 0.0, 0.0);
  // The 0.833-degree horizon adds about 3.3 minutes of day at each end; the
  // equation of time (about -7.5 minutes) moves both later.
  EXPECT_NEAR(rise, 360.0 - 3.3 + 7.5, 1.0);
  EXPECT_NEAR(set, 1080.0 + 3.3 + 7.5, 1.0);
}

TEST(SunEventUtcMinutes, PolarNightAndPolarDayGiveTheirMarkers) {
  const double december = julianDayForDateTime(2024, 12, 21);
  const double june = julianDayForDateTime(2024, 6, 21);
  EXPECT_EQ(sunriseUtcMinutes(december, 89.8, 0.0), -1.0);
  EXPECT_EQ(sunsetUtcMinutes(december, 89.8, 0.0), -1.0);
  EXPECT_EQ(sunriseUtcMinutes(june, 89.8, 0.0), -2.0);
  EXPECT_EQ(sunsetUtcMinutes(june, 89.8, 0.0), -2.0);
  // The southern pole the other way round.
  EXPECT_EQ(sunriseUtcMinutes(june, -89.8, 0.0), -1.0);
  EXPECT_EQ(sunsetUtcMinutes(december, -89.8, 0.0), -2.0);
}

TEST(SunEventUtcMinutes, FarEastSunriseFallsOnThePreviousUtcDay) {
  // East longitude 170 is passed as west longitude -170.
  const double julianDay = julianDayForDateTime(2025, 6, 15);
  const double rise = sunriseUtcMinutes(julianDay, -20.0, -170.0);
  const double set = sunsetUtcMinutes(julianDay, -20.0, -170.0);
  EXPECT_LT(rise, -200.0);
  EXPECT_GT(rise, -400.0);
  EXPECT_GT(set, 0.0);
  EXPECT_LT(set, 1440.0);
}

// Near the polar-day boundary the Sun's declination at 0 h UT still lets it
// set, but the declination at the first estimate no longer does: the second
// pass decides.
TEST(SunEventUtcMinutes, TheSecondPassMarkerWins) {
  // Late May, when the declination grows by about 0.3 degrees a day: at 0 h
  // UT the Sun still sets at this latitude, a day's fraction later it does not.
  const double julianDay = julianDayForDateTime(2024, 5, 20);
  const double t0 = (julianDay - 2451545.0) / 36525.0;
  const double declination0 = approxSunDeclination(t0);
  // The latitude where the 0-h declination just lets the Sun set.
  double latitude = 60.0;
  while (sunriseHourAngle(latitude + 0.001, declination0) != -2.0) latitude += 0.001;
  // West longitude 150: the first estimate of sunset lies a day later.
  const double first = (150.0 + base::toDegrees(sunriseHourAngle(latitude, declination0))) * 4.0 + 720.0 -
                       approxEquationOfTime(t0);
  const double t1 = (julianDay + first / 1440.0 - 2451545.0) / 36525.0;
  ASSERT_EQ(sunriseHourAngle(latitude, approxSunDeclination(t1)), -2.0) << "the case needs a growing declination";
  EXPECT_EQ(sunsetUtcMinutes(julianDay, latitude, 150.0), -2.0);
}

}  // namespace
}  // namespace orvane::astro::sky
