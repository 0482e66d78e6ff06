/*
 * Checks how the time at which a rocket's transit corridor passes over a point is looked up. A
 * corridor row holds latitude, longitude, half-width in km, seconds after lift-off and a fifth
 * value that is zero throughout here. The first test asks for the bare offset on a single
 * corridor. The others go through a map with one corridor for the sun and one for the moon, where
 * the earlier pass wins and its offset is added to lift-off in whole milliseconds.
 */
#include "aerospace/rockets/core/transit_time_at_point.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using Rows = std::vector<std::array<double, 5>>;

// A corridor running east along the equator: 1 km half-width, 10 s per degree.
const Rows kEastward{{0, 0, 1, 100, 0}, {0, 1, 1, 110, 0}, {0, 2, 1, 120, 0}};
constexpr double kKmPerDegreeLat = 110.574;

TEST(TransitTimeAtPoint, EarliestCoveringTimeAlongTheCorridor) {
  struct Case {
    const char* name;
    Rows rows;
    double lat, lng;
    // Empty means that the corridor does not cover the point.
    std::optional<double> seconds;
  };
  // Offsets between two rows are linear in position: a quarter of the way from 100 s to 110 s
  // gives 102.5 s. In the last case longitude 1 is passed at 20 s going out and at 40 s coming
  // back.
  const std::vector<Case> cases{
      {"on a row", kEastward, 0, 1, 110},
      {"between rows, interpolated", kEastward, 0.5 / kKmPerDegreeLat, 0.25, 102.5},
      {"just inside the half-width", kEastward, 0.99 / kKmPerDegreeLat, 1.5, 115},
      {"just outside the half-width", kEastward, 1.01 / kKmPerDegreeLat, 1.5, std::nullopt},
      {"past the end", kEastward, 0, 2.1, std::nullopt},
      {"0.4 km beside a 0.1 km corridor: the 0.5 km floor", {{0, 0, 0.1, 5, 0}, {0, 1, 0.1, 15, 0}},
       0.4 / kKmPerDegreeLat, 0.5, 10},
      {"0.6 km beside a 0.1 km corridor", {{0, 0, 0.1, 5, 0}, {0, 1, 0.1, 15, 0}}, 0.6 / kKmPerDegreeLat, 0.5,
       std::nullopt},
      {"two rows at one place cover like the first", {{0, 0, 2, 7, 0}, {0, 0, 9, 8, 0}}, 1.5 / kKmPerDegreeLat, 0, 7},
      {"one row only", {{0, 0, 5, 1, 0}}, 0, 0, std::nullopt},
      // The corridor loops back over the point: the earlier pass wins.
      {"crossed twice", {{0, 0, 1, 10, 0}, {0, 2, 1, 30, 0}, {0, 0, 1, 50, 0}}, 0, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto seconds = earliestTransitOffsetS(c.rows, c.lat, c.lng);
    // The assertion ends the test on a mismatch, so the next line reads the expected value only
    // when both sides hold one.
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) EXPECT_NEAR(*seconds, *c.seconds, 1e-9);
  }
}

TEST(TransitTimeAtPoint, TheEarlierBodyWinsAndTiesGoToTheSun) {
  const base::DateTime liftoff = base::DateTime::utc(2026, 5, 1, 10, 0, 0);
  RocketTransitMap map;
  // Equal rows bring both bodies to the point at 95 s, which leaves only the tie rule to decide.
  map.sunTransit = {{0, 0, 1, 95, 0}, {0, 1, 1, 105, 0}};
  map.moonTransit = {{0, 0, 1, 95, 0}, {0, 1, 1, 105, 0}};
  auto first = firstBodyTransitAt(map, 0, 0, liftoff);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, astro::Body::Sun);

  map.moonTransit = {{0, 0, 1, 94, 0}, {0, 1, 1, 104, 0}};
  first = firstBodyTransitAt(map, 0, 0, liftoff);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, astro::Body::Moon);
  EXPECT_EQ(first->time.millisecondsSinceEpoch(), liftoff.millisecondsSinceEpoch() + 94'000);
  // This function takes lift-off before the coordinates, the other one takes it last.
  EXPECT_EQ(firstTransitTimeAt(map, liftoff, 0, 0)->millisecondsSinceEpoch(), liftoff.millisecondsSinceEpoch() + 94'000);

  // 0.8 degrees north lies outside both corridors.
  EXPECT_FALSE(firstBodyTransitAt(map, 0.8, 0, liftoff));
  EXPECT_FALSE(firstTransitTimeAt(map, liftoff, 0.8, 0));

  // Only one body covers the point.
  map.sunTransit = {{5, 0, 1, 30, 0}, {5, 1, 1, 40, 0}};
  // The sun's corridor now lies along latitude 5 and the moon's is still on the equator. Halfway
  // from 30 s to 40 s gives the 35 s below.
  EXPECT_EQ(firstBodyTransitAt(map, 5, 0.5, liftoff)->body, astro::Body::Sun);
  EXPECT_EQ(firstTransitTimeAt(map, liftoff, 5, 0.5)->millisecondsSinceEpoch(), liftoff.millisecondsSinceEpoch() + 35'000);
  EXPECT_EQ(firstBodyTransitAt(map, 0, 0.5, liftoff)->body, astro::Body::Moon);
}

TEST(TransitTimeAtPoint, TimesRoundToTheNearestMillisecond) {
  const base::DateTime liftoff = base::DateTime::utc(2026, 5, 1, 10, 0, 0);
  RocketTransitMap map;
  // 12.3456 s is 12,345.6 ms, which cutting off the fraction would turn into 12,345.
  map.moonTransit = {{0, 0, 1, 12.3456, 0}, {0, 1, 1, 20, 0}};
  EXPECT_EQ(firstBodyTransitAt(map, 0, 0, liftoff)->time.millisecondsSinceEpoch(),
            liftoff.millisecondsSinceEpoch() + 12'346);
  // An exact half millisecond rounds away from zero.
  map.moonTransit = {{0, 0, 1, 12.0625, 0}, {0, 1, 1, 20, 0}};
  // 12.0625 has an exact binary form, so the product is exactly 12,062.5 ms and the tie is a real
  // one.
  EXPECT_EQ(firstTransitTimeAt(map, liftoff, 0, 0)->millisecondsSinceEpoch(), liftoff.millisecondsSinceEpoch() + 12'063);
}

}  // namespace
}  // namespace orvane::aerospace
