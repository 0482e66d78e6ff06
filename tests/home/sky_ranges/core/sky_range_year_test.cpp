/*
 * Checks the search for horizon and altitude crossings against figures reached another way: a
 * flat-horizon formula for the yearly extremes, and the astronomy engine's altitude at the moment
 * found. Whole-year tests read the accumulators of computeSkyRangeYear, while single-day tests
 * call the crossing searches directly, where a negative answer means that no crossing was found. A
 * UTC offset in whole hours, derived from the longitude, ties a date to the moments on it.
 */
#include "home/sky_ranges/core/sky_range_year.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::home {
namespace {

constexpr double kObliquity = 23.44;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Azimuth of a rising body of the declination on a flat horizon.
double risingAzimuth(double latitude, double declination) {
  // The azimuth counts from north. At latitude 0 a declination of 23.44 gives 66.56 degrees and
  // -23.44 gives 113.44. The quotient must stay within -1 and 1, so this holds only where a body
  // of that declination does rise.
  return degrees(std::acos(std::sin(radians(declination)) / std::cos(radians(latitude))));
}

TEST(SkyRangeYearTest, LongitudeOffsetsRoundHalvesAwayAndClamp) {
  // Fifteen degrees make one hour: 7.5 / 15 = 0.5 rounds to 1, -172.5 / 15 = -11.5 rounds to -12,
  // and 22.4 / 15 = 1.49 stays at 1.
  const std::vector<std::pair<double, int>> cases{{-172.5, -12}, {179, 12}, {7.5, 1},   {-7.5, -1},
                                                  {0, 0},        {-180, -12}, {14.9, 1}, {22.4, 1}};
  for (const auto& [longitude, offset] : cases) EXPECT_EQ(longitudeUtcOffset(longitude), offset) << longitude;
}

TEST(SkyRangeYearTest, SunHorizonRangesMatchTheSolsticeAzimuths) {
  struct Place {
    double latitude;
    double longitude;
  };
  // One northern, one equatorial and one southern place, all far enough from the poles for the Sun
  // to rise and set on each of the 365 days.
  for (const Place place : {Place{47.3769, 8.5417}, Place{0.0, -78.5}, Place{-33.87, 151.21}}) {
    const SkyRangeRequest request{place.latitude, place.longitude, true, 0, 2025, 2025, SkyRangeBody::sun};
    const SkyRangeYear year = computeSkyRangeYear(request);
    EXPECT_EQ(year.year, 2025);
    EXPECT_EQ(year.rising.count, 365) << place.latitude;
    EXPECT_EQ(year.setting.count, 365) << place.latitude;
    // Refraction and the disc move the horizon crossing a little poleward.
    const double north = risingAzimuth(place.latitude, kObliquity);
    const double south = risingAzimuth(place.latitude, -kObliquity);
    // The smallest rising azimuth belongs to the northern declination. Settings mirror the risings
    // as 360 minus the azimuth, which swaps the ends: at the equator 66.56 to 113.44 becomes
    // 246.56 to 293.44.
    EXPECT_NEAR(accumulatorMinAzimuth(year.rising), north, 1.5) << place.latitude;
    EXPECT_NEAR(accumulatorMaxAzimuth(year.rising), south, 1.5) << place.latitude;
    EXPECT_NEAR(accumulatorMinAzimuth(year.setting), 360 - south, 1.5) << place.latitude;
    EXPECT_NEAR(accumulatorMaxAzimuth(year.setting), 360 - north, 1.5) << place.latitude;
    // The northernmost sunrise of the north is at the June solstice.
    if (place.latitude > 0) {
      EXPECT_EQ(year.rising.lowestDate->month, 6);
      EXPECT_NEAR(year.rising.lowestDate->day, 21, 4);
    }
  }
}

TEST(SkyRangeYearTest, PolarDaysAndNightsAreLeftOut) {
  const SkyRangeYear arctic = computeSkyRangeYear({70.0, 25.0, true, 0, 2025, 2025, SkyRangeBody::sun});
  // Around midsummer and midwinter the Sun does not cross the horizon at 70 north, and those days
  // add nothing to the count.
  EXPECT_LT(arctic.rising.count, 330);
  EXPECT_GT(arctic.rising.count, 220);
  EXPECT_LT(arctic.setting.count, 330);
  // The span still runs from the north-east through east to the south-east.
  const double from = accumulatorMinAzimuth(arctic.rising);
  const double to = accumulatorMaxAzimuth(arctic.rising);
  EXPECT_LT(from, 40);
  EXPECT_GT(to, 140);
  EXPECT_LT(to, 180);

  // This close to the pole the Sun crosses the horizon only around the equinoxes.
  const SkyRangeYear pole = computeSkyRangeYear({89.9, 0.0, true, 0, 2025, 2025, SkyRangeBody::sun});
  EXPECT_LT(pole.rising.count, 30);
}

TEST(SkyRangeYearTest, RaisedAltitudesAreCrossedWhereTheEngineSaysSo) {
  struct Case {
    SkyRangeBody body;
    double latitude;
    double longitude;
    double altitude;
  };
  for (const Case c : {Case{SkyRangeBody::sun, 47.38, 8.54, 10}, Case{SkyRangeBody::moon, 47.38, 8.54, 5},
                       Case{SkyRangeBody::moon, -33.87, 151.21, 20}}) {
    const SkyRangeRequest request{c.latitude, c.longitude, false, c.altitude, 2025, 2025, c.body};
    const int offset = longitudeUtcOffset(c.longitude);
    int checked = 0;
    // Ten dates, 1 to 28 March in steps of three, with two directions make twenty searches per
    // case. More than ten must find a crossing, so skipped searches cannot leave the check empty.
    for (int day = 1; day <= 28; day += 3) {
      for (const bool rising : {true, false}) {
        const SkyRangeDay date{2025, 3, day};
        const double fraction = altitudeCrossingDayFraction(request, date, offset, rising, c.altitude);
        if (fraction < 0) continue;
        ++checked;
        const double seconds = fraction * 86400;
        // The fraction counts from midnight at the given offset: 0.75 is 64800 seconds, hour 18
        // with 0 left over. The rest of the hour is passed whole as seconds, so it can run to just
        // under 3600.
        const auto hour = static_cast<int>(seconds / 3600);
        const double rest = seconds - hour * 3600.0;
        const double at = c.body == SkyRangeBody::moon
                              ? astro::computeMoonSkyState(c.latitude, c.longitude, 2025, 3, day, hour, 0, rest,
                                                           offset, 0)
                                    .altitude
                              : astro::sunPositionAtCivilTime(c.latitude, c.longitude, 2025, 3, day, hour, 0, rest,
                                                              offset, 0)
                                    .altitude;
        EXPECT_NEAR(at, c.altitude, 0.02) << day << rising;
      }
    }
    EXPECT_GT(checked, 10);
  }
}

TEST(SkyRangeYearTest, MoonSearchAnswersCodesWhenTheTargetIsNeverCrossed) {
  // The Moon never reaches 89 degrees at 60 north, nor goes below -89.
  for (int day = 1; day <= 10; ++day) {
    // The codes tell the sides apart: -2 when the Moon stays below the target, -1 when it stays
    // above. At 60 north it climbs to about 30 + 28.5 = 58.5 degrees at most.
    EXPECT_EQ(searchMoonAltitudeOnDate(2025, 5, day, true, 60, 10, 1, 89), -2);
    EXPECT_EQ(searchMoonAltitudeOnDate(2025, 5, day, false, 60, 10, 1, -89), -1);
  }
}

TEST(SkyRangeYearTest, MoonRangesWidenAtTheLunarStandstill) {
  const SkyRangeRequest moon{47.38, 8.54, false, 0, 2025, 2025, SkyRangeBody::moon};
  const SkyRangeYear year = computeSkyRangeYear(moon);
  // The Moon rises some 50 minutes later from day to day, so about once a month a date has no
  // moonrise and the count stays below 365.
  EXPECT_GT(year.rising.count, 330);
  EXPECT_GT(year.setting.count, 330);
  // 2025 is near the major standstill: the Moon's declination reaches about 28.5.
  EXPECT_LT(accumulatorMinAzimuth(year.rising), risingAzimuth(47.38, 27));
  EXPECT_GT(accumulatorMaxAzimuth(year.rising), risingAzimuth(47.38, -27));
  // The single-day search must agree with the yearly one. Offset 1 is what 8.54 / 15 = 0.57 rounds
  // to, and the azimuth of this day has to lie within the span of its year.
  const double fraction = crossingDayFraction(moon, {2025, 6, 10}, 1, true);
  ASSERT_GE(fraction, 0);
  const double azimuth = azimuthAtDayFraction(moon, {2025, 6, 10}, 1, fraction);
  EXPECT_GE(azimuth, accumulatorMinAzimuth(year.rising));
  EXPECT_LE(azimuth, accumulatorMaxAzimuth(year.rising));
}

}  // namespace
}  // namespace orvane::home
