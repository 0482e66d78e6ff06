// The day-night layer on the running raster home map: switched on, the map
// shows the night side and its twilight bands for the planning time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "common/context/planning_context.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/day_night/day_night_host.h"
#include "map/overlays/day_night/day_night_layer.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map.h"
#include "map/surface/internet_probe.h"
#include "support/local_http_server.h"

namespace orvane::map {
namespace {

// A pale tile with a faint grid.
std::string plainTile() {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(QColor(236, 232, 222));
  QPainter painter(&image);
  painter.setPen(QColor(200, 196, 186));
  // The outline runs along the tile's own edge pixels, 0 to 255, so neighbouring tiles draw the
  // grid between them.
  painter.drawRect(0, 0, 255, 255);
  // Painting has to end before the image is encoded below.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Points the process-wide tile hosts and connectivity checks at a local server for one test and
// puts the saved values back afterwards. A test calls showMap() first and then mounts its own
// DayNightHost on the map it gets.
class DayNightMapSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    // Copied by value before anything is overwritten, because the settings are shared by the whole
    // process and TearDown restores them from these copies.
    savedHosts = tileHostSettings();
    savedChecks = connectivityChecks();
    // No tiles: every host is the local server, which answers 404.
    const std::string none = server->baseUrl() + "/none";
    // The pointers let the loop write into the shared settings themselves. The osm entry is in the
    // list too and gets its own address just below.
    for (std::string* host : {&tileHostSettings().amapRoad, &tileHostSettings().amapSatellite,
                              &tileHostSettings().tencentRoad, &tileHostSettings().tencentSatellite,
                              &tileHostSettings().baidu, &tileHostSettings().googleOfficial, &tileHostSettings().ign,
                              &tileHostSettings().esri, &tileHostSettings().maptiler, &tileHostSettings().osm,
                              &tileHostSettings().thunderforest, &tileHostSettings().tianditu,
                              &tileHostSettings().geovis}) {
      *host = none + "{s}";
    }
    // Plain light tiles for the OpenStreetMap style, so that the tint shows.
    tileHostSettings().osm = server->baseUrl() + "/tiles";
    const std::string tile = plainTile();
    // A zoom level has 2^zoom tiles along each axis, so these pairs cover the whole world at zoom
    // 2 (4 × 4 = 16 tiles) and zoom 5 (32 × 32 = 1024). These are the zooms the two tests open the
    // map at; a test at another zoom needs its own pair here.
    for (const auto& [zoom, count] : {std::pair{2, 4}, std::pair{5, 32}}) {
      for (int x = 0; x < count; ++x) {
        for (int y = 0; y < count; ++y) {
          server->route("GET", "/tiles/" + std::to_string(zoom) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png",
                        {.headers = {{"Content-Type", "image/png"}}, .body = tile});
        }
      }
    }
    // Both connectivity checks ask the local server and get a page that holds the expected word,
    // so the outcome does not depend on the machine's own network.
    server->route("GET", "/hotspot", {.body = "<html>Success</html>"});
    connectivityChecks() = {{{server->url("/hotspot"), "Success"}, {server->url("/hotspot"), "Success"}}};
    // The June solstice at 20:51 UTC: dusk over the Atlantic, the Arctic in daylight.
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2024, 6, 20, 20, 51));
  }
  // The order matters: the map goes first, then its server, and the shared settings come back only
  // once no tile fetch or connectivity probe is still running with the test's addresses.
  void TearDown() override {
    map.reset();
    server.reset();
    // Waiting this way keeps the event loop turning, so that outstanding replies can finish and
    // the two counters can fall to zero.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
    tileHostSettings() = savedHosts;
    connectivityChecks() = savedChecks;
    common::PlanningContext::instance().clearPlanningTime();
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }

  // The camera is handed over before the map is built, so the map opens at this target and zoom. A
  // timeout is recorded with EXPECT because a gtest ASSERT cannot leave a function that returns a
  // value; the test then carries on with the map as it is.
  HomeMapState& showMap(common::GeoPoint target, double zoom) {
    homeMapCamera().setPendingCameraExactly(target, 0, 0, zoom);
    map = std::make_unique<HomeMapState>(HomeMap{.style = HomeMapStyle::osm});
    map->resize(900, 520);
    map->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return map->mapReady(); }, 30000));
    return *map;
  }

  // Writes the picture beside the test program for people to look at. Only the saving is checked;
  // the image is not compared with a stored one.
  void save(HomeMapState& home, const char* name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(home.grab().save(folder + "/" + name));
  }

  // Counts by id prefix, so shapes of other layers in the same list do not disturb the result.
  static std::size_t dayNightShapes() {
    std::size_t count = 0;
    for (const MapPolygon& polygon : homeMapItems().shapes()) {
      if (polygon.id.starts_with("day_night_")) ++count;
    }
    return count;
  }

  // Built together with the fixture, so its address is already known when SetUp runs.
  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  TileHostSettings savedHosts;
  std::array<ConnectivityCheck, 2> savedChecks;
  std::unique_ptr<HomeMapState> map;
};

TEST_F(DayNightMapSnapshotTest, TheSwitchShowsAndHidesTheTintOnTheMap) {
  auto& home = showMap({20, -10}, 2);
  // Deleted by hand at the end of the test, before TearDown destroys the map it was given.
  auto* host = new DayNightHost(&home);
  // Gives the event loop time to run, so that shapes arriving late would still be counted by the
  // check for zero.
  QTest::qWait(200);
  EXPECT_EQ(dayNightShapes(), 0u) << "switched off";
  save(home, "home_map_day_night_off.png");

  homeMapLayerFlags().dayNight.setValue(true);
  // The shapes may arrive some time after the switch, hence the polling; the short wait that
  // follows leaves time for painting before the grab.
  ASSERT_TRUE(QTest::qWaitFor([] { return dayNightShapes() > 0; }, 30000));
  QTest::qWait(100);
  // The world is wider than the box limits at zoom 2: the whole world is shaded.
  const QImage image = home.grab().toImage();
  save(home, "home_map_day_night_world.png");
  // Night over the Pacific east of Japan (antisolar side), none over the Arctic.
  const auto night = home.screenOffsetOf({10, 160});
  const auto day = home.screenOffsetOf({10, -130});
  ASSERT_TRUE(night && day);
  EXPECT_LT(image.pixelColor(night->toPoint()).lightness(), image.pixelColor(day->toPoint()).lightness());

  // No event loop turn lies between the switch and the count, so the shapes must go within the
  // setValue call.
  homeMapLayerFlags().dayNight.setValue(false);
  EXPECT_EQ(dayNightShapes(), 0u) << "off again: the shapes go at once";
  delete host;
}

TEST_F(DayNightMapSnapshotTest, AZoomedViewShadesItsPaddedBox) {
  // Set before the host exists: the host has to pick up the current value when it is mounted, not
  // just later changes.
  homeMapLayerFlags().dayNight.setValue(true);
  auto& home = showMap({48, 5}, 5);
  auto* host = new DayNightHost(&home);
  ASSERT_TRUE(QTest::qWaitFor([] { return dayNightShapes() > 0; }, 30000));
  QTest::qWait(100);
  save(home, "home_map_day_night_europe_dusk.png");
  const auto padded = DayNightLayer::instance().paddedViewBox();
  ASSERT_TRUE(padded.has_value());
  // Goes through every shape on the map without filtering by id, and checks latitudes only. The
  // 1e-9 degree slack absorbs rounding at the edges of the box.
  for (const MapPolygon& polygon : homeMapItems().shapes()) {
    for (const common::GeoPoint& p : polygon.outerRing) {
      EXPECT_GE(p.latitude, padded->south - 1e-9) << polygon.id;
      EXPECT_LE(p.latitude, padded->north + 1e-9) << polygon.id;
    }
  }
  delete host;
}

}  // namespace
}  // namespace orvane::map
