#include <gtest/gtest.h>

#include <cmath>

#include "map/surface/core/map_camera.h"
#include "map/surface/core/map_projection.h"
#include "map/surface/core/marker_layout.h"
#include "common/geo/datum_tile_source.h"

namespace orvane::map {
namespace {

TEST(MapProjectionTest, RoundTripsInBothReferences) {
  for (const auto crs : {MapCrs::epsg3857, MapCrs::bd09}) {
    for (const common::GeoPoint p : {common::GeoPoint{39.915, 116.404}, common::GeoPoint{-33.86, 151.21},
                                     common::GeoPoint{0.5, -0.5}, common::GeoPoint{60.1, 24.9}}) {
      SCOPED_TRACE(std::string(crsName(crs)) + " " + std::to_string(p.latitude));
      const auto back = unprojectFromWorld(crs, projectToWorld(crs, p));
      EXPECT_NEAR(back.latitude, p.latitude, 1e-6);
      EXPECT_NEAR(back.longitude, p.longitude, 1e-6);
    }
  }
  const auto origin = projectToWorld(MapCrs::epsg3857, {0, 0});
  EXPECT_DOUBLE_EQ(origin.x, 128);
  EXPECT_NEAR(origin.y, 128, 1e-9);
}

TEST(MapProjectionTest, Bd09MercatorMatchesItsTilesAndScale) {
  // Baidu's published Mercator of Tiananmen (BD-09 116.404, 39.915) lies near
  // x 12958160, y 4825907.
  const auto m = latLngToBd09Mercator({39.915, 116.404});
  EXPECT_NEAR(m.x, 12958160, 50);
  EXPECT_NEAR(m.y, 4825907, 50);
  // At the same place, a BD-09 view at zoom z + offset shows the scale of a
  // Web Mercator view at z (within 1 %, the two Mercators differ slightly).
  const common::GeoPoint a{39.9, 116.4};
  const common::GeoPoint b{39.9, 116.5};
  const double web = projectToWorld(MapCrs::epsg3857, b).x - projectToWorld(MapCrs::epsg3857, a).x;
  const double bd = (projectToWorld(MapCrs::bd09, b).x - projectToWorld(MapCrs::bd09, a).x) * std::exp2(common::kBaiduZoomOffset);
  EXPECT_NEAR(bd / web, 1.0, 0.01);
  EXPECT_TRUE(baiduBandMatches(0, -12890594.86));
  EXPECT_FALSE(baiduBandMatches(0, 12890594.0));
  const auto signs = evaluateBaiduBand(5, -1000, -1000);
  EXPECT_LT(signs.x, 0);
  EXPECT_LT(signs.y, 0);
}

TEST(MapCameraTest, ScreenAndWorldAgreeUnderRotation) {
  const MapViewport viewport{800, 600};
  MapCamera camera{{100, 80}, 5.3, 30};
  for (const common::PlanePoint screen : {common::PlanePoint{0, 0}, common::PlanePoint{799, 10}, common::PlanePoint{400, 300}}) {
    const auto back = worldToScreen(camera, viewport, screenToWorld(camera, viewport, screen));
    EXPECT_NEAR(back.x, screen.x, 1e-9);
    EXPECT_NEAR(back.y, screen.y, 1e-9);
  }
  // A drag moves the content with the pointer, whatever the rotation.
  const common::PlanePoint world{101, 81};
  const auto before = worldToScreen(camera, viewport, world);
  const auto after = worldToScreen(panCameraBy(camera, 25, -40), viewport, world);
  EXPECT_NEAR(after.x - before.x, 25, 1e-9);
  EXPECT_NEAR(after.y - before.y, -40, 1e-9);
  // Zooming about a point keeps it in place.
  const common::PlanePoint focus{650, 120};
  const auto anchor = screenToWorld(camera, viewport, focus);
  const auto zoomed = zoomCameraAround(camera, viewport, focus, 7.1);
  const auto landed = worldToScreen(zoomed, viewport, anchor);
  EXPECT_NEAR(landed.x, focus.x, 1e-6);
  EXPECT_NEAR(landed.y, focus.y, 1e-6);
  EXPECT_DOUBLE_EQ(zoomed.zoom, 7.1);
}

TEST(MapCameraTest, BearingsAndTurns) {
  struct Case {
    double rotation;
    double bearing;
  };
  for (const auto c : {Case{30, 330}, Case{-30, 30}, Case{0, 0}, Case{360, 0}, Case{-725, 5}}) {
    EXPECT_NEAR(bearingOfRotation(c.rotation), c.bearing, 1e-9) << c.rotation;
  }
  EXPECT_DOUBLE_EQ(shortestRotationDelta(350, 10), 20);
  EXPECT_DOUBLE_EQ(shortestRotationDelta(10, 350), -20);
  EXPECT_DOUBLE_EQ(shortestRotationDelta(0, 180), 180);
  const auto half = interpolateCamera({{0, 0}, 2, 350}, {{10, 20}, 4, 10}, 20, 0.5);
  EXPECT_EQ(half, (MapCamera{{5, 10}, 3, 360}));
}

TEST(MapCameraTest, VisibleTilesWrapAndCover) {
  // A camera over the antimeridian at zoom 2 asks tiles x 3 and x 0.
  const MapCamera camera{{0.5, 128}, 2, 0};
  const auto tiles = visibleTiles(camera, {512, 256}, 2, MapCrs::epsg3857);
  ASSERT_FALSE(tiles.empty());
  bool east = false, west = false;
  for (const auto& t : tiles) {
    EXPECT_GE(t.key.x, 0);
    EXPECT_LT(t.key.x, 4);
    EXPECT_GE(t.key.y, 0);
    EXPECT_LT(t.key.y, 4);
    east = east || t.key.x == 3;
    west = west || t.key.x == 0;
  }
  EXPECT_TRUE(east && west);
  EXPECT_EQ(tileZoomFor(11.6, 18), 12);
  EXPECT_EQ(tileZoomFor(19.7, 18), 18);
  EXPECT_TRUE(visibleTiles(MapCamera{{128, 128}, 1, 0}, {1e9, 1e9}, 20, MapCrs::epsg3857).empty());
}

TEST(MarkerLayoutTest, DefaultSizeAndAnchor) {
  EXPECT_EQ(markerAlignment(0.5, 1.0), (common::PlanePoint{0, -1}));
  EXPECT_EQ(markerAlignment(0, 0), (common::PlanePoint{1, 1}));
  // No size: 30 x 40, the anchor (0.5, 1) on the point puts the box above it.
  EXPECT_EQ(markerBoxAt({100, 100}, 0, 0, 0.5, 1.0), (MarkerBox{85, 60, 30, 40}));
  EXPECT_EQ(markerBoxAt({100, 100}, 20, 10, 0, 0), (MarkerBox{100, 100, 20, 10}));
}

TEST(MapProjectionTest, BaiduTilesFindTheirOverlayRectangle) {
  // A BD-09 map tile over Beijing cut from WGS-84 overlay tiles a zoom lower.
  const auto world = projectToWorld(MapCrs::bd09, {39.9, 116.4});
  const int z = 12;
  const int x = static_cast<int>(std::floor(world.x * std::exp2(z) / 256));
  const int y = static_cast<int>(std::floor(world.y * std::exp2(z) / 256));
  const auto rect = common::bd09TileSource(x, y, z, 18, &bd09MercatorToLatLng);
  EXPECT_EQ(rect.zoom, 11);
  // 256 BD-09 pixels are 256 * 2^offset Web Mercator pixels at z, half that at z - 1.
  EXPECT_NEAR(rect.right - rect.left, 128 * std::exp2(common::kBaiduZoomOffset), 4);
  const common::GeoPoint centre = webMercatorUnproject({(rect.left + rect.right) / 2 / std::exp2(11),
                                                                (rect.top + rect.bottom) / 2 / std::exp2(11)});
  EXPECT_NEAR(centre.latitude, 39.9, 0.1);
  EXPECT_NEAR(centre.longitude, 116.4, 0.1);
}

}  // namespace
}  // namespace orvane::map
