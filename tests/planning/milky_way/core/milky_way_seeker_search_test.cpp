/*
 * Checks the search that lists, for the local dates in a range, the moment when the sky reaches a
 * wanted local sidereal time. The tests start from one July query, change a few fields, run the
 * search in a fixed test zone and compare the instants with local midnights and with a sidereal
 * time worked out separately. Start and end pick dates and do not cut off instants, so a row may
 * lie after the end. Latitude and sun altitude then decide what drops out. The last test sends the
 * query through the JSON entry point and expects the same rows.
 */
#include "planning/milky_way/core/milky_way_seeker_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/zoned_date_time.h"
#include "planning/milky_way/core/seeker_test_zone.h"

namespace orvane::planning {
namespace {

using testing::SeekerTestZone;

constexpr std::int32_t kMst = -7 * 3600;

std::int64_t localMs(int year, int month, int day, int hour, std::int32_t offset) {
  return base::ZonedDateTime::fromWallClock({year, month, day, hour}, offset).millisecondsSinceEpoch();
}

// Noon on the 1st to noon on the 31st touches 31 dates. The reference stays at its default, and
// the limit of 0 asks for a sun below the horizon.
MilkyWaySeekerQuery julyQuery() {
  MilkyWaySeekerQuery query;
  query.latitude = 32.0;
  query.longitude = -111.0;
  query.start = localMs(2026, 7, 1, 12, kMst);
  query.end = localMs(2026, 7, 31, 12, kMst);
  query.targetSiderealTime = 18.0;
  query.sunAltitudeLimit = 0.0;
  return query;
}

// Fifteen degrees of longitude make one hour, east positive, so -111 adds -7.4 h. Subtracting 24 ×
// floor(lst / 24) wraps negative sums too: 3 - 7.4 = -4.4 becomes 19.6.
double lstAt(std::int64_t ms, double longitude) {
  const double lst = astro::siderealTime(astro::astroTimeFromEpochMillis(ms)) + longitude / 15.0;
  return lst - 24.0 * std::floor(lst / 24.0);
}

TEST(MilkyWaySeekerSearch, ListsEachDateOnceAtTheTargetSiderealTimeWithinADayAfterMidnight) {
  const SeekerTestZone zone(kMst);
  const MilkyWaySeekerQuery query = julyQuery();
  const std::vector<astro::MilkyWayCompositionRow> rows = computeSeekerRows(query, zone);
  ASSERT_EQ(rows.size(), 31u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int64_t midnight = localMs(2026, 7, static_cast<int>(i) + 1, 0, kMst);
    EXPECT_GE(rows[i].timeMs, midnight);
    // 86164091 ms is one sidereal day, 23 h 56 min 4.091 s. A window of that length from midnight
    // holds a given sidereal time once, which is why no date gets two rows although the clock day
    // is longer.
    EXPECT_LT(rows[i].timeMs, midnight + 86164091);
    EXPECT_NEAR(lstAt(rows[i].timeMs, query.longitude), 18.0, 1e-5);
    EXPECT_LT(rows[i].sunAlt, 0.0);
  }
  // The stars come round about 3 min 56 s earlier each night.
  EXPECT_NEAR(static_cast<double>(rows[1].timeMs - rows[0].timeMs), 86164091.0, 2000.0);
}

TEST(MilkyWaySeekerSearch, NoRowsAbove85DegreesOfLatitude) {
  const SeekerTestZone zone(0);
  MilkyWaySeekerQuery query = julyQuery();
  // A limit of 90 keeps the sun from rejecting rows, so an empty list below comes from the
  // latitude.
  query.sunAltitudeLimit = 90.0;
  for (const double latitude : {85.5, -86.0, 90.0}) {
    query.latitude = latitude;
    EXPECT_TRUE(computeSeekerRows(query, zone).empty()) << latitude;
  }
  for (const double latitude : {85.0, -85.0}) {
    query.latitude = latitude;
    EXPECT_EQ(computeSeekerRows(query, zone).size(), 31u) << latitude;
  }
  // Comparisons with NaN are false, so a bare test for more than 85 would let it through.
  query.latitude = std::nan("");
  EXPECT_TRUE(computeSeekerRows(query, zone).empty());
}

TEST(MilkyWaySeekerSearch, ARangeWithinOneDateGivesAtMostThatDatesRow) {
  const SeekerTestZone zone(kMst);
  MilkyWaySeekerQuery query = julyQuery();
  query.start = localMs(2026, 7, 10, 1, kMst);
  query.end = localMs(2026, 7, 10, 23, kMst);
  const std::vector<astro::MilkyWayCompositionRow> rows = computeSeekerRows(query, zone);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_GE(rows[0].timeMs, localMs(2026, 7, 10, 0, kMst));
  EXPECT_LT(rows[0].timeMs, localMs(2026, 7, 11, 0, kMst));
}

TEST(MilkyWaySeekerSearch, ATargetAtMidnightsSiderealTimeIsMidnightAndJustBelowItAlmostADayLater) {
  const SeekerTestZone zone(kMst);
  MilkyWaySeekerQuery query = julyQuery();
  query.sunAltitudeLimit = 90.0;
  query.start = localMs(2026, 7, 10, 0, kMst);
  query.end = query.start;
  query.targetSiderealTime = lstAt(query.start, query.longitude);
  ASSERT_EQ(computeSeekerRows(query, zone).size(), 1u);
  EXPECT_EQ(computeSeekerRows(query, zone)[0].timeMs, query.start);
  // The target has just passed at midnight, so the next chance is 23.999 sidereal hours on, which
  // is 23.999 × 0.99727 = 23.933 clock hours.
  query.targetSiderealTime -= 0.001;
  const std::int64_t late = computeSeekerRows(query, zone)[0].timeMs - query.start;
  EXPECT_NEAR(late / 3600000.0, 23.933, 0.002);
}

TEST(MilkyWaySeekerSearch, EachDateIsListedOnceOverAClockChange) {
  // Clocks go from UTC+1 to UTC+2 at 01:00 UTC on 29 March 2026.
  const std::int64_t change = base::ZonedDateTime::utc(2026, 3, 29, 1).microsecondsSinceEpoch();
  // The second pair turns the clocks back at the same instant, so 29 March has 23 hours in the
  // first run and 25 in the second.
  for (const auto& [before, after] : {std::pair{3600, 7200}, std::pair{7200, 3600}}) {
    const SeekerTestZone zone(before, after, change);
    MilkyWaySeekerQuery query = julyQuery();
    query.latitude = 48.0;
    query.longitude = 11.0;
    query.sunAltitudeLimit = 90.0;
    query.start = localMs(2026, 3, 25, 12, before);
    query.end = localMs(2026, 4, 2, 12, after);
    std::set<std::int64_t> dates;
    for (const astro::MilkyWayCompositionRow& row : computeSeekerRows(query, zone)) {
      const base::ZonedDateTime local =
          base::ZonedDateTime::fromMillisecondsSinceEpoch(row.timeMs, zone.offsetSecondsAt(row.timeMs * 1000));
      // This midnight uses the offset in force at the row. On the date of the change that can be
      // an hour away from the real one, hence the extra 3600000 ms allowed below.
      const base::ZonedDateTime midnight = base::ZonedDateTime::fromWallClock(
          {local.year(), local.month(), local.day()}, zone.offsetSecondsAt(row.timeMs * 1000));
      dates.insert(local.year() * 10000 + local.month() * 100 + local.day());
      EXPECT_LT(row.timeMs - midnight.millisecondsSinceEpoch(), 86164091 + 3600000);
    }
    EXPECT_EQ(dates.size(), 9u);
  }
}

TEST(MilkyWaySeekerSearch, TheSunLimitDropsADayAtTheLimitAndKeepsItJustAbove) {
  const SeekerTestZone zone(kMst);
  MilkyWaySeekerQuery query = julyQuery();
  query.start = localMs(2026, 7, 10, 0, kMst);
  query.end = query.start;
  query.sunAltitudeLimit = 90.0;
  const double sunAltitude = computeSeekerRows(query, zone).at(0).sunAlt;
  // The altitude is passed back unchanged, so the two doubles are equal and the test shows a
  // strict comparison: the sun has to be below the limit.
  query.sunAltitudeLimit = sunAltitude;
  EXPECT_TRUE(computeSeekerRows(query, zone).empty());
  query.sunAltitudeLimit = sunAltitude + 0.0001;
  EXPECT_EQ(computeSeekerRows(query, zone).size(), 1u);
}

TEST(MilkyWaySeekerSearch, TheWorkerReadsTheQueryMapAndWritesEveryRow) {
  const SeekerTestZone zone(kMst);
  const MilkyWaySeekerQuery query = julyQuery();
  nlohmann::json map = nlohmann::json::parse(seekerQueryToMap(query).dump());
  const nlohmann::ordered_json rows = runMilkyWaySeekerSearch(map, zone);
  const std::vector<astro::MilkyWayCompositionRow> direct = computeSeekerRows(query, zone);
  ASSERT_EQ(rows.size(), direct.size());
  for (std::size_t i = 0; i < direct.size(); ++i) {
    EXPECT_EQ(rows[i].size(), 15u);
    EXPECT_EQ(rows[i].dump(), seekerRowToMap(direct[i]).dump());
    EXPECT_GE(rows[i]["gap"].get<double>(), 0.0);
    EXPECT_LE(rows[i]["gap"].get<double>(), 180.0);
    EXPECT_GT(rows[i]["sArE"].get<double>(), -90.0);
    EXPECT_GT(rows[i]["wArE"].get<double>(), -90.0);
  }
  // Without sunMax the limit is -18, not the 0 of the July query, so the count is compared with a
  // direct search at -18.
  map.erase("sunMax");
  EXPECT_EQ(runMilkyWaySeekerSearch(map, zone).size(), computeSeekerRows({query.latitude, query.longitude, 0,
                                                                            query.start, query.end, 18.0, -18.0},
                                                                           zone)
                                                           .size());
  map.erase("lat");
  EXPECT_THROW(runMilkyWaySeekerSearch(map, zone), SeekerMapError);
}

}  // namespace
}  // namespace orvane::planning
