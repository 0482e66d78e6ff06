#include "viewfinder/panorama/core/panorama_row_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(PanoramaRowClassTest, HorizonLookupWrapsTheAzimuthIntoTheProfile) {
  const std::vector<double> profile = {1, 2, 3, 4};  // steps of 90 degrees from north
  struct Case {
    double azimuth;
    double elevation;
  };
  for (const Case& c : std::vector<Case>{{0, 1}, {89.9, 1}, {90, 2}, {359.9, 4}, {360, 1}, {-1, 4}, {-270, 2}, {725, 1}}) {
    EXPECT_EQ(horizonElevationAt(profile, c.azimuth), c.elevation) << c.azimuth;
  }
  EXPECT_EQ(horizonElevationAt({}, 123), 0);
}

TEST(PanoramaRowClassTest, WithoutAProfileARowIsLandWhenMostOfItsWeightIsBelowTheHorizonLine) {
  struct Case {
    double pitch;
    PanoramaRowClass expected;
  };
  // 40 degrees high, sampled every 3.3 degrees: centred at -3 seven of the
  // twelve sample rows lie below 0; at -1 six do, and the six above weigh more.
  for (const Case& c : std::vector<Case>{{-3, PanoramaRowClass::land},
                                         {-1, PanoramaRowClass::sky},
                                         {3, PanoramaRowClass::sky},
                                         {-60, PanoramaRowClass::land},
                                         {60, PanoramaRowClass::sky}}) {
    const std::vector<PanoramaRowShot> row = {{50, 40, 0, c.pitch}, {50, 40, 45, c.pitch}};
    EXPECT_EQ(classifyRow(row, {}), c.expected) << c.pitch;
  }
  EXPECT_EQ(classifyRow({}, {}), PanoramaRowClass::sky) << "no weight at all";
}

TEST(PanoramaRowClassTest, TheProfileDecidesByAzimuth) {
  // Mountains 30 degrees high to the east (0..180), flat to the west.
  std::vector<double> profile(360, 0.0);
  for (int i = 0; i < 180; ++i) profile[static_cast<std::size_t>(i)] = 30;
  const std::vector<PanoramaRowShot> east = {{40, 30, 90, 10}};
  const std::vector<PanoramaRowShot> west = {{40, 30, 270, 10}};
  EXPECT_EQ(classifyRow(east, profile), PanoramaRowClass::land);
  EXPECT_EQ(classifyRow(west, profile), PanoramaRowClass::sky);
}

TEST(PanoramaRowClassTest, AShotStraightUpIsSampledAsIfAt89Degrees) {
  // A "horizon" above the zenith everywhere but within 30 degrees of north.
  std::vector<double> profile(360, 95.0);
  for (int i = 0; i < 30; ++i) {
    profile[static_cast<std::size_t>(i)] = 0;
    profile[static_cast<std::size_t>(359 - i)] = 0;
  }
  // 1 degree across at 89 degrees spans 57.3 degrees of azimuth, inside the
  // gap; taken at 90 degrees it would span the whole circle and be land.
  const std::vector<PanoramaRowShot> up = {{1, 2, 0, 90}};
  EXPECT_EQ(classifyRow(up, profile), PanoramaRowClass::sky);
  const std::vector<PanoramaRowShot> wide = {{3, 2, 0, 90}};
  EXPECT_EQ(classifyRow(wide, profile), PanoramaRowClass::land) << "171 degrees across reaches the high part";
}

}  // namespace
}  // namespace orvane::viewfinder
