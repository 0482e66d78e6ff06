#include "home/night_sky/night_sky_overlays.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <filesystem>

#include "common/context/planning_context.h"
#include "home/night_sky/core/night_sky_tiles.h"
#include "map/overlays/home_map_controller.h"
#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

class NightSkyOverlaysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    auroraLayerSwitch().setValue(false);
    refreshAuroraOverlay();
    common::PlanningContext::instance().applyPlanningTime(std::nullopt);
    map::HomeMapController::instance().resetForTesting();
  }

  static void pinPlanningTime(std::int64_t ms) {
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(ms, true));
  }
};

TEST_F(NightSkyOverlaysTest, AuroraOverlayFollowsItsSwitchAndTimeSlot) {
  int built = 0;
  const testing::ScopedPortFill fill(nightSkyAuroraPort, [&built](NightSkyAuroraPort& port) {
    port.buildAuroraOverlay = [&built](std::string id) {
      ++built;
      return map::TileOverlay{.id = std::move(id), .tileSize = 256, .opacity = 0.5, .zIndex = -8};
    };
  });
  const auto& overlays = map::HomeMapController::instance().tileOverlays();

  refreshAuroraOverlayIfStale();  // switched off: nothing
  EXPECT_TRUE(overlays.empty());

  auroraLayerSwitch().setValue(true);
  refreshAuroraOverlay();
  ASSERT_TRUE(installedAuroraOverlayId());
  EXPECT_TRUE(installedAuroraOverlayId()->starts_with("aurora_live_"));
  EXPECT_EQ(overlays.size(), 1u);

  const std::int64_t slot = 30 * 60'000;
  const std::int64_t later = (base::DateTime::now().millisecondsSinceEpoch() / slot + 48) * slot;
  pinPlanningTime(later);
  refreshAuroraOverlayIfStale();
  const std::string arc = "aurora_arc_" + std::to_string(later / slot);
  EXPECT_EQ(installedAuroraOverlayId(), arc);
  EXPECT_EQ(overlays.size(), 1u);
  EXPECT_TRUE(overlays.contains(arc));

  const int builds = built;
  pinPlanningTime(later + 20 * 60'000);  // same half hour
  refreshAuroraOverlayIfStale();
  EXPECT_EQ(built, builds);

  auroraLayerSwitch().setValue(false);
  refreshAuroraOverlay();
  EXPECT_FALSE(installedAuroraOverlayId());
  EXPECT_TRUE(overlays.empty());
}

TEST_F(NightSkyOverlaysTest, WithoutAuroraTilesNoOverlayIsInstalled) {
  auroraLayerSwitch().setValue(true);
  refreshAuroraOverlay();
  EXPECT_FALSE(installedAuroraOverlayId());
  EXPECT_TRUE(map::HomeMapController::instance().tileOverlays().empty());
}

TEST_F(NightSkyOverlaysTest, YearlyAtlasOverlays) {
  platform::Preferences::instance().setString(kLightPollutionHostKey, "https://tiles.example/");
  platform::Preferences::instance().setString(kLightPollutionAccessKeyKey, "ABCDEFGH12345678");
  const map::TileOverlay lights = nightLightsOverlay(2019);
  EXPECT_EQ(lights.id, "visible_infrared_2019");
  EXPECT_EQ(lights.urlTemplate,
            "https://tiles.example/tiles/tms/1.0.0/PostGIS:VIIRS_2019@EPSG:900913@png/{z}/{x}/{y}.png"
            "?flipY=true&key=ABCDEFGH12345678");
  EXPECT_EQ(lights.maxNativeZoom, 16);
  EXPECT_EQ(lights.opacity, 0.45);
  EXPECT_EQ(lights.zIndex, -9);
  pinPlanningTime(base::DateTime::utc(2022, 6, 1).millisecondsSinceEpoch());
  EXPECT_EQ(lightPollutionOverlay(2011).id, "light_pollution_2022");
  EXPECT_EQ(lightPollutionTileUrl("SB_2022", 3, 4, 5),
            "https://tiles.example/tiles/tms/1.0.0/PostGIS:SB_2022@EPSG:900913@png/5/3/4.png"
            "?flipY=true&key=ABCDEFGH12345678");
}

QByteArray quadrantPng() {
  QImage image(256, 256, QImage::Format_RGBA8888);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      image.setPixelColor(x, y, x < 128 ? (y < 128 ? Qt::red : Qt::green) : (y < 128 ? Qt::blue : Qt::yellow));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST_F(NightSkyOverlaysTest, TilesAreDownloadedKeptAndCutForDeeperZooms) {
  LocalHttpServer server;
  platform::Preferences::instance().setString(kLightPollutionHostKey, server.baseUrl());
  const std::string path = "/tiles/tms/1.0.0/PostGIS:SB_2020@EPSG:900913@png/8/100/90.png";
  const QByteArray png = quadrantPng();
  server.route("GET", path, {.headers = {{"Content-Type", "image/png"}}, .body = png.toStdString()});

  const std::optional<QByteArray> native = runTask(lightPollutionTile("SB_2020", 100, 90, 8));
  ASSERT_TRUE(native);
  EXPECT_EQ(*native, png);
  EXPECT_TRUE(std::filesystem::exists(lightPollutionTileFile(platform::supportDirectory(), "SB_2020", 100, 90, 8)));

  // Zoom 9, the south-east quarter of the ancestor: all yellow, scaled up.
  const std::optional<QByteArray> deep = runTask(lightPollutionTile("SB_2020", 201, 181, 9));
  ASSERT_TRUE(deep);
  const QImage tile = QImage::fromData(*deep, "PNG");
  ASSERT_EQ(tile.size(), QSize(256, 256));
  EXPECT_EQ(tile.pixelColor(0, 0), QColor(Qt::yellow));
  EXPECT_EQ(tile.pixelColor(255, 255), QColor(Qt::yellow));
  // Zoom 10, north-west of the ancestor's north-east quarter: blue.
  const std::optional<QByteArray> deeper = runTask(lightPollutionTile("SB_2020", 402, 360, 10));
  ASSERT_TRUE(deeper);
  EXPECT_EQ(QImage::fromData(*deeper, "PNG").pixelColor(128, 128), QColor(Qt::blue));
  EXPECT_EQ(server.requestCount(path), 1u);  // the rest came from the cache

  // A missing tile and its descendants are no tile.
  EXPECT_FALSE(runTask(lightPollutionTile("SB_2020", 7, 7, 8)));
  EXPECT_FALSE(runTask(lightPollutionTile("SB_2020", 14, 14, 9)));
}

TEST_F(NightSkyOverlaysTest, NoServiceAddressFetchesNothing) {
  platform::Preferences::instance().setString(kLightPollutionHostKey, "");
  EXPECT_FALSE(runTask(lightPollutionTile("SB_2021", 1, 2, 3)));
}

}  // namespace
}  // namespace orvane::home
