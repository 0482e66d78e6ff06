/*
 * Checks the times at which the Sun, the Moon and the galactic centre cross given altitudes, and
 * the bundle of samples, fractions and events computed for a whole day. Times travel as fractions
 * of a local day, 0 at midnight, with -1 and -2 standing for a crossing that does not happen.
 * Several tests turn a fraction back into an instant and read the engine's altitude there, so a
 * search is judged by where the body really stands. The whole-day tests read fixed positions in
 * flat lists, so the order of those lists is part of what they pin down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/rise_set_reference.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/sky/milky_way_night_events.h"
#include "astronomy/sky/sun_event_day.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {
namespace {

constexpr double kDayMs = 86'400'000.0;

// The instant of a day fraction of a local date at a fixed offset, epoch ms.
std::int64_t instantOf(int year, int month, int day, double offsetHours, double fraction) {
  // Local midnight east of Greenwich comes before UTC midnight, so the offset is subtracted: 15
  // December at +1 with fraction 0.3 is 00:00 less 1 h plus 7 h 12 min, or 06:12 UTC.
  return base::DateTime::utc(year, month, day).millisecondsSinceEpoch() -
         std::llround(offsetHours * 3'600'000.0) + std::llround(fraction * kDayMs);
}

double apparentSunAltitude(std::int64_t ms, double latitude, double longitude, astro::Refraction refraction) {
  return astro::sunPositionAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(ms), latitude, longitude, refraction)
      .altitude;
}

TEST(SunAltitudeSearch, FindsTheCrossingTheSunReachesAtThatTime) {
  struct Case {
    const char* what;
    bool rising;
    double target;
    // The search takes no refraction argument, so each case names the reading its answer must
    // match: refracted altitude for targets 0 and 6, geometric altitude for -6.
    astro::Refraction refraction;
    double expectedHourUtc;  // from the almanac, to a few minutes
  };
  // London, 21 June 2024; centre of the Sun, counted in UTC.
  const Case cases[] = {
      {"sunrise", true, 0, astro::Refraction::Normal, 3.75},
      {"sunset", false, 0, astro::Refraction::Normal, 20.3},
      {"golden hour end", true, 6, astro::Refraction::Normal, 4.6},
      {"civil dusk, no refraction below -1", false, -6, astro::Refraction::None, 21.1},
  };
  for (const Case& c : cases) {
    const double fraction = searchSunAltitudeOnDate(2024, 6, 21, c.rising, 51.4779, 0.0, 0, c.target);
    // A negative code must stop the case here, since instantOf would turn -1 into a plausible
    // instant one day earlier.
    ASSERT_GE(fraction, 0) << c.what;
    EXPECT_NEAR(fraction * 24, c.expectedHourUtc, 0.1) << c.what;
    const std::int64_t at = instantOf(2024, 6, 21, 0, fraction);
    EXPECT_NEAR(apparentSunAltitude(at, 51.4779, 0.0, c.refraction), c.target, 0.01) << c.what;
    // Ten minutes on, the Sun must be above the target for a rising case and below it for a
    // setting one. The altitude alone would also accept the day's other crossing.
    const double later = apparentSunAltitude(at + 600'000, 51.4779, 0.0, c.refraction);
    EXPECT_EQ(later > c.target, c.rising) << c.what;
  }
}

// The code depends on the side of the target the Sun is on, not on the direction searched: the
// first case looks for a rise and the last for a set, and both give -1 for a Sun that stays above.
TEST(SunAltitudeSearch, WithoutACrossingTheStartOfTheDayDecides) {
  // Helsinki at midsummer never gets darker than −18: above it at midnight.
  EXPECT_EQ(searchSunAltitudeOnDate(2024, 6, 21, true, 60.17, 24.94, 3, -18), -1);
  // Polar night: below the horizon all day.
  EXPECT_EQ(searchSunAltitudeOnDate(2024, 12, 21, true, 80.0, 15.0, 1, 0), -2);
  // Polar day: above the horizon all day.
  EXPECT_EQ(searchSunAltitudeOnDate(2024, 6, 21, false, 80.0, 15.0, 1, 0), -1);
}

// The Moon rises about 50 minutes later each day, so roughly once a lunar month a rise slips past
// midnight and a calendar day has none. Thirty days can hold one or two such gaps.
TEST(MoonRiseSet, RisesOnAllButAboutOneDayOfALunarMonth) {
  int daysWithout = 0;
  for (int day = 1; day <= 30; ++day) {
    const double fraction = moonRiseSetDayFraction(2024, 6, day, true, 51.4779, 0.0, 1);
    if (fraction < 0) {
      ++daysWithout;
      EXPECT_TRUE(fraction == -1 || fraction == -2);
      continue;
    }
    ASSERT_LT(fraction, 1);
    // At the rise the Moon's centre stands about its radius below the refracted horizon.
    const std::int64_t at = instantOf(2024, 6, day, 1, fraction);
    const double altitude = astro::moonAltitudeAt(at, 51.4779, 0.0);
    EXPECT_NEAR(altitude, -0.3, 0.5) << "day " << day;
    EXPECT_GT(astro::moonAltitudeAt(at + 600'000, 51.4779, 0.0), altitude) << "day " << day;
  }
  EXPECT_GE(daysWithout, 1);
  EXPECT_LE(daysWithout, 2);
}

// The day fractions follow the direct search's moonrise and moonset on the
// seeded sea-level place-days: the same fraction within a second, the same
// -1 (stays up) or -2 (stays down) on the days without.
TEST(MoonRiseSet, AgreesWithTheDirectSearchOnSeededPlaceDays) {
  int days = 0;
  for (const testing::ReferenceDay& d : testing::readRiseSetReference(ORVANE_ASTRONOMY_TEST_DATA)) {
    // moonRiseSetDayFraction takes no observer height, so only the sea-level reference days can be
    // compared with it.
    if (d.observer.height != 0.0) continue;
    ++days;
    for (const bool rise : {true, false}) {
      const testing::ReferenceEvent& expected = d.events[rise ? testing::kMoonrise : testing::kMoonset];
      const double fraction = moonRiseSetDayFraction(d.year, d.month, d.day, rise, d.observer.latitude,
                                                     d.observer.longitude, d.zoneHours);
      const std::string where = std::to_string(d.observer.latitude) + ", " + std::to_string(d.observer.longitude) +
                                " on " + std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                                std::to_string(d.day) + (rise ? " rise" : " set");
      // The reference counts seconds from the start of the local day, hence the factor 86400;
      // without a time, staysAbove selects the code that is expected.
      if (expected.seconds) {
        EXPECT_NEAR(fraction * 86400.0, *expected.seconds, 1.0) << where;
      } else {
        EXPECT_EQ(fraction, expected.staysAbove ? -1 : -2) << where;
      }
    }
  }
  // Without this count the test would pass with nothing compared if the reference were empty or
  // the height filter dropped every row.
  EXPECT_GT(days, 500);
}

TEST(CrossingSecond, FindsASecondWithinTheToleranceOrGivesANegativeAnswer) {
  const auto linear = [](int second) { return second * 0.004; };  // degrees
  // The arguments 0 and 14.4 are the altitudes at the two ends of the range, 3600 s at 0.004
  // degrees being 14.4. The target 5.0 is reached at 5 / 0.004 = 1250 s, and the falling line,
  // from 10 to -4.4, meets it at the same second.
  const int found = findCrossingSecond(linear, 0, 3600, true, 0, 14.4, 5.0);
  ASSERT_GE(found, 0);
  EXPECT_NEAR(linear(found), 5.0, kCrossingAltitudeTolerance);
  const auto falling = [](int second) { return 10 - second * 0.004; };
  const int down = findCrossingSecond(falling, 0, 3600, false, 10, -4.4, 5.0);
  ASSERT_GE(down, 0);
  EXPECT_NEAR(falling(down), 5.0, kCrossingAltitudeTolerance);
  EXPECT_LT(findCrossingSecond(linear, 0, 3600, true, 0, 14.4, 20.0), 0) << "a target the hour never reaches";
}

// The list reads as the windows 10 to 20 and 30 to 40 with 50 left over; 10 and 40 test that both
// edges count as dark.
TEST(MilkyWayEvents, DarkWindowsAreInclusivePairs) {
  const std::vector<std::int64_t> windows{10, 20, 30, 40, 50};
  EXPECT_TRUE(isInDarkWindows(10, windows));
  EXPECT_TRUE(isInDarkWindows(40, windows));
  EXPECT_FALSE(isInDarkWindows(25, windows));
  EXPECT_FALSE(isInDarkWindows(60, windows)) << "an odd last element opens no window";
  EXPECT_FALSE(isInDarkWindows(10, {}));
}

TEST(MilkyWayEvents, ACoreThatNeverRisesGivesNoEvents) {
  // The galactic centre (declination −29) never rises north of about 61 degrees.
  EXPECT_TRUE(milkyWayReferenceEvents(2024, 12, 15, 1, 70.0, 20.0).empty());
  EXPECT_TRUE(milkyWayNightEvents(2024, 12, 15, 1, instantOf(2024, 12, 15, 1, 0.3),
                                  instantOf(2024, 12, 15, 1, 0.7), 70.0, 20.0)
                  .empty());
}

TEST(MilkyWayEvents, ACircumpolarCoreIsFollowedFromMidnightWithoutRiseOrSet) {
  // At 70 degrees south the centre never sets: the pass runs from midnight.
  const std::vector<MilkyWaySample> reference = milkyWayReferenceEvents(2024, 6, 21, 0, -70.0, 0.0);
  // At its lowest the centre still stands about 70 + 29 - 90 = 9 degrees up. The list must not be
  // empty, or the loop below would check nothing.
  ASSERT_FALSE(reference.empty());
  for (const MilkyWaySample& sample : reference) {
    EXPECT_FALSE(sample.centreRise);
    EXPECT_FALSE(sample.centreSet);
  }
}

TEST(SunEventDay, ADayAtFujiHasItsSamplesCrossingsAndMilkyWayNight) {
  SunEventDayRequest request;
  request.year = 2024;
  request.month = 6;
  request.day = 8;
  request.utcOffsetHours = 9;
  request.nextDayUtcOffsetHours = 9;
  request.latitude = 35.36;
  request.longitude = 138.73;
  const SunEventDay day = computeSunEventDay(request);

  // Samples are ten minutes apart with both midnights included, 24 * 6 + 1 = 145. Each has four
  // numbers, the Sun's altitude first and the Moon's third, so local noon is sample 72 and starts
  // at index 288.
  ASSERT_EQ(day.daySamples.size(), 145u * 4);
  ASSERT_EQ(day.coreSamples.size(), 145u * 2);
  EXPECT_LT(day.daySamples[0], -20) << "the Sun at local midnight";
  EXPECT_GT(day.daySamples[72 * 4], 70) << "the Sun at local noon in June";
  ASSERT_EQ(day.sunFractions.size(), 16u);
  ASSERT_EQ(day.nextDaySunFractions.size(), 16u);
  ASSERT_EQ(day.moonFractions.size(), 2u);
  // Entries 0 to 6 are the morning crossings from the lowest Sun to the highest, so they must grow
  // through the day; 7 to 13 mirror them in the evening, and 14 and 15 hold the golden-low pair.
  for (std::size_t i = 0; i + 1 < 7; ++i) EXPECT_LT(day.sunFractions[i], day.sunFractions[i + 1]) << i;
  EXPECT_NEAR(day.sunFractions[5] * 24, 4.5, 0.2) << "sunrise at about 04:26 JST";
  // With the default limits goldenLow equals blueHigh, so the golden edges are the blue ones.
  EXPECT_EQ(day.sunFractions[14], day.sunFractions[4]);
  EXPECT_EQ(day.sunFractions[15], day.sunFractions[9]);

  ASSERT_FALSE(day.milkyWayEvents.empty());
  const double dawn = day.sunFractions[0] * 24;
  const double dusk = day.sunFractions[13] * 24;
  double highest = -90;
  std::vector<EventType> types;
  for (const MilkyWayEventRecord& event : day.milkyWayEvents) {
    EXPECT_EQ(event.arcPoints.size(), 10u);
    const double hour = event.time.hour + event.time.minute / 60.0;
    // A calendar day holds the end of one night and the start of the next, so a dark hour lies
    // before dawn or after dusk, never between them.
    EXPECT_TRUE(hour <= dawn || hour >= dusk) << "in the dark of the night: " << hour;
    highest = std::max(highest, event.altitude);
    types.push_back(event.type);
  }
  // The core rises before dusk in June and climbs while the band turns upright.
  EXPECT_EQ(types.front(), EventType::MilkyWayArchAt20);
  // The 60 in this type is not the core's altitude, which peaks here near 90 - 35.36 - 29 = 25.6
  // degrees.
  EXPECT_NE(std::find(types.begin(), types.end(), EventType::MilkyWayAt60), types.end());
  EXPECT_NEAR(highest, 90 - 35.36 - 29.0, 1.0) << "no higher than the core's culmination";
  EXPECT_EQ(day.nextDayMilkyWayEvents.size(), day.milkyWayEvents.size()) << "a day later, the same night";
}

TEST(SunEventDay, WithoutAstronomicalNightThereAreNoMilkyWayEvents) {
  SunEventDayRequest request;
  request.year = 2024;
  request.month = 6;
  request.day = 21;
  request.utcOffsetHours = 2;
  request.nextDayUtcOffsetHours = 2;
  request.latitude = 59.3;
  request.longitude = 18.1;
  const SunEventDay day = computeSunEventDay(request);
  // At midnight the Sun is only about 59.3 + 23.4 - 90 = -7.3 degrees high, so it never gets down
  // to -18 and there is no dark window to hold an event.
  EXPECT_EQ(day.sunFractions[0], -1);
  EXPECT_TRUE(day.milkyWayEvents.empty());
  EXPECT_TRUE(day.nextDayMilkyWayEvents.empty());
}

// Uses one offset for both days and leaves sampleOffsetHours empty; a test with a clock change
// must set these itself.
SunEventDayRequest requestAt(int year, int month, int day, double offsetHours, double latitude, double longitude) {
  SunEventDayRequest request;
  request.year = year;
  request.month = month;
  request.day = day;
  request.utcOffsetHours = offsetHours;
  request.nextDayUtcOffsetHours = offsetHours;
  request.latitude = latitude;
  request.longitude = longitude;
  return request;
}

// The limits in order are blue low, blue high, golden low and golden high, in degrees.
constexpr std::array<double, 4> kDefaultBands{-8, -4, -4, 6};

// The offset is simply added to the UTC time: 18.2 h at +14 is 32.2 h, a fraction of about 1.34,
// and 6 h at -12 is -6 h, or -0.25. A negative sunrise can therefore be a real time, and only -1
// and -2 are codes.
TEST(SunEventDayFractions, SunriseAndSunsetComeFromTheStandardFormulaUnwrapped) {
  struct Case {
    const char* what;
    double offsetHours;
    double longitude;
    double sunriseHours;  // local, may lie outside 0..24
    double sunsetHours;
  };
  // London near the equinox: sunrise about 06:00 UTC, sunset about 18:10 UTC.
  const Case cases[] = {
      {"at the place's own offset", 0, 0, 6.0, 18.2},
      {"an offset of +14 h pushes the sunset past the day's end", 14, 0, 20.0, 32.2},
      {"an offset of -12 h pulls the sunrise before its start", -12, 0, -6.0, 6.2},
  };
  for (const Case& c : cases) {
    const std::vector<double> sun =
        sunEventDayFractions(2024, 3, 20, c.offsetHours, 51.5, c.longitude, kDefaultBands, false);
    ASSERT_EQ(sun.size(), 14u) << c.what;
    EXPECT_NEAR(sun[5] * 24, c.sunriseHours, 0.15) << c.what;
    EXPECT_NEAR(sun[8] * 24, c.sunsetHours, 0.15) << c.what;
  }
}

TEST(SunEventDayFractions, AZeroLimitUsesTheStandardFormulaButTheGoldenLowPairIsAlwaysSearched) {
  // goldenHigh 0 takes the sunrise formula; goldenLow 0 is searched.
  const std::vector<double> sun = sunEventDayFractions(2024, 3, 20, 0, 51.5, 0, {-8, -4, 0, 0}, true);
  ASSERT_EQ(sun.size(), 16u);
  EXPECT_EQ(sun[6], sun[5]) << "goldenHigh 0 rising is the standard sunrise";
  EXPECT_EQ(sun[7], sun[8]) << "goldenHigh 0 setting is the standard sunset";
  EXPECT_EQ(sun[14], searchSunAltitudeOnDate(2024, 3, 20, true, 51.5, 0, 0, 0));
  EXPECT_EQ(sun[15], searchSunAltitudeOnDate(2024, 3, 20, false, 51.5, 0, 0, 0));
  // The formula (zenith 90.833) and the search for a centre at 0 degrees differ by a few minutes.
  EXPECT_LT(sun[5], sun[14]);
  // The formula's horizon puts the Sun's centre lower than the searched altitude does, so its day
  // starts earlier and ends later.
  EXPECT_GT(sun[8], sun[15]);
}

TEST(SunEventDayFractions, PolarDaysAndNightsMarkTheMissingCrossings) {
  // 70 N at midsummer: the Sun never goes below the horizon.
  const std::vector<double> summer = sunEventDayFractions(2024, 6, 21, 2, 70.0, 20.0, kDefaultBands, true);
  // Entries 6 and 7 are left out because the golden-high limit of 6 degrees is still crossed: the
  // midnight Sun stands at about 70 + 23.4 - 90 = 3.4 degrees.
  for (const std::size_t i : {0u, 1u, 2u, 3u, 4u, 9u, 10u, 11u, 12u, 13u}) EXPECT_EQ(summer[i], -1) << i;
  // The two sources use opposite codes, so a reader must know the entry: a Sun that stays up is -1
  // where the altitude was searched and -2 in entries 5 and 8.
  EXPECT_EQ(summer[5], -2) << "the formula's own code for a Sun that does not set";
  EXPECT_EQ(summer[8], -2);
  // 88 N in December: the Sun stays below -18 degrees all day.
  const std::vector<double> winter = sunEventDayFractions(2024, 12, 21, 1, 88.0, 15.0, kDefaultBands, true);
  // Even at noon the Sun is at about 90 - 88 - 23.4 = -21.4 degrees, so -18 is never reached from
  // below.
  for (const std::size_t i : {0u, 13u}) EXPECT_EQ(winter[i], -2) << i;
  EXPECT_EQ(winter[5], -1) << "no sunrise: the formula's own code for a Sun that does not rise";
  // Above 89.8 degrees the sunrise and sunset are those of 89.8.
  const std::vector<double> pole = sunEventDayFractions(2024, 3, 19, 0, 89.95, 0, kDefaultBands, false);
  const std::vector<double> limit = sunEventDayFractions(2024, 3, 19, 0, 89.8, 0, kDefaultBands, false);
  EXPECT_EQ(pole[5], limit[5]);
  EXPECT_EQ(pole[8], limit[8]);
}

TEST(SunEventDay, TheMoonPathStartsAtItsLowestHour) {
  const SunEventDay day = computeSunEventDay(requestAt(2024, 6, 8, 9, 35.36, 138.73));
  EXPECT_EQ(day.lowestMoonHour, lowestMoonAltitudeHour(day.daySamples));
  ASSERT_EQ(day.samplesFromLowestMoonHour.size(), 145u * 4);
  // Six samples an hour with four numbers each: a lowest hour of 3 would start at index 72.
  const std::size_t start = static_cast<std::size_t>(day.lowestMoonHour) * 6 * 4;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(day.samplesFromLowestMoonHour[i], day.daySamples[start + i], 1e-9) << i;
  }
  for (std::size_t hour = 0; hour < 24; ++hour) {
    // Only whole hours compete, so a slightly lower Moon between two of them does not count. Index
    // hour * 24 + 2 is the Moon's altitude, and ties are allowed.
    EXPECT_GE(day.daySamples[hour * 24 + 2], day.daySamples[start + 2]) << hour;
  }
}

TEST(SunEventDay, SamplesFollowAClockChangeInsideTheDay) {
  // Berlin's clocks go from +1 to +2 at 02:00 on 2024-03-31.
  SunEventDayRequest request = requestAt(2024, 3, 31, 1, 52.5, 13.4);
  request.nextDayUtcOffsetHours = 2;
  // Twelve samples of ten minutes reach 02:00, so sample 12 is the first at +2. Each wall-clock
  // time is read at its own offset: sample 11, 01:50 at +1, is 00:50 UTC, and sample 12, 02:00 at
  // +2, is 00:00 UTC.
  for (std::size_t i = 0; i < kSampleOffsetCount; ++i) request.sampleOffsetHours.push_back(i < 12 ? 1 : 2);
  const SunEventDay changed = computeSunEventDay(request);
  const SunEventDay summer = computeSunEventDay(requestAt(2024, 3, 31, 2, 52.5, 13.4));
  const SunEventDay winter = computeSunEventDay(requestAt(2024, 3, 31, 1, 52.5, 13.4));
  for (const std::size_t sample : {0u, 6u, 11u}) {
    EXPECT_NEAR(changed.daySamples[sample * 4], winter.daySamples[sample * 4], 1e-9) << sample;
  }
  for (const std::size_t sample : {12u, 72u, 144u}) {
    EXPECT_NEAR(changed.daySamples[sample * 4], summer.daySamples[sample * 4], 1e-9) << sample;
    EXPECT_NEAR(changed.coreSamples[sample * 2], summer.coreSamples[sample * 2], 1e-9) << sample;
  }

  // A list of offsets must have one for each sample; one too few is rejected, while the empty list
  // of the other tests is accepted.
  request.sampleOffsetHours.pop_back();
  EXPECT_THROW(computeSunEventDay(request), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::astro::sky
