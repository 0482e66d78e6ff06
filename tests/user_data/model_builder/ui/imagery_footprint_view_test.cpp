// The footprint over aerial imagery: the painter's scale, mapping and scale
// bar, and the imagery view's mosaic, level fallback, cache, gestures and
// card chips, over tiles of a local server. PNGs land in
// root_view_snapshots/.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <regex>

#include "geodata/imagery/core/imagery_tile_checks.h"
#include "geodata/imagery/terrain_imagery_sources.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/tile_catalogue_settings.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/model_builder/ui/footprint_imagery_painter.h"
#include "user_data/model_builder/ui/imagery_footprint_view.h"
#include "user_data/model_builder/ui/imagery_mosaic_loader.h"
#include "user_data/model_builder/ui/model_builder_fixture.h"
#include "user_data/model_builder/ui/model_builder_preview_panel.h"

namespace orvane::user_data {
namespace {

using geodata::ViewfinderSatelliteSource;
using orvane::testing::LocalHttpServer;
using orvane::testing::ScopedPortFill;

// A mesh of one flat rectangle from (x0, y0) to (x1, y1) metres.
common::MeshModel rectangle(double x0, double y0, double x1, double y1) {
  common::MeshModel mesh;
  mesh.vertices = {x0 * 1000, y0 * 1000, 0, x1 * 1000, y0 * 1000, 0, x1 * 1000, y1 * 1000, 0, x0 * 1000, y1 * 1000, 0};
  mesh.faces = {{0, 1, 2}, {0, 2, 3}};
  return mesh;
}

FootprintMosaic greyMosaic(double metresPerPixel) {
  QImage image(768, 768, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(128, 128, 128));
  return FootprintMosaic{image, 384, 384, metresPerPixel, 768};
}

TEST(FootprintImageryPainter, ScaleMappingAndScaleBar) {
  // A 20 m by 10 m footprint at zoom 1 on a 400 px canvas spans 220 px,
  // whatever the imagery's resolution.
  for (const double metresPerPixel : {0.05, 0.3, 2.0}) {
    const FootprintImageryLayout layout(greyMosaic(metresPerPixel), satelliteFootprintBox(rectangle(-10, -5, 10, 5).vertices),
                                        QSizeF(400, 300), 1, {});
    EXPECT_NEAR(layout.groundToCanvas(10, 0).x() - layout.groundToCanvas(-10, 0).x(), 220, 1e-9) << metresPerPixel;
    EXPECT_NEAR(layout.groundToCanvas(0, 5).y() - layout.groundToCanvas(0, -5).y(), -110, 1e-9);
    EXPECT_EQ(layout.groundToCanvas(0, 0), QPointF(200, 150));
  }
  // A tiny footprint is framed as 40 m; zoom and pan scale and move it.
  const FootprintImageryLayout tiny(greyMosaic(0.1), satelliteFootprintBox(rectangle(0, 0, 0.5, 0.3).vertices),
                                    QSizeF(400, 300), 2, QPointF(10, -20));
  EXPECT_NEAR(tiny.groundToCanvas(1, 0).x() - tiny.groundToCanvas(0, 0).x(), 400 * 0.55 / 40 * 2, 1e-9);
  EXPECT_EQ(tiny.groundToCanvas(0, 0), QPointF(210, 130));
  EXPECT_EQ(tiny.mosaicToCanvas(384, 384), QPointF(210, 130));

  // The scale bar: 400 x 0.28 x 0.1 = 11.2 m gives a 10 m bar of 100 px.
  const auto bar = footprintScaleBar(400, 0.1);
  ASSERT_TRUE(bar.has_value());
  EXPECT_DOUBLE_EQ(bar->metres, 10);
  EXPECT_DOUBLE_EQ(bar->pixels, 100);
  EXPECT_FALSE(footprintScaleBar(400, 0).has_value());
  EXPECT_FALSE(footprintScaleBar(400, std::numeric_limits<double>::infinity()).has_value());
  struct Nice {
    double wanted, length;
  };
  for (const auto& c : std::vector<Nice>{{11.2, 10}, {19.9, 10}, {20, 20}, {49, 20}, {50, 50}, {99, 50}, {100, 100},
                                         {1, 1}, {0.3, 0.2}, {0.07, 0.05}, {4.99, 2}}) {
    EXPECT_NEAR(niceScaleLength(c.wanted), c.length, 1e-12) << c.wanted;
  }
}

TEST(FootprintImageryPainter, DrawsFacesBoxCrossAndRepaintsOnChange) {
  const auto mosaic = std::make_shared<const FootprintMosaic>(greyMosaic(0.1));
  // A model lying away from its origin: the cross stays at the marker.
  const auto mesh = std::make_shared<const common::MeshModel>(rectangle(5, 5, 25, 15));
  const FootprintImageryPainter painter{mosaic, mesh, 1, {}, QColor(255, 0, 0)};
  QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::black);
  {
    QPainter p(&canvas);
    painter.paint(p, QSizeF(400, 300));
  }
  const FootprintImageryLayout layout(*mosaic, satelliteFootprintBox(mesh->vertices), QSizeF(400, 300), 1, {});
  // The reddest pixel around a point (lines are antialiased).
  const auto reddest = [&](QPointF at) {
    int red = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) red = std::max(red, canvas.pixelColor(at.toPoint() + QPoint(dx, dy)).red());
    }
    return red;
  };
  const QColor veiled = canvas.pixelColor(20, 150);  // imagery under the veil only
  EXPECT_NEAR(veiled.red(), 128 * (1 - 34 / 255.0), 2);
  const QPoint inside = layout.groundToCanvas(15, 10).toPoint();
  // A face: the accent at 0.28 over the veiled imagery.
  EXPECT_NEAR(canvas.pixelColor(inside).red(), veiled.red() + 0.28 * (255 - veiled.red()), 3);
  EXPECT_NEAR(canvas.pixelColor(inside).green(), veiled.green() * 0.72, 3);
  // The cross at the marker, 7 px either way, and the box's lower edge.
  const QPointF origin = layout.groundToCanvas(0, 0);
  EXPECT_GT(reddest(origin + QPointF(5, 0)), 200);
  EXPECT_GT(reddest(origin + QPointF(0, -6)), 200);
  EXPECT_LT(reddest(origin + QPointF(10, 0)), 150);
  EXPECT_GT(reddest(layout.groundToCanvas(15, 5)), 200);
  EXPECT_LT(reddest(layout.groundToCanvas(15, 7)), 200);
  // The scale bar is white near the bottom left.
  EXPECT_EQ(canvas.pixelColor(30, 300 - 12), QColor(255, 255, 255));

  FootprintImageryPainter same = painter;
  EXPECT_FALSE(same.shouldRepaint(painter));
  same.zoom = 2;
  EXPECT_TRUE(same.shouldRepaint(painter));
  same = painter;
  same.pan = QPointF(1, 0);
  EXPECT_TRUE(same.shouldRepaint(painter));
  same = painter;
  same.mesh = std::make_shared<const common::MeshModel>(*mesh);  // equal content, another mesh
  EXPECT_TRUE(same.shouldRepaint(painter));
  same = painter;
  same.mosaic = std::make_shared<const FootprintMosaic>(*mosaic);
  EXPECT_TRUE(same.shouldRepaint(painter));
}

// A 256-pixel PNG tile of one colour.
std::string pngTile(QColor colour, int side = 256) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

struct TileAddress {
  int x = 0, y = 0, z = 0;
};

TileAddress tileOf(const orvane::testing::RecordedRequest& request) {
  std::smatch match;
  TileAddress tile;
  static const std::regex x("[&?]x=(\\d+)"), y("[&?]y=(\\d+)"), z("[&?]z=(\\d+)");
  if (std::regex_search(request.query, match, x)) tile.x = std::stoi(match[1]);
  if (std::regex_search(request.query, match, y)) tile.y = std::stoi(match[1]);
  if (std::regex_search(request.query, match, z)) tile.z = std::stoi(match[1]);
  return tile;
}

// Serves Google tiles from a local server; `answer` decides each tile.
class ImageryTiles {
 public:
  explicit ImageryTiles(std::function<LocalHttpServer::Response(TileAddress)> answer) {
    server.route("GET", "/tiles", [this, answer = std::move(answer)](const orvane::testing::RecordedRequest& request) {
      const TileAddress tile = tileOf(request);
      asked.push_back(tile);
      return answer(tile);
    });
    saved_ = map::tileHostSettings();
    // Every Google host here: no tile ever leaves for the internet.
    map::tileHostSettings().googleOfficial = server.url("/tiles?");
  }
  ~ImageryTiles() { map::tileHostSettings() = saved_; }
  int askedAt(int z) const {
    return static_cast<int>(std::count_if(asked.begin(), asked.end(), [z](const TileAddress& t) { return t.z == z; }));
  }

  LocalHttpServer server;
  std::vector<TileAddress> asked;

 private:
  map::TileHostSettings saved_;
};

LocalHttpServer::Response ok(QColor colour) { return {.status = 200, .body = pngTile(colour)}; }
LocalHttpServer::Response missing() { return {.status = 404, .body = {}}; }

using ImageryFootprintViewTest = ModelBuilderPageTest;

TEST_F(ImageryFootprintViewTest, TheMosaicFramesTheModelAndGivesUpALevelWithoutItsMiddleTile) {
  // The middle tile at the first level (19 for 50 m at 40 N) fails.
  const common::GeoPoint place{40.0, -3.7};
  const auto imagery = geodata::terrainImageryFor(ViewfinderSatelliteSource::googleOfficial);
  const auto middle = imagery.computeTileForPoint(19, place.latitude, place.longitude);
  goOnline();
  ImageryTiles tiles([&](TileAddress tile) {
    if (tile.z == 19 && tile.x == static_cast<int>(middle.x) && tile.y == static_cast<int>(middle.y)) return missing();
    return ok(tile.z == 18 ? QColor(70, 120, 80) : QColor(120, 90, 60));
  });
  auto mesh = std::make_shared<const common::MeshModel>(rectangle(-25, -10, 25, 10));
  ImageryFootprintView footprint(place, mesh, imagery);
  footprint.resize(396, 190);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !footprint.loading(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(footprint.failed());
  EXPECT_EQ(tiles.askedAt(19), 9);
  EXPECT_EQ(footprint.zoomLevel(), 18);
  EXPECT_EQ(footprint.usableMaximum(), 18);
  ASSERT_NE(footprint.mosaic(), nullptr);
  EXPECT_EQ(footprint.mosaic()->image.size(), QSize(768, 768));
  EXPECT_DOUBLE_EQ(footprint.mosaic()->metresPerPixel, geodata::metresPerImageryPixel(40.0, 18));
  const auto at18 = imagery.computeTileForPoint(18, place.latitude, place.longitude);
  EXPECT_NEAR(footprint.mosaic()->originX, (at18.x - (std::floor(at18.x) - 1)) * 256, 1e-9);
  EXPECT_EQ(footprint.mosaic()->image.pixelColor(384, 384), QColor(70, 120, 80));

  // Zooming in far asks for no finer level than the usable maximum.
  footprint.beginPinch();
  footprint.updatePinch(6);
  footprint.endPinch();
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(tiles.askedAt(19), 9);
  EXPECT_EQ(footprint.scale(), 6);
}

TEST_F(ImageryFootprintViewTest, StartLevelsFollowTheModelsSize) {
  struct Case {
    double latitude, width;
    int level;
  };
  // 50 m at 40 N: log2 613,985 = 19.23; no vertices: the 40 m default.
  for (const auto& c : std::vector<Case>{{40, 50, 19}, {40, 0, 20}, {0, 200, 18}, {60, 10, 21}}) {
    const auto box = c.width > 0 ? satelliteFootprintBox(rectangle(0, 0, c.width, 1).vertices) : FootprintBox{};
    EXPECT_EQ(initialSatelliteZoom(c.latitude, box), c.level) << c.latitude << " " << c.width;
  }
}

TEST_F(ImageryFootprintViewTest, MissingTilesAreCutFromACoarserTileAndTheWorldsEdgeLeftEmpty) {
  const common::GeoPoint place{41.0, 2.1};
  const auto imagery = geodata::terrainImageryFor(ViewfinderSatelliteSource::googleOfficial);
  const auto middle = imagery.computeTileForPoint(19, place.latitude, place.longitude);
  const int mx = static_cast<int>(middle.x), my = static_cast<int>(middle.y);
  goOnline();
  // At 19 the tile right of the middle is missing; level 18 has it.
  ImageryTiles tiles([&](TileAddress tile) {
    if (tile.z == 19 && tile.x == mx + 1 && tile.y == my) return missing();
    return ok(tile.z == 18 ? QColor(200, 40, 40) : QColor(40, 40, 200));
  });
  auto mosaic = orvane::testing::runTask(buildImageryMosaic({}, imagery, 19, place.latitude, place.longitude));
  ASSERT_TRUE(mosaic.has_value());
  EXPECT_EQ(mosaic->image.pixelColor(2 * 256 + 128, 256 + 128), QColor(200, 40, 40));
  EXPECT_EQ(mosaic->image.pixelColor(128, 128), QColor(40, 40, 200));
  EXPECT_EQ(tiles.askedAt(18), 1);

  // Column 0 of the world: the three tiles left of it are left out.
  const auto edge = orvane::testing::runTask(buildImageryMosaic({}, imagery, 15, 10.0, -179.999));
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(edge->image.pixelColor(100, 384).alpha(), 0);
  EXPECT_EQ(edge->image.pixelColor(384, 384).alpha(), 255);
  // A cancelled load answers nothing.
  EXPECT_FALSE(orvane::testing::runTask(buildImageryMosaic([] { return true; }, imagery, 19, 41.0, 2.1)).has_value());
}

TEST_F(ImageryFootprintViewTest, WheelStepsCheckTheLevelOnceAndAFinerLevelHalvesThePixels) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  ImageryTiles tiles([](TileAddress) { return ok(QColor(90, 110, 70)); });
  goOnline();
  MarkerModelBuilderPage* page = open("cu 30 20 10", 45.5, 6.5);
  ASSERT_NE(page, nullptr);
  click(page->previewPanel()->findChild<QPushButton*>("previewChipMap"));
  ImageryFootprintView* footprint = page->previewPanel()->satelliteView();
  ASSERT_NE(footprint, nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !footprint->loading(); }, std::chrono::seconds(10)));
  settle();
  const int level = footprint->zoomLevel();
  const double metresPerPixel = footprint->mosaic()->metresPerPixel;
  snapshot("imagery_footprint_view");

  // Three wheel steps towards the view within 200 ms: one check, 200 ms
  // after the last.
  const int generation = footprint->generation();
  for (int i = 0; i < 12; ++i) {
    QWheelEvent wheel(QPointF(100, 90), footprint->mapToGlobal(QPointF(100, 90)), {}, QPoint(0, 120), Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(footprint, &wheel);
    clock.advance(std::chrono::milliseconds(10));
  }
  EXPECT_NEAR(footprint->scale(), std::pow(1.1, 12), 1e-9);
  EXPECT_EQ(footprint->generation(), generation);
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(footprint->generation(), generation + 1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return footprint->zoomLevel() == level + 1; },
                                            std::chrono::seconds(10)));
  EXPECT_DOUBLE_EQ(footprint->mosaic()->metresPerPixel, metresPerPixel / 2);
  // A double click resets the scale and the pan.
  QTest::mouseDClick(footprint, Qt::LeftButton);
  EXPECT_EQ(footprint->scale(), 1.0);
  EXPECT_EQ(footprint->pan(), QPointF());

  // Leaving the map ends the view.
  click(page->previewPanel()->findChild<QPushButton*>("previewChip3d"));
  EXPECT_EQ(page->previewPanel()->satelliteView(), nullptr);
}

TEST_F(ImageryFootprintViewTest, OfflineTheCachedTilesStillShow) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  const common::GeoPoint place{47.1, 8.3};
  const auto imagery = geodata::terrainImageryFor(ViewfinderSatelliteSource::googleOfficial);
  // The nine tiles of level 20 around the place lie in the offline cache.
  geodata::MbtilesStore* store = geodata::imageryStoreFor(imagery.cacheId);
  ASSERT_NE(store, nullptr);
  const auto point = imagery.computeTileForPoint(20, place.latitude, place.longitude);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      geodata::writeMbtilesTile(*store, 20, static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy,
                                pngTile(QColor(60 + 30 * (dx + 1), 100 + 20 * (dy + 1), 70)));
    }
  }
  ImageryTiles tiles([](TileAddress) { return ok(Qt::white); });
  MarkerModelBuilderPage* page = open("cu 30 20 10", place.latitude, place.longitude);
  ASSERT_NE(page, nullptr);
  page->previewPanel()->chooseMap();
  ImageryFootprintView* footprint = page->previewPanel()->satelliteView();
  ASSERT_NE(footprint, nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !footprint->loading(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(footprint->failed());
  EXPECT_EQ(footprint->zoomLevel(), 20);
  EXPECT_TRUE(tiles.asked.empty());
  settle();
  snapshot("imagery_footprint_offline_cache");

  // Elsewhere nothing is cached: the view says so.
  page->previewPanel()->chooseOrbit();
  MarkerModelBuilderPage* other = open("cu 30 20 10", 44.1, 9.3);
  ASSERT_NE(other, nullptr);
  other->previewPanel()->chooseMap();
  footprint = other->previewPanel()->satelliteView();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !footprint->loading(); }, std::chrono::seconds(10)));
  EXPECT_TRUE(footprint->failed());
  settle();
  snapshot("imagery_footprint_offline_none");
}

TEST(PreviewSourceLabels, AsTabled) {
  const std::vector<std::pair<ViewfinderSatelliteSource, std::string>> table = {
      {ViewfinderSatelliteSource::googleChina, "Google"},    {ViewfinderSatelliteSource::googleOfficial, "Google"},
      {ViewfinderSatelliteSource::amapSatellite, "AMap"},    {ViewfinderSatelliteSource::tencentSatellite, "Tencent"},
      {ViewfinderSatelliteSource::tiandituSatellite, "Tianditu"}, {ViewfinderSatelliteSource::geovisSatellite, "Geovis"},
  };
  for (const auto& [source, label] : table) EXPECT_EQ(previewSourceLabel(source), label);
}

}  // namespace
}  // namespace orvane::user_data
