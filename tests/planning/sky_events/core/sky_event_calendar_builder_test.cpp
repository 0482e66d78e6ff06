#include "planning/sky_events/core/sky_event_calendar_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/sky/body_separation.h"
#include "base/date_time.h"
#include "planning/sky_events/core/test_zones.h"

namespace orvane::planning {
namespace {

using testing::fixedZone;

SkyEventRequest requestFor(std::int64_t year, int month, double latitude, double longitude, int offsetMinutes) {
  SkyEventRequest request;
  request.zone = fixedZone(offsetMinutes);
  const auto [start, end] = monthEventWindow(request.zone, year, month);
  request.rangeStartMicroseconds = start;
  request.rangeEndMicroseconds = end;
  request.latitude = latitude;
  request.longitude = longitude;
  return request;
}

std::int64_t utcMicros(int y, int mo, int d, int h = 0, int mi = 0) {
  return base::DateTime::utc(y, mo, d, h, mi).microsecondsSinceEpoch();
}

std::vector<SkyEventRecord> ofKind(const std::vector<SkyEventRecord>& records, SkyEventKind kind) {
  std::vector<SkyEventRecord> found;
  std::copy_if(records.begin(), records.end(), std::back_inserter(found),
               [kind](const SkyEventRecord& r) { return r.kind == kind; });
  return found;
}

double minutesFrom(const SkyEventRecord& record, std::int64_t micros) {
  return std::fabs(static_cast<double>(record.timeMicroseconds - micros)) / 60e6;
}

TEST(CalendarEvents, March2025HasItsPhasesEclipsesAndEquinoxAtTheirTimes) {
  std::vector<std::string> failures;
  const auto records = computeSkyEventRecords(requestFor(2025, 3, 48.14, 11.58, 60), &failures);
  EXPECT_TRUE(failures.empty()) << failures.front();
  const auto [start, end] = monthEventWindow(fixedZone(60), 2025, 3);
  for (const auto& r : records) EXPECT_TRUE(isInRange(start, end, r.timeMicroseconds)) << skyEventKindName(r.kind);
  EXPECT_TRUE(std::is_sorted(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a.timeMicroseconds < b.timeMicroseconds;
  }));

  // Published instants (UT): full moon and total lunar eclipse 14 March 06:55 and 06:59,
  // partial solar eclipse 29 March 10:48, new moon 29 March 10:58, equinox 20 March 09:01.
  const auto full = ofKind(records, SkyEventKind::fullMoon);
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(std::any_of(full.begin(), full.end(),
                          [](const auto& r) { return minutesFrom(r, utcMicros(2025, 3, 14, 6, 55)) < 3; }));
  const auto lunar = ofKind(records, SkyEventKind::lunarEclipse);
  ASSERT_EQ(lunar.size(), 1u);
  EXPECT_EQ(lunar[0].eclipseKind, astro::EclipseKind::Total);
  EXPECT_LT(minutesFrom(lunar[0], utcMicros(2025, 3, 14, 6, 59)), 5);
  const auto solar = ofKind(records, SkyEventKind::solarEclipse);
  ASSERT_EQ(solar.size(), 1u);
  EXPECT_EQ(solar[0].eclipseKind, astro::EclipseKind::Partial);
  EXPECT_TRUE(solar[0].visibleHere);  // a small partial eclipse over Munich at noon
  const auto seasons = ofKind(records, SkyEventKind::equinoxSolstice);
  ASSERT_EQ(seasons.size(), 1u);
  EXPECT_EQ(seasons[0].variant, 0);
  EXPECT_LT(minutesFrom(seasons[0], utcMicros(2025, 3, 20, 9, 1)), 2);
  // Perigees and apogees carry their distance.
  for (const auto kind : {SkyEventKind::perigee, SkyEventKind::apogee}) {
    const auto apsides = ofKind(records, kind);
    ASSERT_FALSE(apsides.empty());
    EXPECT_GT(*apsides[0].value, 350'000);
    EXPECT_LT(*apsides[0].value, 410'000);
  }
  // The Umm al-Qura month of Shawwal starts on 30 March, a civil date that
  // begins at the display zone's midnight.
  const auto ummAlQura = ofKind(records, SkyEventKind::ummAlQura);
  EXPECT_TRUE(std::any_of(ummAlQura.begin(), ummAlQura.end(),
                          [](const auto& r) { return r.timeMicroseconds == utcMicros(2025, 3, 29, 23); }));
  const auto newYork =
      ofKind(computeSkyEventRecords(requestFor(2025, 3, 40.7, -74.0, -240)), SkyEventKind::ummAlQura);
  EXPECT_EQ(newYork.size(), ummAlQura.size());
  for (const auto& r : newYork) EXPECT_EQ(fixedZone(-240).wallClockAt(r.timeMicroseconds).hour, 0);
}

TEST(CalendarEvents, SolarEclipsesElsewhereAreNotVisibleHere) {
  // The total solar eclipse of 8 April 2024 was not seen from Munich.
  const auto records = computeSkyEventRecords(requestFor(2024, 4, 48.14, 11.58, 120));
  const auto solar = ofKind(records, SkyEventKind::solarEclipse);
  ASSERT_EQ(solar.size(), 1u);
  EXPECT_EQ(solar[0].eclipseKind, astro::EclipseKind::Total);
  EXPECT_FALSE(solar[0].visibleHere);
  // Seen from Dallas it was.
  const auto dallas = ofKind(computeSkyEventRecords(requestFor(2024, 4, 32.78, -96.80, -300)), SkyEventKind::solarEclipse);
  ASSERT_EQ(dallas.size(), 1u);
  EXPECT_TRUE(dallas[0].visibleHere);
}

TEST(CalendarEvents, PlanetEventsCarryTheirBodiesAndFigures) {
  // November 2019: Mercury's transit of the 11th; December 2020: the great
  // conjunction of Jupiter and Saturn on the 21st.
  const auto november = computeSkyEventRecords(requestFor(2019, 11, 48.14, 11.58, 60));
  const auto transits = ofKind(november, SkyEventKind::planetTransit);
  ASSERT_EQ(transits.size(), 1u);
  EXPECT_EQ(transits[0].body, "Mercury");
  EXPECT_LT(minutesFrom(transits[0], utcMicros(2019, 11, 11, 15, 20)), 3);
  ASSERT_TRUE(transits[0].transitStartMicroseconds && transits[0].transitEndMicroseconds);
  EXPECT_LT(*transits[0].transitStartMicroseconds, transits[0].timeMicroseconds);
  EXPECT_NEAR(*transits[0].value, 76.0 / 60, 0.2);

  const auto december = computeSkyEventRecords(requestFor(2020, 12, 48.14, 11.58, 60));
  const auto conjunctions = ofKind(december, SkyEventKind::conjunction);
  const auto great = std::find_if(conjunctions.begin(), conjunctions.end(), [](const auto& r) {
    return r.body == "Jupiter" && r.secondBody == "Saturn";
  });
  ASSERT_NE(great, conjunctions.end());
  EXPECT_LT(minutesFrom(*great, utcMicros(2020, 12, 21, 18, 0)), 12 * 60);
  EXPECT_NEAR(*great->value, 0.1, 0.02);
  for (const auto& r : conjunctions) EXPECT_LT(*r.value, 3.0);
}

TEST(CalendarEvents, AFailingSearchLeavesTheOtherEventsWhenFailuresAreCollected) {
  // No place lies at latitude 95: the searches that need the place fail.
  const SkyEventRequest request = requestFor(2025, 3, 95, 0, 0);
  EXPECT_ANY_THROW(computeSkyEventRecords(request));
  std::vector<std::string> failures;
  const auto records = computeSkyEventRecords(request, &failures);
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures.front().rfind("crescent dates: ", 0), 0u) << failures.front();
  EXPECT_EQ(ofKind(records, SkyEventKind::equinoxSolstice).size(), 1u);
  EXPECT_FALSE(ofKind(records, SkyEventKind::newMoon).empty());
  EXPECT_TRUE(ofKind(records, SkyEventKind::hilal).empty());
}

TEST(CalendarEvents, AnEmptyRangeHasNoEvents) {
  SkyEventRequest request = requestFor(2025, 3, 48.14, 11.58, 60);
  request.rangeEndMicroseconds = request.rangeStartMicroseconds;
  EXPECT_TRUE(computeSkyEventRecords(request).empty());
}

TEST(CalendarEvents, AWindowOverNewYearHasTheShowerMaximaOfBothYears) {
  std::vector<std::string> failures;
  const auto records = computeSkyEventRecords(requestFor(2025, 12, 48.14, 11.58, 60), &failures);
  EXPECT_TRUE(failures.empty()) << failures.front();
  std::map<std::string, SkyEventRecord> showers;
  for (const SkyEventRecord& r : ofKind(records, SkyEventKind::meteorShower)) showers.emplace(*r.showerCode, r);
  ASSERT_EQ(showers.size(), 3u);  // the Geminids, the Ursids and the Quadrantids of the new year
  const struct {
    std::string code;
    int month, day;
    double zhr;
  } cases[] = {{"GEM", 12, 14, 150}, {"URS", 12, 22, 10}, {"QUA", 1, 3, 110}};
  for (const auto& c : cases) {
    ASSERT_TRUE(showers.count(c.code)) << c.code;
    const auto peak = base::DateTime::fromMicrosecondsSinceEpoch(showers[c.code].timeMicroseconds, true);
    EXPECT_EQ(peak.month(), c.month) << c.code;
    EXPECT_NEAR(peak.day(), c.day, 1) << c.code;
    EXPECT_EQ(showers[c.code].value, c.zhr) << c.code;
  }
  EXPECT_EQ(base::DateTime::fromMicrosecondsSinceEpoch(showers["QUA"].timeMicroseconds, true).year(), 2026);
}

TEST(CalendarEvents, SameTrackDaysCarryTheMoonsDeclinationWhereTheTwoDeclinationsMeet) {
  const SkyEventRequest request = requestFor(2025, 3, 48.14, 11.58, 60);
  const auto sameTrack = ofKind(computeSkyEventRecords(request), SkyEventKind::sunMoonSameTrack);
  // The Moon crosses the Sun's declination about twice a month.
  EXPECT_GE(sameTrack.size(), 3u);
  EXPECT_LE(sameTrack.size(), 5u);
  const astro::Observer observer{request.latitude, request.longitude, 0};
  for (const SkyEventRecord& r : sameTrack) {
    const std::int64_t ms = r.timeMicroseconds / 1000;
    EXPECT_LT(std::fabs(astro::sky::moonSunDeclinationDifference(ms, request.latitude, request.longitude)), 0.01);
    EXPECT_NEAR(*r.value,
                astro::sky::bodyDeclinationOfDate(astro::Body::Moon, astro::astroTimeFromEpochMillis(ms), observer),
                0.01);
  }
}

TEST(CalendarEvents, HorizonMoonEventsFallOnMoonrisesAndMoonsets) {
  const SkyEventRequest request = requestFor(2025, 3, 48.14, 11.58, 60);
  const auto records = computeSkyEventRecords(request);
  const astro::Observer observer{request.latitude, request.longitude, 0};
  int crescents = 0;
  for (const SkyEventRecord& r : records) {
    const bool rising = r.kind == SkyEventKind::eyebrowMoonrise || r.kind == SkyEventKind::beltOfVenusMoonrise;
    const bool setting = r.kind == SkyEventKind::eyebrowMoonset || r.kind == SkyEventKind::beltOfVenusMoonset;
    const bool crescent = r.kind == SkyEventKind::eyebrowMoonrise || r.kind == SkyEventKind::eyebrowMoonset ||
                          r.kind == SkyEventKind::hornMoon;
    crescents += crescent ? 1 : 0;
    if (!rising && !setting) continue;
    const astro::AstroTime t = astro::astroTimeFromEpochMillis(r.timeMicroseconds / 1000);
    const auto found = astro::searchRiseSet(astro::Body::Moon, observer,
                                            rising ? astro::Direction::Rise : astro::Direction::Set,
                                            astro::addDays(t, -0.01), 0.02);
    ASSERT_TRUE(found.has_value()) << skyEventKindName(r.kind);
    EXPECT_LT(std::fabs(astro::astroTimeToEpochMillis(*found) - r.timeMicroseconds / 1000), 1000);
    EXPECT_GT(*r.value, 0);
    EXPECT_LE(*r.value, 100);
  }
  // The waning and the waxing crescent each give some at this latitude.
  EXPECT_GE(crescents, 2);
}

}  // namespace
}  // namespace orvane::planning
