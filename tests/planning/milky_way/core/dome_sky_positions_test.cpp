// The sky dome's galactic grid, the Moon of its icon and the figure stars it
// draws.
#include <gtest/gtest.h>

#include "base/zoned_date_time.h"
#include "planning/milky_way/core/dome_figure_stars.h"
#include "planning/milky_way/core/dome_sky_positions.h"
#include "planning/milky_way/core/galactic_alt_az_grid.h"

namespace orvane::planning {
namespace {

base::ZonedDateTime at(int y, int mo, int d, int h, int mi = 0) { return base::ZonedDateTime::utc(y, mo, d, h, mi); }

TEST(GalacticAltAzGridTest, StepsOfFourGiveFortySixRowsOfNinetyOnePointsPoleToPole) {
  const auto grid = galacticAltAzGrid(at(2026, 7, 20, 4), 4, 4, 32, -111);
  ASSERT_EQ(grid->size(), 46u);
  for (const auto& row : *grid) ASSERT_EQ(row.size(), 91u);
  EXPECT_DOUBLE_EQ(grid->front().front().b, 90);
  EXPECT_DOUBLE_EQ(grid->back().front().b, -90);
  EXPECT_DOUBLE_EQ(grid->front().front().l, -180);
  EXPECT_DOUBLE_EQ(grid->front().back().l, 180);
  EXPECT_DOUBLE_EQ((*grid)[1][1].b, 86);
  EXPECT_DOUBLE_EQ((*grid)[1][1].l, -176);
  // Every point of the north galactic pole's row is the same direction.
  for (const auto& point : grid->front()) EXPECT_NEAR(point.altitude, grid->front().front().altitude, 1e-6);
  // Other steps: 10 degrees give 19 rows of 37.
  const auto coarse = galacticAltAzGrid(at(2026, 7, 20, 4), 10, 10, 32, -111);
  EXPECT_EQ(coarse->size(), 19u);
  EXPECT_EQ(coarse->front().size(), 37u);
}

TEST(GalacticAltAzGridTest, OneInstantPlaceAndStepsAreComputedOnceAndServedFromTheCache) {
  const base::ZonedDateTime t = at(2026, 8, 1, 3);
  const auto first = galacticAltAzGrid(t, 4, 4, -31.3, 149.1);
  // The same instant read in another zone is the same key.
  const auto again = galacticAltAzGrid(base::ZonedDateTime(t.microsecondsSinceEpoch(), 10 * 3600), 4, 4, -31.3, 149.1);
  EXPECT_EQ(first, again);
  const auto later = galacticAltAzGrid(base::ZonedDateTime::fromMillisecondsSinceEpoch(t.millisecondsSinceEpoch() + 1),
                                       4, 4, -31.3, 149.1);
  EXPECT_NE(first, later);
  EXPECT_NE(first, galacticAltAzGrid(t, 4, 4, -31.3, 149.2));
  EXPECT_NE(first, galacticAltAzGrid(t, 4, 5, -31.3, 149.1));
  // A step of zero would never end: no grid.
  EXPECT_TRUE(galacticAltAzGrid(t, 0, 4, -31.3, 149.1)->empty());
}

TEST(MoonDomeStateTest, TheElongationIsNearZeroAtNewMoonAndHalfATurnAtFullMoon) {
  // New Moon 2025-01-29 12:36 UTC, full Moon 2025-01-13 22:27 UTC.
  const MoonDomeState fresh = moonDomeState(at(2025, 1, 29, 12, 36).millisecondsSinceEpoch(), 48, 11);
  EXPECT_LT(std::min(fresh.elongation, 360 - fresh.elongation), 0.5);
  const MoonDomeState full = moonDomeState(at(2025, 1, 13, 22, 27).millisecondsSinceEpoch(), 48, 11);
  EXPECT_NEAR(full.elongation, 180, 0.5);
  // The full Moon stands high in a winter midnight sky of Munich, the new one below.
  EXPECT_GT(full.altitude, 40);
  EXPECT_LT(moonDomeState(at(2025, 1, 29, 0).millisecondsSinceEpoch(), 48, 11).altitude, 0);
}

map::CatalogStar star(double raHours, double dec, double magnitude, double colourIndex = 0.5) {
  return {.rightAscension = raHours, .declination = dec, .magnitude = magnitude, .colourIndex = colourIndex};
}

TEST(DomeFigureStarsTest, ALineNeedsBothEndsUpButAVisibleEndStarIsStillDrawn) {
  // From the north pole the altitude is the declination: stars 0 and 1 up,
  // 2 below the horizon, 3 of no figure.
  const std::vector<map::CatalogStar> stars{star(3, 60, -1.46, 0.0), star(5, 30, 5, 1.2), star(7, -30, 2),
                                            star(9, 70, 1)};
  const std::vector<map::StarSegment> segments{{0, 1}, {1, 2}, {2, 0}, {0, 9}};
  const HorizonStarFrame frame(at(2026, 3, 1, 0).millisecondsSinceEpoch(), 90, 0);
  const DomeFigureStars figures = domeFigureStars(stars, segments, frame, {200, 200}, 180);
  ASSERT_EQ(figures.lines.size(), 1u);
  ASSERT_EQ(figures.stars.size(), 2u);
  // Each star once, in the order the figures first name them.
  EXPECT_DOUBLE_EQ(figures.stars[0].radius, 2.6);
  EXPECT_DOUBLE_EQ(figures.stars[0].colourIndex, 0.0);
  EXPECT_DOUBLE_EQ(figures.stars[1].radius, 0.7);
  EXPECT_EQ(figures.lines[0].from, figures.stars[0].at);
  EXPECT_EQ(figures.lines[0].to, figures.stars[1].at);
  // Declination 60 from the pole: a third of the way out (within the day's precession).
  const double r = std::hypot(figures.stars[0].at.x - 200, figures.stars[0].at.y - 200);
  EXPECT_NEAR(r, 60, 0.5);
}

}  // namespace
}  // namespace orvane::planning
