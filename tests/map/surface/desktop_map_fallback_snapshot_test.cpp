// The desktop surface with the real raster map: after the Google map's ready
// time-out the raster map shows the served tiles. Tiles come from the local
// server; the snapshot goes into the build folder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QUrlQuery>

#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_camera.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/internet_probe.h"
#include "platform/services/app_lifecycle.h"
#include "support/local_http_server.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// Encodes one 256 px tile as PNG. Neighbours differ in shade by the parity of x + y and carry a
// darker edge, so the tile grid can be seen in the snapshot.
std::string landTile(int x, int y) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill((x + y) % 2 == 0 ? QColor(0x9C, 0xB8, 0x8A) : QColor(0x86, 0xA9, 0x7A));
  QPainter painter(&image);
  painter.setPen(QColor(0x5F, 0x7A, 0x55));
  painter.drawRect(0, 0, 255, 255);
  // Painting has to be finished before the image is encoded below.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST(DesktopMapFallbackSnapshotTest, AfterTheReadyTimeOutTheRasterMapShowsItsTiles) {
  HomeMapController::instance().resetForTesting();
  RasterTileFetcher::instance().clearMemoryCache();
  resetHomeMapChoicesForTesting();
  platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::resumed);
  // Held by pointer so that the server can be shut down before the test waits for the remaining
  // requests.
  auto server = std::make_unique<testing::LocalHttpServer>();
  // Hosts and connectivity checks are shared by the whole process, so copies are kept to put back
  // at the end.
  const TileHostSettings savedHosts = tileHostSettings();
  const auto savedChecks = connectivityChecks();
  // The host template set below ends in {s}; all four numbered paths are served, so it does not
  // matter which one a tile request picks.
  for (const char* s : {"01", "02", "03", "04"}) {
    server->route("GET", std::string("/amap") + s + "/appmaptile", [](const testing::RecordedRequest& request) {
      // The tile indices arrive in the query, and landTile needs them to choose the shade.
      const QUrlQuery query(QString::fromStdString(request.query));
      return testing::LocalHttpServer::Response{
          .headers = {{"Content-Type", "image/png"}},
          .body = landTile(query.queryItemValue("x").toInt(), query.queryItemValue("y").toInt())};
    });
  }
  tileHostSettings().amapRoad = server->baseUrl() + "/amap{s}";
  // Both checks point at this local server, which keeps the outcome independent of a real
  // connection.
  connectivityChecks() = {{{server->url("/none"), "x"}, {server->url("/none"), "x"}}};
  // The Google engine's own tiles stand aside for the served style.
  googleEngineTileSource().setValue(HomeMapStyle::amapStandard);
  homeMapCamera().setPendingCameraExactly({31.23, 121.47}, 0, 0, 12);

  bool firstTile = false;
  {
    GoogleMapsWebSurfaceConfig config{
        .provider = HomeMapProvider::google,
        .readyTimeout = 40ms,
        .buildGoogleMap = [](GoogleWebMap, QWidget* parent) -> QWidget* { return new QWidget(parent); },
        .googleScriptHostAnswers = []() -> QCoro::Task<bool> { co_return false; },
    };
    GoogleMapsWebSurface surface(std::move(config));
    surface.resize(640, 420);
    surface.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface.fellBack(); }, 30000));
    // The wait above also ends when the Google map is replaced; the cast proves that the real
    // raster map took its place.
    auto* map = dynamic_cast<HomeMapState*>(surface.shownMap());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->config().style, HomeMapStyle::amapStandard);
    // Each poll paints at once and then reads the load count, so the picture is taken only when
    // the map is ready and no tile is pending.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          map->mapView()->repaint();
          return map->mapReady() && map->mapView()->tilesLoading() == 0;
        },
        30000));
    firstTile = true;
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(surface.grab().save(folder + "/desktop_map_raster_fallback.png"));
    // The middle of the 640 by 420 surface. Both tile shades and the edge colour have more green
    // than blue, so the check holds wherever the tile borders fall, while a plain grey background
    // would fail it.
    const QColor centre = surface.grab().toImage().pixelColor(320, 210);
    EXPECT_GT(centre.green(), centre.blue()) << "the served land tiles are drawn";
  }
  EXPECT_TRUE(firstTile);
  server.reset();
  // Requests and probes still running are left to finish before the hosts and shared state are put
  // back, so that none reaches into a later test.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
  tileHostSettings() = savedHosts;
  connectivityChecks() = savedChecks;
  resetHomeMapChoicesForTesting();
  HomeMapController::instance().resetForTesting();
}

}  // namespace
}  // namespace orvane::map
