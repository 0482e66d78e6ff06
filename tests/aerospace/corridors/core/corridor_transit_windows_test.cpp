// The Sun and Moon transit windows of corridors, with a Sun and Moon placed
// by the test, and the engine's body positions against ERFA.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_transit_windows.h"
#include "astronomy/engine/erfa_reference.h"
#include "aerospace/corridors/core/corridor_test_support.h"

namespace orvane::aerospace {
namespace {

constexpr std::int64_t kMinuteUs = 60'000'000;
constexpr std::int64_t kHourUs = 60 * kMinuteUs;

// Two sections 20 km north of an observer at (0, 0), 4 km apart, eastbound:
// seen at azimuth -6 to 6 degrees and elevation about 23 to 33 degrees.
CorridorResult northCorridor(std::vector<double> passes) {
  // The passes belong to the corridor as a whole. The two sections supply its shape in the sky,
  // and they must be a close pair for a body between them to count as on it.
  CorridorResult corridor;
  corridor.sections = {testing::eastboundSectionNorthOfOrigin(-2), testing::eastboundSectionNorthOfOrigin(2)};
  corridor.passes = std::move(passes);
  return corridor;
}

// Pass times at minute 10 of the UTC hour on each of the 7 analysed days.
std::vector<double> dailyPassesAt(int hour, int perDay = 1) {
  std::vector<double> passes;
  const std::int64_t start = base::DateTime::utc(2026, 6, 1).microsecondsSinceEpoch() / 1'000'000;
  // Passes one second apart fall in the same hour. Over seven days, perDay = 3 gives 21 passes
  // against 7 hours of exposure, a rate of 3 per hour.
  for (int day = 0; day < 7; ++day) {
    for (int i = 0; i < perDay; ++i) passes.push_back(static_cast<double>(start + day * 86400 + hour * 3600 + 600 + i));
  }
  return passes;
}

// The seven-day period supplies passes and exposure, while windows are sought on 10 June, outside
// that period; the hour of the day links the two. No time zone is set, and the tests built on this
// count hours in UTC.
TransitWindowRequest dayRequest(std::vector<CorridorResult> corridors) {
  TransitWindowRequest request;
  request.corridors = std::move(corridors);
  request.periodStart = base::DateTime::utc(2026, 6, 1);
  request.periodEnd = base::DateTime::utc(2026, 6, 8);
  request.windowStart = base::ZonedDateTime(base::DateTime::utc(2026, 6, 10));
  request.windowEnd = base::ZonedDateTime(base::DateTime::utc(2026, 6, 11));
  return request;
}

// Minutes since the window start at which a body stands on the corridor.
using Inside = std::function<bool(std::int64_t minute)>;
// The values are azimuth, altitude and disc radius in degrees. Altitude 28 falls inside the
// corridor's 23 to 33 degrees, while 50 clears it by far more than the 0.27 degree disc.
constexpr TransitBodySky kOnCorridor{0, 28, 0.27};
constexpr TransitBodySky kBesideCorridor{0, 50, 0.27};
constexpr TransitBodySky kBelowHorizon{0, -30, 0.27};

// The start is copied out of the request as a number, so the returned function does not hold on to
// the request. A body without an Inside function stays below the horizon, which keeps the Moon out
// of tests that place the Sun alone.
TransitBodySkyFunction placedSky(const TransitWindowRequest& request, Inside sun, Inside moon = nullptr) {
  const std::int64_t start = request.windowStart.millisecondsSinceEpoch();
  return [=](TransitBody body, std::int64_t ms, const TransitWindowRequest&) {
    const std::int64_t minute = (ms - start) / 60'000;
    const Inside& inside = body == TransitBody::sun ? sun : moon;
    if (!inside) return kBelowHorizon;
    return inside(minute) ? kOnCorridor : kBesideCorridor;
  };
}

// Half open: between(150, 300) holds at minute 299 and not at 300, matching windows whose end is
// the first minute without a hit.
Inside between(std::int64_t from, std::int64_t to) {
  return [=](std::int64_t m) { return m >= from && m < to; };
}

std::int64_t minuteOf(const TransitWindowRequest& request, const base::ZonedDateTime& t) {
  return (t.microsecondsSinceEpoch() - request.windowStart.microsecondsSinceEpoch()) / kMinuteUs;
}

TEST(ComputeTransitWindows, AWindowOnlyCoversHoursWithPasses) {
  // Hour 3 gets 14 passes and hour 4 gets 7, rates of 2 and 1. The drop at 04:00 does not split
  // the window, and the peak is the higher rate.
  std::vector<double> passes = dailyPassesAt(3, 2);
  const std::vector<double> hour4 = dailyPassesAt(4);
  passes.insert(passes.end(), hour4.begin(), hour4.end());
  const TransitWindowRequest request = dayRequest({northCorridor(passes)});
  // The Sun stands on the corridor from 02:30 to 05:00; passes fall only in hours 3 and 4.
  const auto windows = computeTransitWindows(request, placedSky(request, between(150, 300)));
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].corridorIndex, 0);
  EXPECT_FALSE(windows[0].moon);
  EXPECT_EQ(minuteOf(request, windows[0].start), 180);
  EXPECT_EQ(minuteOf(request, windows[0].end), 300);
  EXPECT_NEAR(windows[0].peakRate, 2.0, 1e-9);  // 14 passes over 7 hours at 03:00
}

TEST(ComputeTransitWindows, AMinuteWithoutAHitSplitsWindowsAndEqualPeaksGoByStart) {
  const TransitWindowRequest request = dayRequest({northCorridor(dailyPassesAt(3))});
  // Minute 200 is the gap. Both windows lie in hour 3 with a rate of 1, so the peak cannot order
  // them and the earlier start goes first.
  const auto windows = computeTransitWindows(
      request, placedSky(request, [](std::int64_t m) { return (m >= 190 && m < 200) || (m >= 201 && m < 210); }));
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(minuteOf(request, windows[0].start), 190);
  EXPECT_EQ(minuteOf(request, windows[0].end), 200);
  EXPECT_EQ(minuteOf(request, windows[1].start), 201);
  EXPECT_EQ(minuteOf(request, windows[1].end), 210);
}

TEST(ComputeTransitWindows, AWindowOpenAtTheLastMinuteClosesAtMidnight) {
  // Hour 23 covers minutes 1380 to 1439 and the body stays on the corridor past midnight, so no
  // missed minute closes the window; the end of the day has to.
  const TransitWindowRequest request = dayRequest({northCorridor(dailyPassesAt(23))});
  const auto windows = computeTransitWindows(request, placedSky(request, between(1400, 2000)));
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(minuteOf(request, windows[0].start), 1400);
  EXPECT_EQ(windows[0].end, request.windowEnd);
}

TEST(ComputeTransitWindows, ALowSunGivesNoWindowsAndTheMoonStillDoes) {
  const TransitWindowRequest request = dayRequest({northCorridor(dailyPassesAt(3))});
  const std::int64_t start = request.windowStart.millisecondsSinceEpoch();
  // The Sun stays at 0.9 degrees, the box of the corridor lowered under it.
  const TransitBodySkyFunction sky = [&](TransitBody body, std::int64_t ms, const TransitWindowRequest&) {
    const std::int64_t minute = (ms - start) / 60'000;
    if (body == TransitBody::sun) return TransitBodySky{0, 0.9, 0.27};
    return minute >= 200 && minute < 220 ? kOnCorridor : kBelowHorizon;
  };
  const auto windows = computeTransitWindows(request, sky);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(windows[0].moon);
  EXPECT_EQ(minuteOf(request, windows[0].start), 200);
}

TEST(ComputeTransitWindows, TruncatedSitesAndCorridorsWithoutAClosePairGiveNoWindows) {
  TransitWindowRequest request = dayRequest({northCorridor(dailyPassesAt(3))});
  request.truncated = true;
  EXPECT_TRUE(computeTransitWindows(request, placedSky(request, between(0, 1440))).empty());

  // The sections start 2 km west and 2 km east of north, 4 km apart; moving the second another 4.5
  // km east widens the gap to 8.5 km.
  TransitWindowRequest farApart = dayRequest({northCorridor(dailyPassesAt(3))});
  // Sections 8.5 km apart are never tested as a pair.
  const common::GeoPoint moved = corridorDestinationPoint(4.5, farApart.corridors[0].sections[1].latitude,
                                                          farApart.corridors[0].sections[1].longitude,
                                                          std::numbers::pi / 2);
  farApart.corridors[0].sections[1].latitude = moved.latitude;
  farApart.corridors[0].sections[1].longitude = moved.longitude;
  EXPECT_TRUE(computeTransitWindows(farApart, placedSky(farApart, between(0, 1440))).empty());
}

TEST(ComputeTransitWindows, WindowsAreSortedByPeakRateThenStart) {
  // Corridor 0 has 7 passes in 7 hours and corridor 1 has 21, rates of 1 and 3. The higher rate
  // comes first although its window starts two hours later, and corridorIndex still gives the
  // place in the request.
  TransitWindowRequest request = dayRequest({northCorridor(dailyPassesAt(3)), northCorridor(dailyPassesAt(5, 3))});
  const auto windows = computeTransitWindows(request, placedSky(request, between(0, 1440)));
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].corridorIndex, 1);
  EXPECT_NEAR(windows[0].peakRate, 3.0, 1e-9);
  EXPECT_EQ(minuteOf(request, windows[0].start), 300);
  EXPECT_EQ(windows[1].corridorIndex, 0);
  EXPECT_EQ(minuteOf(request, windows[1].start), 180);
}

TEST(ComputeTransitWindows, ADaylightSavingDayHas23HoursOfMinutes) {
  // Clocks go from UTC+1 to UTC+2 at 01:00 UTC on 2026-03-29.
  const std::int64_t change = base::DateTime::utc(2026, 3, 29, 1).microsecondsSinceEpoch();
  auto zone = std::make_shared<testing::OneChangeZone>(3600, 7200, change);
  TransitWindowRequest request;
  std::vector<double> passes;
  // Passes in each of the 24 hours keep an hour with a zero rate from cutting the window, so its
  // length shows the length of the day.
  for (int hour = 0; hour < 24; ++hour) {
    const std::vector<double> each = dailyPassesAt(hour);
    passes.insert(passes.end(), each.begin(), each.end());
  }
  request.corridors = {northCorridor(passes)};
  request.timeZone = zone;
  request.periodStart = base::DateTime::utc(2026, 6, 1);
  request.periodEnd = base::DateTime::utc(2026, 6, 8);
  // 23:00 UTC on 28 March is local midnight at UTC+1, and 23 hours later, 22:00 UTC, is the next
  // local midnight at UTC+2. A fixed 24-hour day would run one hour into 30 March.
  const std::int64_t midnight = base::DateTime::utc(2026, 3, 28, 23).microsecondsSinceEpoch();
  request.windowStart = base::ZonedDateTime(midnight, 3600);
  request.windowEnd = base::ZonedDateTime(midnight + 23 * kHourUs, 7200);
  const auto windows = computeTransitWindows(request, placedSky(request, between(0, 5000)));
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].end.microsecondsSinceEpoch() - windows[0].start.microsecondsSinceEpoch(), 23 * kHourUs);
  EXPECT_EQ(windows[0].start.hour(), 0);
  EXPECT_EQ(windows[0].end.offsetSeconds(), 7200);
}

TEST(CorridorHourlyRates, PassesPerHourOfExposureInTheLocalZone) {
  TransitWindowRequest request;
  // Exposure: 05:00 to 07:30 local (UTC+2), so 1 hour at 5 and 6, half an hour at 7.
  request.timeZone = testing::fixedZone(7200);
  request.periodStart = base::DateTime::utc(2026, 6, 1, 3);
  request.periodEnd = base::DateTime::utc(2026, 6, 1, 5, 30);
  const double t0 = static_cast<double>(request.periodStart.microsecondsSinceEpoch()) / 1e6;
  // Passes at 05:10 (x3), 07:10 and 09:10 local; 09:10 has no exposure.
  request.corridors = {northCorridor({t0 + 600, t0 + 601, t0 + 602, t0 + 7800, t0 + 14800})};
  // Hour 5 has 3 passes in 1 hour; hour 7 has 1 pass in half an hour, hence 2. Hour 9 has a pass
  // but no exposure and gives 0 instead of a division by zero. Hour 3, the UTC hour of the first
  // passes, stays 0 because the buckets are local hours.
  const auto rates = corridorHourlyRates(request);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_NEAR(rates[0][5], 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(rates[0][6], 0.0);
  EXPECT_NEAR(rates[0][7], 2.0, 1e-9);
  EXPECT_EQ(rates[0][9], 0.0);
  EXPECT_EQ(rates[0][3], 0.0);

  // Truncation zeroes the rate but keeps the corridor's row.
  request.truncated = true;
  EXPECT_EQ(corridorHourlyRates(request)[0][5], 0.0);
}

TEST(EngineTransitBodySky, SunAndMoonAgreeWithErfa) {
  const astro::Observer places[] = {{51.48, 0.0, 0}, {-33.9, 151.2, 40}, {64.8, -147.7, 130}, {35.7, 139.7, 10}};
  int sample = 0;
  // Steps of 173.37 days move the season and also shift the time of day by about 8.9 hours, while
  // the four places take turns.
  for (double ut = 7000.0; ut < 12000.0; ut += 173.37) {
    const astro::Observer& o = places[sample++ % 4];
    TransitWindowRequest request;
    request.observerLatitude = o.latitude;
    request.observerLongitude = o.longitude;
    request.groundElevationM = o.height;
    // ut counts days from noon UTC on 1 January 2000, 946,728,000,000 ms after the Unix epoch. The
    // reference takes its time back from the rounded ms, so rounding adds no difference.
    const auto ms = static_cast<std::int64_t>(std::llround(ut * 86'400'000.0 + 946'728'000'000.0));
    for (const auto& [body, engineBody, toleranceArcsec] :
         {std::tuple{TransitBody::sun, astro::Body::Sun, 20.0}, std::tuple{TransitBody::moon, astro::Body::Moon, 60.0}}) {
      const TransitBodySky sky = engineTransitBodySky(body, ms, request);
      const auto reference = astro::testing::erfaHorizon(engineBody, (ms - 946'728'000'000.0) / 86'400'000.0, o);
      const double dAlt = (sky.altitude - reference.altitude) * 3600;
      // remainder folds a step across north, such as 359.999 against 0.001, to -0.002 degrees. The
      // cosine of the altitude then turns the azimuth difference into distance on the sky, so it
      // can be combined with the altitude difference.
      const double dAz =
          std::remainder(sky.azimuth - reference.azimuth, 360.0) * 3600 * std::cos(reference.altitude * std::numbers::pi / 180);
      EXPECT_LT(std::hypot(dAlt, dAz), toleranceArcsec) << static_cast<int>(body) << " at " << ut;
      // Apparent radius shrinks with distance: the Moon's comes from its radius in km over the
      // distance converted from AU to km, the Sun's from 0.2666 degrees at 1 AU.
      const double radius = body == TransitBody::moon
                                ? std::asin(1737.4 / (reference.distance * 149'597'870.7)) * 180 / std::numbers::pi
                                : 0.2666 / reference.distance;
      // The engine's Moon distance agrees to 3e-7 AU: 5e-5 degrees of radius.
      EXPECT_NEAR(sky.radius, radius, 5e-5);
    }
  }
}

}  // namespace
}  // namespace orvane::aerospace
