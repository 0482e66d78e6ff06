// The fall's clock and sky against the astronomy engine: Horsetail Fall's
// famous mid to late February sunsets.
#include "weather/firefall/core/firefall_site.h"

#include <gtest/gtest.h>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"
#include "base/date_time.h"
#include "weather/firefall/core/firefall_forecast.h"
#include "weather/firefall/core/firefall_scores.h"
#include "weather/firefall/core/pacific_test_zone.h"

namespace orvane::weather {
namespace {

using testing::pacificZone;

// Expected instants are built in UTC, so the Pacific conversion under test has no part in making
// them.
std::int64_t utcMillis(int year, int month, int day, int hour, int minute = 0) {
  return base::DateTime::utc(year, month, day, hour, minute).millisecondsSinceEpoch();
}

// The offsets behind the expected values are UTC-8 in winter and UTC-7 in summer. 17:40 on 15
// February is therefore 01:40 UTC on the 16th, and 20:00 on 1 July is 03:00 UTC on the 2nd, so
// both cases also cross a date line in UTC.
TEST(FirefallSite, WallClockTimesAtTheFallAreLosAngelesTime) {
  EXPECT_EQ(losAngelesInstantOf(pacificZone(), base::WallClock{2027, 2, 15, 17, 40}), utcMillis(2027, 2, 16, 1, 40))
      << "PST";
  EXPECT_EQ(losAngelesInstantOf(pacificZone(), base::WallClock{2027, 7, 1, 20, 0}), utcMillis(2027, 7, 2, 3, 0)) << "PDT";
  // 59999 ms is the last millisecond of the minute, so rounding to the nearest minute would give
  // 17:41 and fail here.
  EXPECT_EQ(losAngelesWallClock(pacificZone(), utcMillis(2027, 2, 16, 1, 40) + 59999), (base::WallClock{2027, 2, 15, 17, 40}))
      << "to the minute, seconds dropped";
  // Clocks jump from 02:00 to 03:00 on this date, at 10:00 UTC, so 02:30 is never shown. Read with
  // the winter offset it becomes 10:30 UTC, which the wall shows as 03:30.
  EXPECT_EQ(losAngelesInstantOf(pacificZone(), base::WallClock{2027, 3, 14, 2, 30}), utcMillis(2027, 3, 14, 10, 30))
      << "a reading the spring change skips moves forward";
  // 01:30 comes twice on this date: at 08:30 UTC while UTC-7 still holds, and at 09:30 UTC after
  // the change at 09:00 UTC.
  EXPECT_EQ(losAngelesInstantOf(pacificZone(), base::WallClock{2027, 11, 7, 1, 30}), utcMillis(2027, 11, 7, 8, 30))
      << "a repeated reading is the earlier instant";
  EXPECT_EQ(fallDateText(base::WallClock{2027, 2, 5}), "2027-02-05");
}

// Refraction lifts a body near the horizon by about half a degree, far beyond the 1e-6 tolerance,
// so switching it on or moving the observer shows up here at once.
TEST(FirefallSite, TheBodyPositionIsTheEnginesUnrefractedOneForTheFallsObserver) {
  const std::int64_t instant = utcMillis(2027, 2, 20, 1, 45);
  const astro::Observer observer{kFallLatitude, kFallLongitude, kFallHeightMetres};
  for (const astro::Body body : {astro::Body::Sun, astro::Body::Moon}) {
    const astro::AltAz position = bodyAltAzAtFall(body, instant);
    const astro::HorizontalCoordinates engine = astro::horizontalCoordinatesAt(
        body, astro::astroTimeFromEpochMillis(instant), observer, astro::Refraction::None);
    EXPECT_NEAR(position.altitude, engine.altitude, 1e-6);
    EXPECT_NEAR(position.azimuth, engine.azimuth, 1e-6);
  }
}

TEST(FirefallSite, FebruarySunsetsAtTheFallLieInTheLateAfternoonOnTheBacklightBearing) {
  // Zero lies below every azimuth accepted here, so the first day passes the northward check
  // without a special case.
  double previousAzimuth = 0;
  for (int day = 10; day <= 28; ++day) {
    const FallTime sunset = firefallSunsetOn(pacificZone(), base::WallClock{2027, 2, day});
    EXPECT_EQ(sunset.wallClock.day, day);
    EXPECT_EQ(sunset.wallClock.hour, 17) << "the February sunsets come after 17:20";
    EXPECT_GE(sunset.wallClock.minute, 20) << day;
    
    // The two fields of a FallTime must name the same moment: the wall clock is the instant cut to
    // the minute.
    EXPECT_EQ(losAngelesWallClock(pacificZone(), sunset.epochMillis), sunset.wallClock);
    // A sunset after 17:20 at UTC-8 falls after 01:20 UTC on the following date. 2027 is no leap
    // year, so 28 February is followed by day 1.
    EXPECT_EQ(base::DateTime::fromMillisecondsSinceEpoch(sunset.epochMillis, true).day(), day + 1 > 28 ? 1 : day + 1)
        << "the next date in UTC";
    const astro::AltAz sun = bodyAltAzAtFall(astro::Body::Sun, sunset.epochMillis);
    EXPECT_GT(sun.altitude, -1.5) << "the upper limb on a refracted horizon: the centre just below";
    EXPECT_LT(sun.altitude, 0.0);
    EXPECT_GT(sun.azimuth, 248) << day;
    EXPECT_LT(sun.azimuth, 262) << day;
    EXPECT_GT(sun.azimuth, previousAzimuth) << "the sunset point moves north through the month";
    previousAzimuth = sun.azimuth;
  }
  // Mid to late February the setting Sun stands within the bearing's full
  // marks, which is when the fall glows.
  const FallTime peak = firefallSunsetOn(pacificZone(), base::WallClock{2027, 2, 20});
  EXPECT_LE(firefallAzimuthError(bodyAltAzAtFall(astro::Body::Sun, peak.epochMillis).azimuth), 3.0);
}

TEST(FirefallSite, MoonlightFollowsThePhase) {
  // The annular eclipse of 17 February 2026 came at new Moon, the total
  // lunar eclipse of 3 March 2026 at full Moon.
  EXPECT_LT(moonIlluminationAtFall(utcMillis(2026, 2, 17, 12)), 0.01);
  EXPECT_GT(moonIlluminationAtFall(utcMillis(2026, 3, 3, 11, 30)), 0.99);
  const double quarter = moonIlluminationAtFall(utcMillis(2026, 2, 24, 12, 28));  // first quarter
  // Around the quarter the lit share changes by about a tenth a day, so 0.03 leaves several hours
  // of play in the phase.
  EXPECT_NEAR(quarter, 0.5, 0.03);
}

// Each night is checked by computing Sun and Moon afresh for the time it reports, not by trusting
// the scores stored with it.
TEST(FirefallSite, TheRealMoonlitScanKeepsOnlyStepsInsideItsWindows) {
  const FallSky sky = engineFallSky(pacificZone());
  const std::vector<FirefallDay> nights = scanMoonlitFirefall(sky, base::WallClock{2027, 1, 1, 9}, {});
  ASSERT_FALSE(nights.empty()) << "four months hold bright low Moons on the bearing";
  EXPECT_LE(nights.size(), 12u);
  for (std::size_t i = 0; i < nights.size(); ++i) {
    const FirefallDay& night = nights[i];
    // ISO dates sort as text in calendar order, and the strict comparison also rules out two
    // entries for one date.
    if (i > 0) EXPECT_LT(fallDateText(nights[i - 1].time), fallDateText(night.time)) << "one per date, by time";
    const std::int64_t instant = losAngelesInstantOf(pacificZone(), night.time);
    const astro::AltAz moon = bodyAltAzAtFall(astro::Body::Moon, instant);
    EXPECT_GE(moon.altitude, -0.5);
    EXPECT_LE(moon.altitude, 6);
    // 600000 ms is ten minutes: the Moon must be lower by then, so a rising Moon at the same
    // height does not count.
    EXPECT_LT(bodyAltAzAtFall(astro::Body::Moon, instant + 600000).altitude, moon.altitude);
    EXPECT_LE(night.azimuthError, 6);
    // The instant comes back from a wall clock without seconds. The tight tolerance holds only if
    // the scan computed its azimuth on a whole minute.
    EXPECT_NEAR(night.bodyAzimuth, moon.azimuth, 1e-9);
    EXPECT_GE(night.moonIllumination, 0.65);
    EXPECT_LE(bodyAltAzAtFall(astro::Body::Sun, instant).altitude, -8);
    EXPECT_EQ(night.time.minute % 10, 0);
  }
}

}  // namespace
}  // namespace orvane::weather
