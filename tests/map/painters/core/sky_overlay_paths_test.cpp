// The Sun and Moon paths, shadow markers and core arc of the home map's sky overlay.
#include <gtest/gtest.h>

#include "base/zoned_date_time.h"
#include "map/painters/core/sky_overlay_paths.h"
#include "map/painters/core/sky_overlay_shade.h"

namespace orvane::map {
namespace {

// Times in these tests are microseconds since the epoch, so a minute is 60 s times 1,000,000.
constexpr std::int64_t kMinute = 60'000'000;
constexpr std::int64_t kHour = 60 * kMinute;

// A zone with a fixed offset and no clock changes, which keeps the expected hour labels simple.
// The lambda holds hours by value because it outlives this call.
DisplayZoneOf zoneOfHours(int hours) {
  return [hours](std::int64_t micros) { return base::ZonedDateTime(micros, hours * 3600); };
}

std::int64_t utcMicros(int year, int month, int day, int hour, int minute = 0) {
  return base::ZonedDateTime::utc(year, month, day, hour, minute).microsecondsSinceEpoch();
}

TEST(SplitAboveHorizon, OpensAndClosesRunsAtTheHorizonCrossings) {
  // Starts above: the first run begins with the first point itself.
  const auto runs = splitAboveHorizon({{100, 10, 5}, {110, 5}, {120, -5}, {130, -10}, {140, 4}, {150, -4}, {160, -1}});
  // The first run ends at an added crossing: from altitude 5 to -5 it lies halfway between 110 and
  // 120, at 115. Added crossings carry no hour label, since they are not samples on the hour.
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].size(), 3u);
  EXPECT_DOUBLE_EQ(runs[0][0].azimuth, 100);
  EXPECT_EQ(runs[0][0].hourLabel, 5);
  EXPECT_DOUBLE_EQ(runs[0][2].azimuth, 115);
  EXPECT_DOUBLE_EQ(runs[0][2].altitude, 0);
  EXPECT_FALSE(runs[0][2].hourLabel);
  // A single point above between two below: crossing, point, crossing.
  ASSERT_EQ(runs[1].size(), 3u);
  // From -10 up to 4 the horizon comes after 10/14 of the 10° step, at about 137.1.
  EXPECT_NEAR(runs[1][0].azimuth, 130 + 10 * 10.0 / 14, 1e-9);
  EXPECT_DOUBLE_EQ(runs[1][1].azimuth, 140);
  EXPECT_DOUBLE_EQ(runs[1][2].azimuth, 145);
}

// A lone point makes no line to draw, so its run is dropped.
TEST(SplitAboveHorizon, KeepsOnlyRunsOfMoreThanOnePoint) {
  EXPECT_TRUE(splitAboveHorizon({{10, 3}}).empty());
  EXPECT_TRUE(splitAboveHorizon({{10, -3}, {20, -1}}).empty());
  EXPECT_TRUE(splitAboveHorizon({}).empty());
  // At the horizon counts as above.
  EXPECT_EQ(splitAboveHorizon({{10, 0}, {20, 0}}).size(), 1u);
}

TEST(HorizonCrossing, TakesTheShortWayRoundNorth) {
  const SkyPathPoint east = horizonCrossing({350, 2}, {10, -2});
  EXPECT_NEAR(east.azimuth, 0, 1e-9);
  // Three quarters of the 20° step westward from 10 is -5, which must come back as 355.
  const SkyPathPoint west = horizonCrossing({10, 3}, {350, -1});
  EXPECT_NEAR(west.azimuth, 355, 1e-9);
  EXPECT_DOUBLE_EQ(west.altitude, 0);
}

TEST(SunPathPoints, ReadAltitudeThenAzimuthAndLabelEveryHour) {
  std::vector<double> samples;
  // Four values per sample, of which the first two are read as altitude and azimuth. The -1 and -2
  // fill the other two places and must not turn up in the points.
  for (int j = 0; j < 145; ++j) samples.insert(samples.end(), {double(j) / 10, 90.0 + j, -1, -2});
  const auto points = sunPathPoints(samples);
  ASSERT_EQ(points.size(), 145u);
  EXPECT_DOUBLE_EQ(points[7].altitude, 0.7);
  EXPECT_DOUBLE_EQ(points[7].azimuth, 97);
  // Samples are 10 minutes apart, so every sixth one is a full hour: 6 / 6 = 1 and 138 / 6 = 23,
  // while index 7 gets no label.
  EXPECT_EQ(points[6].hourLabel, 1);
  EXPECT_FALSE(points[7].hourLabel);
  EXPECT_EQ(points[138].hourLabel, 23);
  EXPECT_EQ(points[144].hourLabel, 0);  // the next midnight wraps to hour 0
}

TEST(MoonWindowSampleTimes, PadsAShortWindowToADayCentredOnIt) {
  struct Case {
    const char* name;
    std::int64_t length;
    std::int64_t pad;
  };
  const std::int64_t start = utcMicros(2026, 6, 1, 20, 0);
  // A 10-hour window lacks 14 hours of a day and gets 7 on each side. Windows of 24 hours or more
  // are left as they are.
  for (const auto& c : {Case{"10 hours", 10 * kHour, 7 * kHour}, Case{"30 hours", 30 * kHour, 0},
                        Case{"24 hours", 24 * kHour, 0}}) {
    const auto times = moonWindowSampleTimes({start, start + c.length});
    ASSERT_FALSE(times.empty()) << c.name;
    EXPECT_EQ(times.front().micros, start - c.pad) << c.name;
    EXPECT_EQ(times.back().micros, start + c.length + c.pad) << c.name;
    // Window ends that already lie on the 10-minute grid must still be flagged exactly once each,
    // not lost and not doubled.
    int starts = 0;
    int ends = 0;
    for (const auto& t : times) {
      starts += t.isWindowStart;
      ends += t.isWindowEnd;
    }
    EXPECT_EQ(starts, 1) << c.name;
    EXPECT_EQ(ends, 1) << c.name;
  }
}

TEST(MoonWindowSampleTimes, InsertsTheWindowEndsOffTheGridInOrder) {
  // Neither end lies on the grid: the window runs from 20:03:17 to 06:41, or 10:37:43. The padding
  // is half of the missing 13:22:17, so the widened start is about 13:22:08 and the first grid
  // mark after it is 13:30.
  const std::int64_t start = utcMicros(2026, 6, 1, 20, 3) + 17'000'000;
  const std::int64_t end = utcMicros(2026, 6, 2, 6, 41);
  const auto times = moonWindowSampleTimes({start, end});
  // The grid starts at the first 10-minute mark not before the widened start.
  EXPECT_EQ(times.front().micros, utcMicros(2026, 6, 1, 13, 30));
  EXPECT_FALSE(times.front().isWindowStart);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_LE(times[i - 1].micros, times[i].micros);
  // Returns the first time that carries the wanted flag, or -1 if none does, which cannot equal
  // the real start or end.
  const auto flagged = [&](bool windowStart) {
    for (const auto& t : times) {
      if (windowStart ? t.isWindowStart : t.isWindowEnd) return t.micros;
    }
    return std::int64_t(-1);
  };
  EXPECT_EQ(flagged(true), start);
  EXPECT_EQ(flagged(false), end);
}

TEST(MoonPath, WindowEndsArePinnedToTheHorizon) {
  const std::int64_t start = utcMicros(2026, 6, 1, 20, 3);
  const auto samples = moonPathForWindow({start, start + 10 * kHour}, 47.4, 11.0, zoneOfHours(2));
  // Points and samples match by index. The pinning happens only in the points; the samples keep
  // the computed altitude.
  std::vector<SkyPathPoint> points = moonPathPoints(samples);
  ASSERT_EQ(points.size(), samples.size());
  int pinned = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].isWindowStart || samples[i].isWindowEnd) {
      ++pinned;
      EXPECT_DOUBLE_EQ(points[i].altitude, 0);
      // If the computed altitude were already 0, the check above would pass without any pinning.
      EXPECT_NE(samples[i].altitude, 0);
      EXPECT_FALSE(samples[i].hourLabel);
    } else {
      EXPECT_DOUBLE_EQ(points[i].altitude, samples[i].altitude);
    }
  }
  EXPECT_EQ(pinned, 2);
}

TEST(MoonPath, DayRunsMidnightToMidnightWithHourLabelsInTheDisplayZone) {
  // Local midnights of 1 June 2026 at UTC+2.
  const std::int64_t start = utcMicros(2026, 5, 31, 22);
  // 24 hours in 10-minute steps make 144 intervals and, with both ends, 145 samples. The first
  // label is 0 only through the zone, as the same moment is 22:00 in UTC.
  const auto samples = moonPathForDay(start, start + 24 * kHour, 47.4, 11.0, zoneOfHours(2));
  ASSERT_EQ(samples.size(), 145u);
  EXPECT_EQ(samples[0].hourLabel, 0);
  EXPECT_EQ(samples[6].hourLabel, 1);
  EXPECT_FALSE(samples[7].hourLabel);
  EXPECT_EQ(samples[138].hourLabel, 23);
  EXPECT_FALSE(samples[144].hourLabel);  // the end itself carries no label
  for (const auto& sample : samples) {
    EXPECT_FALSE(sample.isWindowStart || sample.isWindowEnd);
    EXPECT_GE(sample.azimuth, 0);
    EXPECT_LT(sample.azimuth, 360);
    EXPECT_LE(std::abs(sample.altitude), 90);
  }
}

TEST(MoonPathKey, NamesPlaceAndWindowOrDayAndZone) {
  // The window ends go into the key in whole milliseconds, cut and not rounded: 2,000,999,999
  // becomes 2000999.
  EXPECT_EQ(moonWindowPathKey(47.5, 11.0, {1'000'000'000, 2'000'999'999}), "47.5,11.0|1000000|2000999");
  // The last argument closes the key, so the same place and date with another value there get a
  // key of their own.
  EXPECT_EQ(moonDayPathKey(47.5, -3.25, 2026, 6, 1, 4), "47.5,-3.25|day:2026-6-1:4");
}

TEST(ShadowDirectionMarkers, FollowTheirSwitchesAndLightLimits) {
  struct Case {
    const char* name;
    ShadowLights lights;
    std::vector<ShadowDirectionMarker> markers;
  };
  // Both switches on and fixed azimuths, 120 for the sun and 200 for the moon, so that the cases
  // vary only the altitudes and the lit share.
  const auto lights = [](double sunAlt, double moonAlt, double illumination) {
    return ShadowLights{true, true, sunAlt, 120, moonAlt, 200, illumination};
  };
  // A shadow points away from its light: azimuth plus 180, altitude negated. The moon's 200 + 180
  // stays 380 and is not reduced to 20. The sun counts from altitude 0 up; the moon needs
  // darkness, a place above the horizon and at least 50 percent lit.
  const std::vector<Case> cases = {
      {"sun up", lights(0, -3, 90), {{300, 0, false}}},
      {"sun just down", lights(-0.1, -3, 90), {}},
      {"moon in twilight at -5", lights(-5, 20, 90), {}},
      {"moon below -6", lights(-6.1, 20, 90), {{380, -20, true}}},
      {"moon half lit", lights(-10, 20, 50), {{380, -20, true}}},
      {"moon under half", lights(-10, 20, 49.9), {}},
      {"moon down", lights(-10, -0.1, 90), {}},
      {"switches off", {false, false, 30, 120, 20, 200, 90}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(shadowDirectionMarkers(c.lights), c.markers) << c.name;
}

TEST(MilkyWayCoreArc, RiseCulminationAndSetOfTheDayPath) {
  // (altitude, azimuth) pairs: rises between 350 and 10, tops at 180, sets between 200 and 220.
  const std::vector<double> path = {-10, 340, -2, 350, 2, 10, 25, 180, 5, 200, -5, 220, -20, 240};
  const auto arc = milkyWayCoreArc(102, path);
  ASSERT_EQ(arc.size(), 3u);
  EXPECT_NEAR(arc[0].first, 0, 1e-9);
  EXPECT_DOUBLE_EQ(arc[0].second, 0);
  EXPECT_DOUBLE_EQ(arc[1].first, 180);
  EXPECT_DOUBLE_EQ(arc[1].second, 25);
  EXPECT_NEAR(arc[2].first, 210, 1e-9);
  EXPECT_DOUBLE_EQ(arc[2].second, 0);
  EXPECT_TRUE(milkyWayCoreArc(0, path).empty());
  // An incomplete pair yields no arc, and neither does a path that stays below the horizon.
  EXPECT_TRUE(milkyWayCoreArc(204, {5, 10, 20}).empty());
  EXPECT_TRUE(milkyWayCoreArc(204, {-5, 10, -1, 20}).empty());
  // Up all along: the culmination alone.
  const auto up = milkyWayCoreArc(204, {5, 10, 8, 20});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_DOUBLE_EQ(up[0].first, 20);
  // A second rise later in the day replaces the first.
  const auto twice = milkyWayCoreArc(204, {-1, 90, 1, 100, 3, 110, -1, 120, 1, 130});
  // The first rise would be at 95, but the later one from 120 to 130 replaces it with 125. The set
  // stays at 110 + 10 * 3/4 = 117.5, so the entries keep the order rise, top, set even when the
  // rise is the later event.
  ASSERT_EQ(twice.size(), 3u);
  EXPECT_NEAR(twice[0].first, 125, 1e-9);
  EXPECT_NEAR(twice[2].first, 117.5, 1e-9);
}

}  // namespace
}  // namespace orvane::map
