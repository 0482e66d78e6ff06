/*
 * Checks which base layers are marked as WGS-84 imagery on the GCJ-02 grid, and what a layer with
 * that mark fetches. The first test reads only the flags that rasterBaseLayers returns for a
 * style. The fixture goes further: it builds a layer through buildRasterTileLayers against a local
 * HTTP server, whose /tile route notes each x and y asked for and answers with a tile coloured by
 * them. Comparing the returned bytes with that tile, and the noted positions with the requested
 * one, tells a tile passed through from one composed of several.
 */
#include "map/surface/raster_base_layers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QUrlQuery>
#include <set>

#include "common/geo/web_mercator.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/raster_tile_layers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;

TEST(RasterBaseLayersTest, OnlyGoogleImageryIsShiftedAndOnlyWhenItIsOffset) {
  TileCatalogueInputs inputs = currentTileCatalogueInputs();
  // Hosts are never asked here; they only have to be set.
  for (std::string* host : {&inputs.hosts.amapSatellite, &inputs.hosts.googleOfficial, &inputs.hosts.googleDefaultMirror,
                            &inputs.hosts.osm}) {
    *host = "https://tiles.test";
  }
  struct Case {
    HomeMapStyle style;
    bool aligned;
    // The whole vector is compared, so a style that returns too many or too few layers fails as
    // well as one with a wrong flag.
    std::vector<bool> shifted;  // per layer, imagery first
  };
  const Case cases[] = {
      {S::googleSatellite, false, {true, false}},
      {S::googleSatellite, true, {false, false}},
      {S::googleOfficialSatellite, false, {true, false}},
      {S::amapHybrid, false, {false, false}},
      {S::osm, false, {false}},
  };
  for (const Case& c : cases) {
    const auto layers = rasterBaseLayers(c.style, true, inputs, c.aligned);
    std::vector<bool> shifted;
    for (const auto& layer : layers) shifted.push_back(layer.wgsOnGcjGrid);
    EXPECT_EQ(shifted, c.shifted) << styleId(c.style) << " aligned " << c.aligned;
  }
}

// One tile of the world grid as a PNG whose colour encodes its x and y.
std::string codedTile(int x, int y) {
  QImage image(256, 256, QImage::Format_RGB32);
  // A channel holds 0 to 255, so the colours repeat every 256 tiles, but direct neighbours still
  // differ. Column 26979, where Beijing lies at zoom 15, gives red 99, and the next column gives
  // 100.
  image.fill(QColor(x % 256, y % 256, 128));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class ShiftedImageryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fetcher is shared by the whole process; tiles kept from an earlier test could be
    // answered without a request, and `asked` would then miss them.
    RasterTileFetcher::instance().clearMemoryCache();
    server.route("GET", "/tile", [this](const testing::RecordedRequest& request) {
      const QUrlQuery query(QString::fromStdString(request.query));
      const int x = query.queryItemValue("x").toInt();
      const int y = query.queryItemValue("y").toInt();
      asked.insert({x, y});
      return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = codedTile(x, y)};
    });
  }
  void TearDown() override {
    // The route's handler uses this fixture, so no request may still be running when the server
    // and `asked` are destroyed.
    EXPECT_TRUE(QTest::qWaitFor([] { return RasterTileFetcher::instance().inFlight() == 0; }, 10000));
  }

  // Numbers the source name on each call (testImagery1, testImagery2), so that the two Beijing
  // cases, which ask for the same tile, do not share a source.
  RasterTileLayer imageryLayer(bool shifted) {
    RasterBaseLayer base{"raster_test_imagery",
                         {{server.baseUrl() + "/tile?x={x}&y={y}&z={z}", {}, 20, 256, std::nullopt, {}},
                          "testImagery" + std::to_string(++sourceCount),
                          false},
                         -10,
                         shifted};
    auto layers = buildRasterTileLayers({base}, tracker, {}, S::googleSatellite, 0, alive);
    EXPECT_EQ(layers.size(), 1u);
    return layers.front();
  }

  // The tile of the world grid at `point` and zoom `z`.
  static std::pair<int, int> tileAt(common::GeoPoint point, int z) {
    const auto fraction = common::webMercatorFraction(point);
    // There are 2^z tiles along each axis, and the cast drops the part within the tile: Zurich's
    // longitude at zoom 15 gives about 17161.5, so column 17161.
    const double n = 1 << z;
    return {static_cast<int>(fraction.x * n), static_cast<int>(fraction.y * n)};
  }

  testing::LocalHttpServer server;
  // Being a set, it counts distinct tiles; asking twice for one position does not make it larger.
  std::set<std::pair<int, int>> asked;
  RasterLoadTracker tracker;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  int sourceCount = 0;
};

TEST_F(ShiftedImageryTest, OffsetImageryInChinaIsCutFromItsOwnGridElsewhereItIsTheTileItself) {
  struct Case {
    const char* where;
    common::GeoPoint point;
    bool shifted;
    bool composed;
  };
  const Case cases[] = {
      {"Beijing, offset imagery", {39.9042, 116.4074}, true, true},
      {"Beijing, aligned imagery", {39.9042, 116.4074}, false, false},
      {"Zurich, offset imagery", {47.3769, 8.5417}, true, false},
  };
  const int z = 15;
  for (const Case& c : cases) {
    asked.clear();
    const auto [x, y] = tileAt(c.point, z);
    const RasterTileLayer layer = imageryLayer(c.shifted);
    EXPECT_EQ(layer.key.ends_with("_wgs"), c.shifted) << c.where;
    const auto bytes = testing::runTask(layer.fetch(x, y, z));
    ASSERT_TRUE(bytes) << c.where;
    if (!c.composed) {
      // The encoded bytes are compared, not the pixels, so the tile must come through exactly as
      // the server sent it.
      EXPECT_EQ(*bytes, codedTile(x, y)) << c.where;
      EXPECT_EQ(asked, (std::set<std::pair<int, int>>{{x, y}})) << c.where;
      continue;
    }
    // GCJ-02 lies a few hundred metres off WGS-84 in Beijing: at zoom 15 the
    // tile is drawn from its WGS-84 neighbours, not from itself alone.
    EXPECT_NE(*bytes, codedTile(x, y)) << c.where;
    EXPECT_GT(asked.size(), 1u) << c.where;
    QImage composed;
    ASSERT_TRUE(composed.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size())));
    EXPECT_EQ(composed.size(), QSize(256, 256)) << c.where;
  }
}

}  // namespace
}  // namespace orvane::map
