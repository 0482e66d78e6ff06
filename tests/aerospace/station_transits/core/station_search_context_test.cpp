/*
 * Exercises the state that a station search carries along: the element sets, a memo of ground
 * points and a memo of trackers. A lookup picks the element set for the instant, takes or makes
 * that set's tracker, and stores the resulting ground point under target and millisecond. Both
 * memos live in the context and are changed by lookups, so the order of calls within a test
 * matters.
 */
#include "aerospace/station_transits/core/station_search_context.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// The epoch must be exactly 14 characters, as the element lines have fixed columns and a shorter
// or longer text would shift the fields after it.
std::string issAtEpoch(const char* epoch) {
  std::string text = kIss;
  text.replace(text.find("24122.50000000"), 14, epoch);
  return text;
}

TEST(StationSearchContextTest, HaversineDistancesOnTheSearchSphere) {
  EXPECT_EQ(haversineDistanceKm(35, 139, 35, 139), 0);
  // Opposite points are half a circumference apart: 12742 km is the diameter of a 6371 km sphere.
  EXPECT_NEAR(haversineDistanceKm(0, 0, 0, 180), 12742 * M_PI / 2, 1e-9);
  // Also opposite points, but off the equator. Near half a turn the haversine formula magnifies
  // rounding, hence the wider tolerance.
  EXPECT_NEAR(haversineDistanceKm(10, 20, -10, -160), 12742 * M_PI / 2, 1e-3);
  EXPECT_NEAR(haversineDistanceKm(0, 0, 1, 0), 12742 * M_PI / 360, 1e-9);
}

TEST(StationSearchContextTest, GroundPointsAreMemoisedPerMillisecondAndTrimmedOldestFirst) {
  StationSearchContext context = makeStationSearchContext("ISS", parseTle(kIss), 0.109, std::nullopt);
  const base::DateTime t0 = base::DateTime::utc(2024, 5, 1, 12);
  const auto at = [&](int ms) { return t0.add(base::Duration::milliseconds(ms)); };
  const auto first = cachedGroundPoint(context, TransitTarget::sun, at(0));
  cachedGroundPoint(context, TransitTarget::sun, at(1));
  EXPECT_EQ(context.groundPointMemo.size(), 2u) << "1 ms apart: two entries";
  EXPECT_EQ(cachedGroundPoint(context, TransitTarget::sun, at(0)), first);
  EXPECT_EQ(context.groundPointMemo.size(), 2u);
  // Milliseconds 2 to 16 add 15 keys to the two already held, making 17 against a limit of 16.
  for (int ms = 2; ms < 17; ++ms) cachedGroundPoint(context, TransitTarget::sun, at(ms));
  EXPECT_EQ(context.groundPointMemo.size(), 16u);
  // The entry for 0 ms goes although it was read again after 1 ms was added: a hit does not renew
  // an entry's place, so eviction follows insertion order.
  EXPECT_FALSE(context.groundPointMemo.contains({TransitTarget::sun, at(0).millisecondsSinceEpoch()}))
      << "the 17th key evicts the first";
  EXPECT_EQ(cachedGroundPoint(context, TransitTarget::sun, at(0)), first) << "recomputed alike";
  EXPECT_TRUE(context.groundPointMemo.contains({TransitTarget::sun, at(0).millisecondsSinceEpoch()}));
  EXPECT_EQ(context.trackerMemo.size(), 1u) << "one tracker for the one set";
}

TEST(StationSearchContextTest, AnAnswerOfNoneIsMemoisedToo) {
  StationSearchContext context = makeStationSearchContext("ISS", parseTle(kIss), 0.109, std::nullopt);
  // Over a day, some instant has the Sun below the horizon under the station.
  const base::DateTime t0 = base::DateTime::utc(2024, 5, 1, 12);
  std::optional<base::DateTime> night;
  // Twenty instants, 0 to 95 minutes, span more than one orbit: at about 15.5 revolutions a day
  // one takes some 93 minutes.
  for (int minute = 0; minute < 100 && !night; minute += 5) {
    const base::DateTime t = t0.add(base::Duration::minutes(minute));
    if (!cachedGroundPoint(context, TransitTarget::sun, t)) night = t;
  }
  ASSERT_TRUE(night);
  const GroundPointKey key{TransitTarget::sun, night->millisecondsSinceEpoch()};
  ASSERT_TRUE(context.groundPointMemo.contains(key));
  // The key is present while the value stored under it is an empty optional, which keeps "no
  // ground point" distinct from "not yet computed".
  EXPECT_FALSE(*context.groundPointMemo.find(key));
}

TEST(StationSearchContextTest, TheSeriesGivesTheSetInForceAndOneTrackerEach) {
  const TleRecord early = parseTle(issAtEpoch("24120.00000000"));
  const TleRecord late = parseTle(issAtEpoch("24125.00000000"));
  // The later set comes first, so the lookup cannot lean on the order of the series. Day 120 of
  // 2024 is 29 April and day 125 is 4 May.
  StationSearchContext context =
      makeStationSearchContext("ISS (OEM)", early, 0.109, std::vector<TleRecord>{late, early});
  EXPECT_EQ(elementSetForTime(context, base::DateTime::utc(2024, 5, 1)).line1, early.line1);
  EXPECT_EQ(elementSetForTime(context, base::DateTime::utc(2024, 5, 10)).line1, late.line1);
  EXPECT_EQ(elementSetForTime(context, base::DateTime::utc(2024, 1, 1)).line1, early.line1)
      << "before every epoch: the earliest";
  trackerForTime(context, base::DateTime::utc(2024, 5, 1));
  trackerForTime(context, base::DateTime::utc(2024, 5, 2));
  trackerForTime(context, base::DateTime::utc(2024, 5, 10));
  // Three instants but two sets: 1 and 2 May share the early set's tracker, and 10 May needs the
  // late one.
  EXPECT_EQ(context.trackerMemo.size(), 2u);
  // With no series the context's single set serves every instant, even one months before its
  // epoch.
  const StationSearchContext single = makeStationSearchContext("ISS", late, 0.109, std::nullopt);
  EXPECT_EQ(elementSetForTime(single, base::DateTime::utc(2024, 1, 1)).line1, late.line1);
}

}  // namespace
}  // namespace orvane::aerospace
