/*
 * Reduces a grid of aurora values to the curtains one observer can see, and caches the results.
 * Each grid point is filtered by strength, distance and horizon, then turned into an azimuth, a
 * width and an opacity. The cache holds a limited number of results by key and remembers the
 * current one, while separate rules decide whether a time is live and whether a stored entry is
 * still fresh enough.
 */
#include "viewfinder/overlays/core/aurora_overlay_cells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

using common::AuroraGridPoint;

TEST(AuroraOverlayCells, TheGridIsReducedToTheCellsAnObserverSees) {
  const double latitude = 60, longitude = 10;
  // The values are percentages. Only the first and the last point survive, and they come out in
  // grid order, which the indices below rely on.
  const std::vector<AuroraGridPoint> grid = {
      {.longitude = 10, .latitude = 65, .value = 40},    // 556 km north: kept
      {.longitude = 370 - 360, .latitude = 62, .value = 4.9},  // below 5 %: skipped
      {.longitude = 10, .latitude = 81, .value = 90},    // 21° of latitude away: skipped
      {.longitude = 10, .latitude = 60, .value = 90},    // the observer's own point: skipped
      {.longitude = 190, .latitude = 60, .value = 90},   // far side of the pole: too far
      {.longitude = 350, .latitude = 61, .value = 150},  // 350 becomes −10; intensity clamped
  };
  const std::vector<AuroraCurtain> cells = reduceAuroraGrid(grid, latitude, longitude);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_NEAR(cells[0].centreAzimuth, 0, 1e-9);
  // Five degrees of latitude are about 556 km, and the distance is in metres.
  EXPECT_NEAR(cells[0].distance, 556000, 1000);
  EXPECT_DOUBLE_EQ(cells[0].opacity, 0.4);
  const double d = cells[0].distance;
  // 55660 m is half a degree of longitude at the equator. At latitude 65° it shrinks to about 23.5
  // km, which from 556 km away spans about 4.8° in all.
  EXPECT_NEAR(cells[0].azimuthWidth, 2 * std::atan2(std::cos(65 * M_PI / 180) * 55660, d) * 180 / M_PI, 1e-9);
  // The cell lies 20° of longitude to the west and slightly north, so its azimuth falls in the
  // north-west quarter, counted from 0 to 360 rather than as a negative angle.
  EXPECT_GT(cells[1].centreAzimuth, 270);
  EXPECT_LT(cells[1].centreAzimuth, 360);
  EXPECT_DOUBLE_EQ(cells[1].opacity, 1);
}

TEST(AuroraOverlayCells, ACellWhoseTopIsBelowTheHorizonIsLeftOut) {
  // At about 2260 km the 400 km top has sunk below the horizon, short of the 2292 km limit.
  const double latitude = 45;
  const std::vector<AuroraGridPoint> near = {{.longitude = 0, .latitude = latitude + 20.0, .value = 50}};
  const auto kept = reduceAuroraGrid(near, latitude, 0);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_GE(auroraCurtainAngles(kept[0].distance).top, 0);
  // 20.5° is about 2280 km, still inside the distance limit, so it is the horizon check that drops
  // this cell.
  const std::vector<AuroraGridPoint> far = {{.longitude = 0, .latitude = latitude + 20.5, .value = 50}};
  EXPECT_TRUE(reduceAuroraGrid(far, latitude, 0).empty());
}

TEST(AuroraOverlayCells, TheLiveTimeIsWithin45MinutesOfNow) {
  const std::int64_t now = 1'700'000'000'000;
  EXPECT_TRUE(isLiveAuroraTime(now - 44 * 60 * 1000, now));
  // The limit is exclusive: one millisecond short of 45 minutes is live, exactly 45 minutes is
  // not.
  EXPECT_TRUE(isLiveAuroraTime(now + 45 * 60 * 1000 - 1, now));
  EXPECT_FALSE(isLiveAuroraTime(now + 45 * 60 * 1000, now));
}

TEST(AuroraOverlayCells, TheCacheKeepsTwentyFourKeys) {
  AuroraOverlayCache cache;
  for (int i = 0; i < 24; ++i) cache.store("k" + std::to_string(i), {.cells = {}, .madeAtMs = i});
  EXPECT_EQ(cache.size(), 24u);
  ASSERT_NE(cache.find("k0"), nullptr);
  cache.store("k0", {.cells = {{.centreAzimuth = 1}}, .madeAtMs = 99});  // a stored key is replaced, not added
  EXPECT_EQ(cache.size(), 24u);
  // The 25th key pushes out k0. Neither the lookup nor the replacement above made k0 newer, so age
  // counts from the first store.
  cache.store("k24", {});
  EXPECT_EQ(cache.size(), 24u);
  EXPECT_EQ(cache.find("k0"), nullptr) << "the oldest key goes";
  EXPECT_NE(cache.find("k1"), nullptr);
  EXPECT_EQ(cache.currentKey(), "k24");
  EXPECT_TRUE(cache.makeCurrent("k1"));
  // Asking for a key that is gone returns false and leaves the current key as it was.
  EXPECT_FALSE(cache.makeCurrent("k0"));
  EXPECT_EQ(cache.currentKey(), "k1");
}

TEST(AuroraOverlayCells, ALiveEntryServesForFifteenMinutes) {
  const AuroraOverlayData entry{.cells = {}, .madeAtMs = 0};
  EXPECT_TRUE(auroraEntryServes(entry, true, 15 * 60 * 1000));
  EXPECT_FALSE(auroraEntryServes(entry, true, 15 * 60 * 1000 + 1));
  // An entry for a time that is not live has no age limit: this one is over eleven days old.
  EXPECT_TRUE(auroraEntryServes(entry, false, 1'000'000'000));
}

}  // namespace
}  // namespace orvane::viewfinder
