#include "common/geo/datum_tile_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::common::inline geo {
namespace {

// The tile of a WGS-84 point at zoom z.
std::pair<int, int> tileOf(const GeoPoint& point, int z) {
  const PlanePoint pixel = worldPixelOf(point, 256.0 * std::exp2(z));
  return {int(std::floor(pixel.x / 256)), int(std::floor(pixel.y / 256))};
}

TEST(GcjTileSource, OutsideChinaTheTileIsItsOwnSource) {
  const auto [x, y] = tileOf({48.85, 2.35}, 12);  // Paris
  const SourceTileRect source = gcjTileSource(x, y, 12);
  EXPECT_NEAR(source.left, 256.0 * x, 1e-6);
  EXPECT_NEAR(source.top, 256.0 * y, 1e-6);
  EXPECT_NEAR(source.right, 256.0 * (x + 1), 1e-6);
  EXPECT_NEAR(source.bottom, 256.0 * (y + 1), 1e-6);
  EXPECT_EQ(source.zoom, 12);
  EXPECT_TRUE(gcjTileIsUnshifted(x, y, 12));
}

TEST(GcjTileSource, OverBeijingTheSourceShiftsByAFewPixels) {
  const auto [x, y] = tileOf({39.9, 116.4}, 12);
  const SourceTileRect source = gcjTileSource(x, y, 12);
  // GCJ-02 lies east and north of WGS-84 here by a few hundred metres, so
  // the WGS-84 source sits west and south of the tile's own pixels.
  const double dx = source.left - 256.0 * x;
  const double dy = source.top - 256.0 * y;
  EXPECT_LT(dx, -2);
  EXPECT_GT(dx, -40);
  EXPECT_GT(dy, 0.5);
  EXPECT_LT(dy, 40);
  EXPECT_NEAR(source.right - source.left, 256, 0.5);
  EXPECT_FALSE(gcjTileIsUnshifted(x, y, 12));
}

TEST(Bd09TileSource, SourceZoomIsOffsetAndLimited) {
  struct Case {
    int z, maxZoom, sourceZoom;
  };
  for (const Case c : {Case{3, 18, 2}, Case{0, 18, 0}, Case{18, 10, 10}, Case{18, 20, 17}, Case{1, 18, 0}}) {
    EXPECT_EQ(bd09SourceZoom(c.z, c.maxZoom), c.sourceZoom) << c.z << " " << c.maxZoom;
  }
  EXPECT_EQ(bd09OverlayMaxZoom(std::nullopt), 19);
  EXPECT_EQ(bd09OverlayMaxZoom(10), 11);
}

TEST(Bd09TileSource, CornersGoThroughBaiduMetresToWorldPixels) {
  std::vector<std::pair<double, double>> metres;
  // A stand-in projection outside China: metres map straight to degrees, so
  // no datum shift applies and the corners can be checked by hand.
  const Bd09MercatorInverse inverse = [&](double xMetres, double yMetres) {
    metres.emplace_back(xMetres, yMetres);
    return GeoPoint{yMetres / 100.0, xMetres / 100.0};
  };
  const SourceTileRect source = bd09TileSource(10, -3, 17, 18, inverse);
  ASSERT_EQ(metres.size(), 2u);
  // At zoom 17 a Baidu tile spans 512 m.
  EXPECT_DOUBLE_EQ(metres[0].first, 5120);
  EXPECT_DOUBLE_EQ(metres[0].second, 1536);
  EXPECT_DOUBLE_EQ(metres[1].first, 5632);
  EXPECT_DOUBLE_EQ(metres[1].second, 1024);
  EXPECT_EQ(source.zoom, 16);
  const double world = 256.0 * std::exp2(16);
  const PlanePoint a = worldPixelOf({15.36, 51.2}, world);
  const PlanePoint b = worldPixelOf({10.24, 56.32}, world);
  EXPECT_DOUBLE_EQ(source.left, a.x);
  EXPECT_DOUBLE_EQ(source.top, a.y);
  EXPECT_DOUBLE_EQ(source.right, b.x);
  EXPECT_DOUBLE_EQ(source.bottom, b.y);
}

TEST(Bd09TileSource, PolarLatitudesClampToTheWorldEdges) {
  const Bd09MercatorInverse inverse = [](double, double yMetres) {
    return GeoPoint{yMetres > -128 ? 89.0 : -89.0, -60.0};
  };
  const SourceTileRect source = bd09TileSource(0, 0, 0, 18, inverse);
  EXPECT_NEAR(source.top, 0, 1e-6);
  EXPECT_NEAR(source.bottom, 256, 1e-6);
}

}  // namespace
}  // namespace orvane::common::geo
