/*
 * Runs the camera cloud layer against the shared map controller and checks which rings and tile
 * overlay a refresh leaves on the map. The layer's inputs are process-wide values, namely its
 * flag, the shown bands, manual heights, the model override and the camera pin, together with a
 * forecast port that a test fills when it wants an answer. The fixture sets these up before a test
 * and resets the layer and controller on both sides of it, because both are single instances.
 * Tests mostly start a refresh themselves and run it to its end; the one about pin moves lets the
 * event loop bring it about.
 */
#include "home/camera_cloud/camera_cloud_rings_layer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include "common/context/planning_context.h"
#include "home/camera_cloud/core/camera_cloud_shapes.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/pins/home_map_pins.h"
#include "map/surface/home_map_layer_flags.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

constexpr common::GeoPoint kCamera{46.5, 8.0};

// A forecast of 60 % low cloud over a box of cells around the camera.
CameraCloudForecast cloudyForecast(std::string modelName = "test model") {
  CameraCloudForecast forecast{.grid = {.referenceLongitude = kCamera.longitude, .longitudeStep = 0.25,
                                        .searchRadius = 1, .cells = {}},
                               .bandHeights = {{CloudBand::low, 1800}},
                               .manualBands = {},
                               .pressureLevelBands = {CloudBand::low},
                               .groundElevation = std::nullopt,
                               .modelName = std::move(modelName),
                               .runTime = "2026-12-19T12:00Z"};
  // The box is 13 by 13 cells around row 186 and column 32, which are 46.5 / 0.25 and 8.0 / 0.25,
  // the camera's own position. That leaves six cells on every side, more than the search radius of
  // 1.
  for (int row = 180; row <= 192; ++row) {
    for (int column = 26; column <= 38; ++column) {
      // The other two entries hold no value, which is different from a forecast of 0 % cloud.
      forecast.grid.cells[cloudGridKey(row, column)].values = {60.0, std::nullopt, std::nullopt};
    }
  }
  return forecast;
}

class CameraCloudRingsLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both are single instances and may still hold shapes or overlays from an earlier test, so
    // they are emptied before the inputs are set.
    map::HomeMapController::instance().resetForTesting();
    layer().resetForTesting();
    map::homeMapLayerFlags().cameraClouds.setValue(true);
    cameraCloudShownBands().setValue({CloudBand::low});
    // Without manual heights or a chosen model, a test that depends on either has to set it
    // itself.
    cameraCloudBandHeights().setValue({});
    cameraCloudModelOverride().setValue(std::nullopt);
    map::cameraPinLocation().setValue(kCamera);
  }
  void TearDown() override {
    layer().resetForTesting();
    // The flag and the pin outlive the fixture, so they are put back here for the tests that
    // follow.
    map::homeMapLayerFlags().cameraClouds.setValue(false);
    map::cameraPinLocation().setValue(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }

  static CameraCloudRingsLayer& layer() { return CameraCloudRingsLayer::instance(); }
  static const map::HomeMapController& controller() { return map::HomeMapController::instance(); }
  // Asks the controller and not the layer, so it tells what is really on the map.
  static bool ringsDrawn() { return controller().overlayShapes().contains(kCameraCloudRingsOwner); }
  static CameraCloudStatus status() { return layer().snapshot().value().status; }
};

TEST_F(CameraCloudRingsLayerTest, NoBandOrNoPinIsIdleWithNothingDrawn) {
  cameraCloudShownBands().setValue({});
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(status(), CameraCloudStatus::idle);
  EXPECT_FALSE(ringsDrawn());

  cameraCloudShownBands().setValue({CloudBand::low});
  // No forecast service is filled in here, yet the rings are drawn. That makes the next step
  // meaningful, since clearing the pin has to take existing rings away.
  testing::runTask(layer().refreshCloudRings());
  EXPECT_TRUE(ringsDrawn());
  map::cameraPinLocation().setValue(std::nullopt);
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(status(), CameraCloudStatus::idle);
  EXPECT_FALSE(ringsDrawn());
}

// The manual height of 2500 is known without any forecast, so the rings are drawn in all three
// cases, while the tiles, which need forecast data, are absent. The status tells a used-up quota
// from other failures, and a port left unfilled counts as failed.
TEST_F(CameraCloudRingsLayerTest, WithoutAForecastTheRingsOfTheKnownHeightsStay) {
  struct Case {
    const char* name;
    bool portFilled;
    CameraCloudCompletion completion;
    CameraCloudStatus expected;
  };
  for (const Case& c : {Case{"no forecast service", false, CameraCloudCompletion::failed, CameraCloudStatus::failed},
                        Case{"failed", true, CameraCloudCompletion::failed, CameraCloudStatus::failed},
                        Case{"quota", true, CameraCloudCompletion::quota, CameraCloudStatus::quota}}) {
    // Stays empty in the first case, which leaves the port unfilled. In the others the fill lasts
    // for one round of the loop only.
    std::optional<testing::ScopedPortFill<CameraCloudForecastPort>> fill;
    if (c.portFilled) {
      fill.emplace(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
        port.fetchForecast = [completion = c.completion](auto, auto, auto, auto) -> QCoro::Task<CameraCloudForecastResult> {
          co_return CameraCloudForecastResult{.forecast = std::nullopt, .completion = completion};
        };
      });
    }
    cameraCloudBandHeights().setValue({{CloudBand::low, 2500}});
    testing::runTask(layer().refreshCloudRings());
    EXPECT_EQ(status(), c.expected) << c.name;
    EXPECT_TRUE(ringsDrawn()) << c.name;
    EXPECT_FALSE(layer().tileOverlayId()) << c.name;
    const auto& rows = layer().snapshot().value().activeRows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].height, 2500);
    EXPECT_EQ(rows[0].heightSource, CloudHeightSource::manual);
    // There is a row for each of the three bands, while activeRows holds just the one that is
    // shown.
    EXPECT_EQ(layer().snapshot().value().allRows.size(), 3u);
  }
}

TEST_F(CameraCloudRingsLayerTest, AForecastGivesHeightsTilesAndANewOverlayPerResult) {
  std::string model;
  testing::ScopedPortFill<CameraCloudForecastPort> fill(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
    port.fetchForecast = [&model](auto, auto, std::string asked, auto) -> QCoro::Task<CameraCloudForecastResult> {
      model = asked;
      co_return CameraCloudForecastResult{.forecast = cloudyForecast(), .completion = CameraCloudCompletion::complete};
    };
  });
  cameraCloudModelOverride().setValue("gfs_seamless");
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(model, "gfs_seamless");
  // A copy, so it keeps the first result when the second refresh changes the layer's snapshot.
  const CameraCloudSnapshot first = layer().snapshot().value();
  EXPECT_EQ(first.status, CameraCloudStatus::ready);
  EXPECT_EQ(first.modelLabel, "GFS");
  EXPECT_TRUE(first.computed);
  EXPECT_TRUE(first.coveredFlag);
  EXPECT_FALSE(first.nearlyClearFlag);
  ASSERT_EQ(first.activeRows.size(), 1u);
  // With no manual height set, the 1800 comes from the forecast's bandHeights, and the source is
  // pressureLevel because the forecast lists the low band in pressureLevelBands.
  EXPECT_EQ(first.activeRows[0].height, 1800);
  EXPECT_EQ(first.activeRows[0].heightSource, CloudHeightSource::pressureLevel);
  // The overlay's id carries the layer's generation, so a new result appears under a new id. After
  // the second refresh the first id must be gone, or two sets of clouds would lie on top of each
  // other.
  const std::string firstId = "camera_cloud_" + std::to_string(layer().generation());
  ASSERT_EQ(layer().tileOverlayId(), firstId);
  ASSERT_TRUE(controller().tileOverlays().contains(firstId));
  EXPECT_EQ(controller().tileOverlays().at(firstId).zIndex, -7);

  // The tile over the camera carries the forecast's clouds.
  const int zoom = 8;
  // At zoom 8 there are 256 tiles across, so longitude 8 lies at 188 / 360 * 256 = 133.7 and the
  // cast cuts it to tile 133.
  const int x = static_cast<int>(tileXFraction(zoom, kCamera.longitude));
  const int y = 90;  // latitude 46.5 at zoom 8
  const std::optional<QByteArray> tile = testing::runTask(controller().tileOverlays().at(firstId).provider(x, y, zoom));
  // Requires that the provider returns a tile and that it decodes to 256 by 256 pixels; the
  // colours are not examined.
  ASSERT_TRUE(tile);
  EXPECT_EQ(QImage::fromData(*tile).size(), QSize(256, 256));

  cameraCloudModelOverride().setValue("icon_seamless");
  testing::runTask(layer().refreshCloudRings());
  EXPECT_EQ(layer().snapshot().value().modelLabel, "ICON");
  const std::string secondId = "camera_cloud_" + std::to_string(layer().generation());
  EXPECT_NE(secondId, firstId);
  EXPECT_TRUE(controller().tileOverlays().contains(secondId));
  EXPECT_FALSE(controller().tileOverlays().contains(firstId));

  map::homeMapLayerFlags().cameraClouds.setValue(false);
  // Changing the flag is followed by a refresh, which clears both the tiles and the rings when the
  // layer is off.
  testing::runTask(layer().refreshCloudRings());
  EXPECT_TRUE(controller().tileOverlays().empty());
  EXPECT_FALSE(ringsDrawn());
}

TEST_F(CameraCloudRingsLayerTest, AResultOfAnOlderRebuildIsDropped) {
  int calls = 0;
  testing::ScopedPortFill<CameraCloudForecastPort> fill(cameraCloudForecastPort, [&](CameraCloudForecastPort& port) {
    port.fetchForecast = [&calls](auto, auto, auto, auto) -> QCoro::Task<CameraCloudForecastResult> {
      ++calls;
      co_return CameraCloudForecastResult{.forecast = cloudyForecast(), .completion = CameraCloudCompletion::partial};
    };
  });
  // Started first but awaited last, so the newer refresh has finished by the time this one is run
  // to its end. The overlay id noted in between must still be the current one, and there must be
  // only one overlay.
  QCoro::Task<> older = layer().refreshCloudRings();
  testing::runTask(layer().refreshCloudRings());
  const std::optional<std::string> newest = layer().tileOverlayId();
  testing::runTask(std::move(older));
  EXPECT_EQ(layer().tileOverlayId(), newest);
  EXPECT_EQ(status(), CameraCloudStatus::partial);
  EXPECT_EQ(controller().tileOverlays().size(), 1u);
}

TEST_F(CameraCloudRingsLayerTest, ABurstOfPinMovesGivesOneRebuild) {
  // From here on a changed pin leads to a rebuild by itself; this test never calls
  // refreshCloudRings.
  layer().loadCameraCloudSettings(common::PlanningContext::instance().clock());
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Read after 600 ms of event handling, so that a rebuild set off by loading the settings is not
  // counted with the burst.
  const int before = layer().generation();
  // The five positions run from latitude 46.50 to 46.54, and no events are handled between them.
  // They therefore reach the layer as one burst, and the generation may go up by 1 only.
  for (int i = 0; i < 5; ++i) map::cameraPinLocation().setValue(common::GeoPoint{kCamera.latitude + 0.01 * i, 8.0});
  wait.restart();
  while (wait.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(layer().generation(), before + 1);
}

TEST(CameraCloudSettings, StoredBandListsAreReadAsTheLayersSheetWroteThem) {
  struct Case {
    const char* stored;
    std::set<CloudBand> expected;
  };
  for (const Case& c : {Case{"low,high", {CloudBand::low, CloudBand::high}}, Case{"", {}},
                        Case{"fog,rain", {CloudBand::mid}}, Case{"mid,,bogus", {CloudBand::mid}}}) {
    // Each case starts from mid, which shows what happens when no stored name is known: "fog,rain"
    // leaves the current choice in place. In "mid,,bogus" the empty and the unknown entry are
    // skipped.
    cameraCloudShownBands().setValue({CloudBand::mid});
    platform::Preferences::instance().setString(map::kPrefHomeMapCameraCloudBand, c.stored);
    loadCameraCloudBands();
    EXPECT_EQ(cameraCloudShownBands().value(), c.expected) << c.stored;
  }
  // This test has no fixture to clean up after it, so it removes the stored preference and sets
  // the shown bands to low itself.
  platform::Preferences::instance().remove(map::kPrefHomeMapCameraCloudBand);
  cameraCloudShownBands().setValue({CloudBand::low});
}

}  // namespace
}  // namespace orvane::home
