#include "viewfinder/peaks/core/far_peak_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

TEST(FarPeakSearch, SectorsOfAView) {
  struct Case {
    double headingDegrees, halfDegrees;
    std::vector<int> sectors;
  } cases[] = {
      {350, 20, {11, 0}},
      {0, 180, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {15, 10, {0}},
      {45, 15, {1, 2}},   // 60 degrees starts sector 2
      {45, 14.9, {1}},
      {200, 165, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},  // wide but below pi: walked, twelve at most
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewSectors(c.headingDegrees * kDegree, c.halfDegrees * kDegree), c.sectors) << c.headingDegrees;
  }
}

TEST(FarPeakSearch, BandsAndTheirElevationFloors) {
  EXPECT_EQ(distanceBands(100, 650000), (std::vector<DistanceBand>{{40000, 400, 0, 100000},
                                                                  {100000, 300, 200, 250000},
                                                                  {250000, 300, 2750, 650000}}));
  EXPECT_EQ(distanceBands(100, 120000), (std::vector<DistanceBand>{{40000, 400, 0, 100000}, {100000, 300, 200, 120000}}));
  EXPECT_TRUE(distanceBands(100, 40000).empty());
  EXPECT_TRUE(distanceBands(100, 12000).empty());
  EXPECT_EQ(distanceBands(0, 40001), (std::vector<DistanceBand>{{40000, 400, 100, 40001}}));  // 10.06^2 = 101.2
  EXPECT_EQ(distanceBands(100, 100000).size(), 1u);  // an edge is the band's end, not a new band
  EXPECT_EQ(distanceBands(-20, 100001)[1].minElevation, 600);  // negative heights count as 0: 25.15^2 = 632.6
}

TEST(FarPeakSearch, SectorBoxCoversItsArcs) {
  const double lat = 46, lng = 8;
  const auto box = viewSectorBox(lat, lng, 100000, 0, 15 * kDegree);
  ASSERT_TRUE(box);
  const auto reach = [&](double r, double bearing) { return common::destinationPoint({lat, lng}, r, bearing); };
  EXPECT_NEAR(box->north, reach(100000, 0).latitude + 0.12, 1e-9);
  EXPECT_NEAR(box->south, reach(28000, 15).latitude - 0.12, 1e-9);
  EXPECT_NEAR(box->west, reach(100000, -15).longitude - 0.12, 1e-9);
  EXPECT_NEAR(box->east, reach(100000, 15).longitude + 0.12, 1e-9);
  EXPECT_GT(box->south, lat);  // the eye itself is not inside

  EXPECT_FALSE(viewSectorBox(lat, lng, 100000, 0, 0));  // collapses to a line north
  const auto polar = viewSectorBox(84.5, lng, 200000, 0, 15 * kDegree);
  ASSERT_TRUE(polar);
  EXPECT_EQ(polar->north, 85);
  // Across longitude 180 the box spans nearly all longitudes.
  const auto seam = viewSectorBox(0, 179, 200000, 90 * kDegree, 15 * kDegree);
  ASSERT_TRUE(seam);
  EXPECT_EQ(seam->west, -180);
  EXPECT_GT(seam->east, 179);
}

TEST(FarPeakSearch, SightLinesVoteForTheCellsTheyCross) {
  const double metresPerDegree = std::numbers::pi * 6371008.8 / 180;
  // From just south of 46 N: the 40 km point lies in cell 45, the end at 41 km in cell 46.
  FarSightCellVote vote(45.635, 8.5);
  vote.addSightLine(45.635 + 41000 / metresPerDegree, 8.5);
  EXPECT_EQ(vote.counts(), (std::map<int, int>{{FarSightCellVote::cellKey(45, 8), 1}, {FarSightCellVote::cellKey(46, 8), 1}}));
  vote.addSightLine(45.635 + 39999 / metresPerDegree, 8.5);  // near lines add nothing
  EXPECT_EQ(vote.counts().size(), 2u);
  // A long line crosses its cells once each, however many samples fall in them.
  vote.addSightLine(45.635 + 300000 / metresPerDegree, 8.5);
  EXPECT_EQ(vote.counts().at(FarSightCellVote::cellKey(45, 8)), 2);
  EXPECT_EQ(vote.counts().at(FarSightCellVote::cellKey(47, 8)), 1);
  const auto top = vote.topCells();
  ASSERT_EQ(top.size(), 4u);  // cells 45, 46, 47, 48
  EXPECT_EQ(top[0].second, 8);
  EXPECT_LE(top[0].first, 46);
  EXPECT_LE(top[1].first, 46);

  // South and west of the origin: keys decode to negative indices; at most 16.
  FarSightCellVote south(-33.5, -70.5);
  for (int k = 0; k < 36; ++k) {
    const common::GeoPoint p = common::destinationPoint({-33.5, -70.5}, 400000, k * 10);
    south.addSightLine(p.latitude, p.longitude);
  }
  const auto cells = south.topCells();
  EXPECT_EQ(cells.size(), 16u);
  EXPECT_EQ(south.counts().count(FarSightCellVote::cellKey(-34, -71)), 1u);
  for (const auto& [i, j] : cells) {
    EXPECT_LT(i, -28);
    EXPECT_LT(j, -65);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
