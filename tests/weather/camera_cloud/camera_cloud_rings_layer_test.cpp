/*
 * Drives the camera's cloud layer from its inputs to what the map gets. A test sets the shared
 * values for pin, bands, heights and model, fills the forecast port with a coroutine that returns
 * a made-up forecast, and runs refreshCloudRings to its end. It then reads the layer's snapshot,
 * the shapes published on the map controller and the tiles that the overlay's provider returns.
 * Layer, controller and values are shared by the whole process, so the fixture resets them around
 * each test. Two groups go without the fixture: one renders tiles directly, the other reads stored
 * band lists.
 */
#include "weather/camera_cloud/camera_cloud_rings_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/date_time.h"
#include "weather/camera_cloud/cloud_tile_worker_client.h"
#include "weather/camera_cloud/core/cloud_scene_sampler.h"
#include "weather/camera_cloud/core/camera_cloud_shapes.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

// Other numbers here depend on this point: cell row 186 and column 32 at a step of 0.25 degrees,
// and tile row 90 at zoom 8. Move them together.
constexpr common::GeoPoint kCamera{46.5, 8.0};

// A forecast of 60 % low cloud over a box of 13 x 13 cells around the camera,
// out of `cellCount` cells asked.
CloudLayerForecast cloudyForecast(std::string modelName = "test model", std::size_t cellCount = 169) {
  CloudLayerForecast forecast{.grid = {.referenceLongitude = kCamera.longitude, .longitudeStep = 0.25,
                                        .searchRadius = 1, .cells = {}},
                               .cellCount = cellCount,
                               .bandHeights = {{CloudBand::low, 1800}},
                               .manualBands = {},
                               .pressureLevelBands = {CloudBand::low},
                               .groundElevation = std::nullopt,
                               .modelName = std::move(modelName),
                               .runTime = "2026-12-19T12:00Z"};
  // At 0.25 degrees a cell, rows 180 to 192 span latitudes 45 to 48 and columns 26 to 38 span
  // longitudes 6.5 to 9.5. The camera sits in the middle cell. The 13 x 13 = 169 cells match the
  // default cellCount, so the forecast counts as complete.
  for (int row = 180; row <= 192; ++row) {
    for (int column = 26; column <= 38; ++column) {
      // The first value is the low band's cover in percent. The other two bands stay unknown,
      // which differs from a cover of 0.
      forecast.grid.cells[cloudGridKey(row, column)].values = {60.0, std::nullopt, std::nullopt};
    }
  }
  return forecast;
}

class CameraCloudRingsLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both singletons keep their state from earlier tests, so they are cleared before follow
    // switches the layer on.
    map::HomeMapController::instance().resetForTesting();
    layer().resetForTesting();
    // Switched on by the map's snapshot of now.
    layer().follow(true, base::DateTime::now());
    // The common starting point: one band shown, no heights set by hand, no model chosen, and a
    // pin. Tests change only what they are about.
    cameraCloudShownBands().setValue({CloudBand::low});
    cameraCloudBandHeights().setValue({});
    cameraCloudModelOverride().setValue(std::nullopt);
    map::cameraPinLocation().setValue(kCamera);
  }
  void TearDown() override {
    // Everything SetUp or a test may have changed goes back, the pin included, because other tests
    // in the same process read the same values.
    layer().resetForTesting();
    cameraCloudShownBands().setValue({CloudBand::low});
    cameraCloudBandHeights().setValue({});
    cameraCloudModelOverride().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }

  static CameraCloudRingsLayer& layer() { return CameraCloudRingsLayer::instance(); }
  static const map::HomeMapController& controller() { return map::HomeMapController::instance(); }
  // The layer publishes its shapes under its own owner key and takes the key away when there is
  // nothing to draw, so the key's presence is the answer.
  static bool ringsDrawn() { return controller().items().overlayShapes().contains(kCameraCloudRingsOwner); }
  // Reports the latest snapshot, so it says something about a change only after a refresh has run
  // to its end.
  static CameraCloudStatus status() { return layer().snapshot().value().status; }
};

TEST_F(CameraCloudRingsLayerTest, NoBandOrNoPinIsIdleWithNothingDrawn) {
  cameraCloudShownBands().setValue({});
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(status(), CameraCloudStatus::idle);
  EXPECT_FALSE(ringsDrawn());

  cameraCloudShownBands().setValue({CloudBand::low});
  testing::runTask(layer().refreshCloudRings());
  // Rings must be there first, or the check after removing the pin would pass without anything
  // having been cleared. No forecast port is filled here, and the rings appear all the same.
  EXPECT_TRUE(ringsDrawn());
  map::cameraPinLocation().setValue(std::nullopt);
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(status(), CameraCloudStatus::idle);
  EXPECT_FALSE(ringsDrawn());
}

TEST_F(CameraCloudRingsLayerTest, WithoutAForecastTheRingsOfTheKnownHeightsStay) {
  struct Case {
    const char* name;
    bool portFilled;
    CameraCloudCompletion completion;
    CameraCloudStatus expected;
  };
  // The first case leaves the port empty, so its completion value is not used. A missing service
  // has to look the same as a failed request.
  for (const Case& c : {Case{"no forecast service", false, CameraCloudCompletion::failed, CameraCloudStatus::failed},
                        Case{"failed", true, CameraCloudCompletion::failed, CameraCloudStatus::failed},
                        Case{"quota", true, CameraCloudCompletion::quota, CameraCloudStatus::quota}}) {
    // Lives for one pass of the loop only, so one case's fill does not carry over into the next.
    std::optional<testing::ScopedPortFill<CameraCloudForecastPort>> fill;
    if (c.portFilled) {
      fill.emplace(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
        // A coroutine lambda reads its captures from the lambda object, not from its own frame.
        // The port has to keep this function until the task is done, which holds because runTask
        // finishes inside the pass.
        port.fetchForecast = [completion = c.completion](auto, auto, auto, auto) -> QCoro::Task<CameraCloudForecastResult> {
          co_return CameraCloudForecastResult{.forecast = std::nullopt, .completion = completion};
        };
      });
    }
    // Gives the low band a height without any forecast. That is what the rings are drawn from, and
    // the row must name the source as manual.
    cameraCloudBandHeights().setValue({{CloudBand::low, 2500}});
    testing::runTask(layer().refreshCloudRings());
    EXPECT_EQ(status(), c.expected) << c.name;
    EXPECT_TRUE(ringsDrawn()) << c.name;
    // Tiles need a forecast, rings do not.
    EXPECT_FALSE(layer().tileOverlayId()) << c.name;
    const auto& rows = layer().snapshot().value().activeRows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].height, 2500);
    EXPECT_EQ(rows[0].heightSource, CloudHeightSource::manual);
    // All three bands are listed even when hidden, while activeRows holds just the one shown.
    EXPECT_EQ(layer().snapshot().value().allRows.size(), 3u);
  }
}

TEST_F(CameraCloudRingsLayerTest, AForecastGivesHeightsTilesAndANewOverlayPerResult) {
  std::string model;
  testing::ScopedPortFill<CameraCloudForecastPort> fill(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
    port.fetchForecast = [&model](auto, auto, std::string asked, auto) -> QCoro::Task<CameraCloudForecastResult> {
      model = asked;
      // The second model's answer sampled only half the cells it asked for.
      const std::size_t cellCount = asked == "icon_seamless" ? 338 : 169;
      co_return CameraCloudForecastResult{.forecast = cloudyForecast("test model", cellCount),
                                          .completion = CameraCloudCompletion::complete};
    };
  });
  cameraCloudModelOverride().setValue("gfs_seamless");
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(model, "gfs_seamless");
  // A copy, so the values of the first result remain at hand whatever later refreshes publish.
  const CameraCloudSnapshot first = layer().snapshot().value();
  EXPECT_EQ(first.status, CameraCloudStatus::ready);
  // The label follows the chosen model, not the forecast's own name, which is "test model" here.
  EXPECT_EQ(first.modelLabel, "GFS");
  EXPECT_TRUE(first.computed);
  EXPECT_TRUE(first.coveredFlag);
  EXPECT_FALSE(first.nearlyClearFlag);
  EXPECT_EQ(first.dataCompleteness, 1);
  ASSERT_EQ(first.activeRows.size(), 1u);
  EXPECT_EQ(first.activeRows[0].height, 1800);
  // No height is set by hand, so the forecast's 1800 applies. The source is the pressure level
  // because the forecast lists the low band among its pressureLevelBands.
  EXPECT_EQ(first.activeRows[0].heightSource, CloudHeightSource::pressureLevel);
  // The overlay's id carries the generation, which is how each result gets an overlay of its own.
  const std::string firstId = "camera_cloud_" + std::to_string(layer().generation());
  ASSERT_EQ(layer().tileOverlayId(), firstId);
  ASSERT_TRUE(controller().items().tileOverlays().contains(firstId));
  EXPECT_EQ(controller().items().tileOverlays().at(firstId).zIndex, -7);

  // The tile over the camera carries the forecast's clouds.
  const int zoom = 8;
  // In the usual web map tiling this is column 133: (8 + 180) / 360 x 256 = 133.69, cut down to a
  // whole number.
  const int x = static_cast<int>(tileXFraction(zoom, kCamera.longitude));
  const int y = 90;  // latitude 46.5 at zoom 8
  const std::optional<QByteArray> tile = testing::runTask(controller().items().tileOverlays().at(firstId).provider(x, y, zoom));
  ASSERT_TRUE(tile);
  const QImage clouds = QImage::fromData(*tile);
  EXPECT_EQ(clouds.size(), QSize(256, 256));
  // The middle pixel lies near 7.7 degrees east and 46.6 north, well inside the cloudy box, so it
  // must not be fully transparent.
  EXPECT_GT(qAlpha(clouds.pixel(128, 128)), 0);
  // Kept for looking at; the result of saving is not checked.
  clouds.save(QStringLiteral("camera_cloud_tile.png"));

  cameraCloudModelOverride().setValue("icon_seamless");
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(layer().snapshot().value().modelLabel, "ICON");
  EXPECT_EQ(layer().snapshot().value().dataCompleteness, 0.5) << "cells without a sample count against it";
  const std::string secondId = "camera_cloud_" + std::to_string(layer().generation());
  EXPECT_NE(secondId, firstId);
  EXPECT_TRUE(controller().items().tileOverlays().contains(secondId));
  // The new overlay replaces the old one. Were both left on the map, the clouds of two models
  // would be drawn over each other.
  EXPECT_FALSE(controller().items().tileOverlays().contains(firstId));

  // Switching the layer off has to clear tiles and rings alike, even though the pin, the band and
  // the filled port are still in place.
  layer().follow(false, base::DateTime::now());
  testing::runTask(layer().refreshCloudRings());
  EXPECT_TRUE(controller().items().tileOverlays().empty());
  EXPECT_FALSE(ringsDrawn());
}

TEST_F(CameraCloudRingsLayerTest, EachBandIsShadedIntoALitCloudGridThatTheTilesDraw) {
  CameraCloudGridRequest asked;
  testing::ScopedPortFill<CameraCloudForecastPort> fill(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
    port.fetchForecast = [&asked](CameraCloudGridRequest request, auto, auto,
                                  auto) -> QCoro::Task<CameraCloudForecastResult> {
      // Kept for the checks after the refresh, since the request itself ends with the coroutine.
      asked = std::move(request);
      co_return CameraCloudForecastResult{.forecast = cloudyForecast(), .completion = CameraCloudCompletion::complete};
    };
  });
  cameraCloudShownBands().setValue({CloudBand::low, CloudBand::high});
  testing::runTask(layer().refreshCloudRings());
  // The cells asked for: the camera's among them, at most 900 unless thinned to 16.
  EXPECT_DOUBLE_EQ(asked.cells.columnStep, 0.25);  // 1 / cos 46.5 rounds to 1
  EXPECT_TRUE(asked.cells.cells.size() <= 900 || asked.cells.thinning == 16);
  // The camera's own cell: 46.5 / 0.25 = row 186 and 8 / 0.25 = column 32.
  EXPECT_NE(std::find(asked.cells.cells.begin(), asked.cells.cells.end(), CloudForecastCell{186, 32, 0.25}),
            asked.cells.cells.end());
  ASSERT_TRUE(layer().scenes());
  const std::vector<CloudBandScene>& scenes = *layer().scenes();
  // The forecast knows neither cover nor height for the high band, yet each shown band gets a
  // scene with a lit grid.
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes.front().band(), CloudBand::high);  // drawn first, under the low band
  for (const CloudBandScene& scene : scenes) {
    const std::shared_ptr<const LitCloudGrid>& lit = scene.raster();
    ASSERT_TRUE(lit) << cloudBandName(scene.band());
    EXPECT_GT(lit->rows, 0);
    EXPECT_DOUBLE_EQ(lit->columnStep, 0.125);  // half the forecast's column step
    // One colour per cell. The renderer relies on this and leaves out a grid whose lists do not
    // fit its size, as the next test shows.
    EXPECT_EQ(lit->colours.size(), static_cast<std::size_t>(lit->rows * lit->columns));
    EXPECT_GT(scene.coverGrid().rows, 0);
  }
  EXPECT_DOUBLE_EQ(scenes.back().raster()->highestCover, 60);  // the low band
  // The low band's cover grid reads the forecast's 60 % over the camera.
  EXPECT_NEAR(coverGridValueAt(scenes.back().coverGrid(), kCamera), 60, 1e-9);
}

// Calls the tile renderer directly, without layer, port or workers, so that the lit grid can be
// chosen freely.
TEST(CameraCloudTiles, ALitGridColoursTheCloudsAndHidesWhatTheCameraCannotSee) {
  const CloudLayerForecast forecast = cloudyForecast();
  const auto cells = std::make_shared<const CloudGrid>(forecast.grid);
  LitCloudGrid lit;
  // 41 rows and 49 columns of 0.125 degrees reach from latitude 44 to 49 and from longitude 5 to
  // 11. That covers the forecast's whole box, so no cloudy cell lies outside the lit grid.
  lit.firstLatitude = 44;
  lit.firstLongitude = 5;
  lit.rowStep = 0.125;
  lit.columnStep = 0.125;
  lit.rows = 41;
  lit.columns = 49;
  lit.colours.assign(41 * 49, 0xFFFF0000u);  // red everywhere
  // One value per cell, as with the colours: 1 leaves a cell in full sight of the camera, 0 hides
  // it.
  lit.clearance.assign(41 * 49, 1.0F);
  const auto tileOf = [&](const LitCloudGrid& grid) {
    // The scene gets its own copy of the grid, so changing lit between the calls does not reach
    // into an earlier scene.
    const std::vector<CloudBandScene> scenes{CloudBandScene(CloudBand::low, kCamera, {}, cells,
                                                            std::make_shared<const LitCloudGrid>(grid), 150'000, 1'800,
                                                            Vector3{1, 0, 0})};
    const int zoom = 8;
    return renderCloudOverlayTile(scenes, static_cast<int>(tileXFraction(zoom, kCamera.longitude)), 90, zoom);
  };
  const auto tile = tileOf(lit);
  ASSERT_TRUE(tile);
  const QRgb centre = QImage::fromData(*tile).pixel(128, 128);
  // A ratio instead of an exact colour leaves room for changes of tint on the way into the tile.
  EXPECT_GT(qRed(centre), 3 * qBlue(centre));

  lit.clearance.assign(41 * 49, 0.0F);  // nothing of it in sight
  // A tile with nothing to show is absent, not an empty picture.
  EXPECT_FALSE(tileOf(lit));

  // Now 2008 colours stand against 41 x 49 = 2009 cells. The clearance is still 0 everywhere, so
  // getting a tile again proves that the whole grid was ignored, clearance included.
  lit.colours.pop_back();  // a grid that does not hold its cells is left out
  EXPECT_TRUE(tileOf(lit));
}

TEST_F(CameraCloudRingsLayerTest, BothTileWorkersDrawTheNewestForecast) {
  // Read by reference inside the port, so the same fill can serve a cloudy forecast first and a
  // clear one later.
  bool clear = false;
  testing::ScopedPortFill<CameraCloudForecastPort> fill(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
    port.fetchForecast = [&clear](auto, auto, auto, auto) -> QCoro::Task<CameraCloudForecastResult> {
      CloudLayerForecast forecast = cloudyForecast();
      if (clear) {
        for (auto& [key, cell] : forecast.grid.cells) cell.values = {0.0, std::nullopt, std::nullopt};
      }
      co_return CameraCloudForecastResult{.forecast = forecast, .completion = CameraCloudCompletion::complete};
    };
  });
  const int zoom = 8;
  const int x = static_cast<int>(tileXFraction(zoom, kCamera.longitude));
  // Looks the overlay up anew on each call, because every rebuild publishes it under another id.
  const auto tile = [&] {
    return testing::runTask(controller().items().tileOverlays().at(*layer().tileOverlayId()).provider(x, 90, zoom));
  };
  testing::runTask(layer().refreshCloudRings());
  EXPECT_TRUE(tile());
  EXPECT_TRUE(tile());  // the second worker gets the layers too
  clear = true;
  testing::runTask(layer().refreshCloudRings());
  // Asked twice again, so that both workers answer. One that still held the earlier layers would
  // return a cloudy tile here.
  EXPECT_FALSE(tile());
  EXPECT_FALSE(tile());
}

TEST_F(CameraCloudRingsLayerTest, AResultOfAnOlderRebuildIsDropped) {
  int calls = 0;
  testing::ScopedPortFill<CameraCloudForecastPort> fill(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
    port.fetchForecast = [&calls](auto, auto, auto, auto) -> QCoro::Task<CameraCloudForecastResult> {
      ++calls;
      co_return CameraCloudForecastResult{.forecast = cloudyForecast(), .completion = CameraCloudCompletion::partial};
    };
  });
  // A QCoro task starts running when it is called, not when it is awaited. This rebuild is
  // therefore already under way when the next line starts a newer one.
  QCoro::Task<> older = layer().refreshCloudRings();
  testing::runTask(layer().refreshCloudRings());
  const std::optional<std::string> newest = layer().tileOverlayId();
  // Lets the older rebuild run to its end, after which the newer one's overlay must still be the
  // only one on the map.
  testing::runTask(std::move(older));
  EXPECT_EQ(layer().tileOverlayId(), newest);
  // A partial answer still gives an overlay; only the status tells it apart from a complete one.
  EXPECT_EQ(status(), CameraCloudStatus::partial);
  EXPECT_EQ(controller().items().tileOverlays().size(), 1u);
}

TEST_F(CameraCloudRingsLayerTest, ABurstOfPinMovesGivesOneRebuild) {
  // This sets off a rebuild of its own without a task to wait for, so the test runs the event loop
  // and watches the generation instead.
  layer().loadCameraCloudSettings();
  // The settings' own rebuild comes first.
  ASSERT_TRUE(testing::runLoopUntil([] { return layer().generation() > 0; }, std::chrono::seconds(30)));
  // Read only after that first rebuild, or it would be counted as the answer to the moves.
  const int before = layer().generation();
  // Five values in a row, from latitude 46.50 to 46.54, without the event loop running in between.
  // The first equals the pin already set.
  for (int i = 0; i < 5; ++i) map::cameraPinLocation().setValue(common::GeoPoint{kCamera.latitude + 0.01 * i, 8.0});
  ASSERT_TRUE(testing::runLoopUntil([&] { return layer().generation() > before; }, std::chrono::seconds(30)));
  // A second rebuild would follow the first within the refresh delay.
  testing::runLoopFor(std::chrono::milliseconds(2 * CameraCloudRingsLayer::kRefreshDelayMs));
  // Exactly one more: the moves are gathered into a single rebuild instead of one for each.
  EXPECT_EQ(layer().generation(), before + 1);
}

// Draws the published shapes around the camera (plate carrée, 8 degrees
// across) to look at.
void saveShapes(const QString& path) {
  QImage image(600, 600, QImage::Format_ARGB32);
  image.fill(QColor(20, 24, 32));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto at = [](const common::GeoPoint& p) {
    // One degree of latitude takes 75 pixels, so 600 pixels span 8 degrees. Longitude is narrowed
    // by cos 46.5, to about 52 pixels a degree, so that rings look round. The latitude term is
    // subtracted because y grows downwards in an image.
    return QPointF(300 + (p.longitude - kCamera.longitude) * 75 * std::cos(kCamera.latitude * M_PI / 180),
                   300 - (p.latitude - kCamera.latitude) * 75);
  };
  // Shapes must already be published under this key, so call this only after a refresh that drew
  // rings.
  const auto& shapes = map::homeMapItems().overlayShapes().at(kCameraCloudRingsOwner);
  for (const auto& polygon : shapes.polygons) {
    QPolygonF ring;
    for (const auto& p : polygon.outerRing) ring << at(p);
    painter.setPen(QPen(QColor::fromRgba(polygon.strokeColour), polygon.strokeWidth));
    // Closes the ring itself, and with no brush set it draws the outline only.
    painter.drawPolygon(ring);
  }
  for (const auto& line : shapes.polylines) {
    QPolygonF points;
    for (const auto& p : line.points) points << at(p);
    painter.setPen(QPen(QColor::fromRgba(line.colour), line.width * 1.5));
    painter.drawPolyline(points);
  }
  painter.setPen(Qt::white);
  painter.drawEllipse(QPointF(300, 300), 3, 3);
  // Ended by hand so that painting is finished before the image is saved.
  painter.end();
  image.save(path);
}

// SetUp follows the current time, which would make the result depend on when the test runs. A
// fixed moment in UTC replaces it, because shadows and the sunlit edge depend on where the Sun
// stands.
TEST_F(CameraCloudRingsLayerTest, TwilightRingsAroundTheCamera) {
  // Evening twilight over the Alps in December: the Sun just set in the south-west.
  layer().follow(true, base::DateTime::utc(2026, 12, 19, 16, 10));
  layer().loadCameraCloudSettings();
  cameraCloudShownBands().setValue({CloudBand::low, CloudBand::high});
  testing::runTask(layer().refreshCloudRings());
  const auto& shapes = controller().items().overlayShapes().at(kCameraCloudRingsOwner);
  // One ring for each shown band. No forecast port is filled and no heights are set by hand, so
  // these rings do not need either.
  EXPECT_EQ(shapes.polygons.size(), 2u);
  bool shadows = false;
  // Shadow lines are known by the start of their id. How many there are is left open.
  for (const auto& line : shapes.polylines) shadows = shadows || line.id.starts_with("camera_cloud_shadow_");
  EXPECT_TRUE(shadows);
  EXPECT_TRUE(layer().snapshot().value().hasSunlitEdge);
  saveShapes(QStringLiteral("camera_cloud_shapes.png"));
}

TEST(CameraCloudSettings, StoredBandListsAreReadAsTheLayersSheetWroteThem) {
  struct Case {
    const char* stored;
    std::set<CloudBand> expected;
  };
  for (const Case& c : {Case{"low,high", {CloudBand::low, CloudBand::high}}, Case{"", {}},
                        Case{"fog,rain", {CloudBand::mid}}, Case{"mid,,bogus", {CloudBand::mid}}}) {
    // Set before each case, so that a list without a single known name, like "fog,rain", can be
    // seen to leave the earlier choice as it was.
    cameraCloudShownBands().setValue({CloudBand::mid});
    platform::Preferences::instance().setString(map::kPrefHomeMapCameraCloudBand, c.stored);
    loadCameraCloudBands();
    EXPECT_EQ(cameraCloudShownBands().value(), c.expected) << c.stored;
  }
  // Preferences are shared too, so the key is removed and the band put back for whatever runs
  // next.
  platform::Preferences::instance().remove(map::kPrefHomeMapCameraCloudBand);
  cameraCloudShownBands().setValue({CloudBand::low});
}

}  // namespace
}  // namespace orvane::weather
