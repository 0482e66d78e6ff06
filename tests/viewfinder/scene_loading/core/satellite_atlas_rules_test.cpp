#include "viewfinder/scene_loading/core/satellite_atlas_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// About six tiles across the extent: log2(|cos lat| x 40075017 x 6 / extent),
// rounded, kept to 11..19.
TEST(SatelliteAtlasRulesTest, TheZoomPutsAboutSixTilesAcrossTheExtent) {
  // log2 is exactly 12.5 at this extent on the equator.
  const double half = 40075017.0 * 6 / std::pow(2.0, 12.5);
  const struct {
    double extent, latitude;
    int zoom;
  } cases[] = {
      {0, 10, 15},           {-5, 10, 15},           // no extent
      {6000, 0, 15},         {6000, 60, 14},         // 15.29, 14.29
      {100, 0, 19},          {1e6, 0, 11},           // 21.2 and 7.9 kept in range
      {half * 0.999, 0, 13}, {half * 1.001, 0, 12},  // either side of x.5
      {6000, -60, 14},       {6000, 90, 11},         // the cosine's sign; no width at the pole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(imageryZoomForExtent(c.extent, c.latitude), c.zoom) << c.extent << " m at " << c.latitude;
  }
}

TEST(SatelliteAtlasRulesTest, TheAtlasWidensTheScreenBoxAndNamesItsSourceZoomAndBox) {
  const double latitude = 46.05;
  const double metresPerDegreeLongitude = 111320 * std::cos(latitude * std::numbers::pi / 180);
  const common::GeoBox screen{.south = 46.0, .west = 8.0, .north = 46.1, .east = 8.2};
  const SatelliteAtlasRequest request =
      satelliteAtlasRequest(screen, latitude, metresPerDegreeLongitude, "googleSatelliteImagery", 22);
  // 15 % of each span and 0.0004 degrees on every side.
  EXPECT_NEAR(request.box.south, 45.9846, 1e-9);
  EXPECT_NEAR(request.box.north, 46.1154, 1e-9);
  EXPECT_NEAR(request.box.west, 7.9696, 1e-9);
  EXPECT_NEAR(request.box.east, 8.2304, 1e-9);
  // The east-west side (0.2608 degrees at 77 259 m) is the longer one.
  EXPECT_NEAR(request.extent, 20149.27, 0.01);
  EXPECT_EQ(request.zoom, 13);
  EXPECT_EQ(request.key, "googleSatelliteImagery:13:45.985:7.970:46.115:8.230");

  // A source that stops at zoom 12 asks for 12.
  const SatelliteAtlasRequest capped =
      satelliteAtlasRequest(screen, latitude, metresPerDegreeLongitude, "tiandituSatelliteImagery", 12);
  EXPECT_EQ(capped.zoom, 12);
  EXPECT_EQ(capped.key, "tiandituSatelliteImagery:12:45.985:7.970:46.115:8.230");
}

}  // namespace
}  // namespace orvane::viewfinder
