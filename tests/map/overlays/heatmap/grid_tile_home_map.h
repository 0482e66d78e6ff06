/*
 * Runs the raster home map against a local HTTP server, for tests that need a real map under an
 * overlay. The constructor saves the global tile hosts and connectivity checks, points them at the
 * server and registers drawn tiles; show then opens the map at a camera and waits until its tiles
 * are in. The destructor takes this down in reverse. The settings are process-wide, so two of
 * these must not be alive at once.
 */
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map.h"
#include "map/surface/internet_probe.h"
#include "support/local_http_server.h"

namespace orvane::map {

// The raster home map on OpenStreetMap-style tiles served by a local server:
// plain land tiles with a graticule at the zooms the snapshots use, so that
// overlays can be seen over a map without the internet.
class GridTileHomeMap {
 public:
  GridTileHomeMap() {
    HomeMapController::instance().resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    savedHosts_ = tileHostSettings();
    savedChecks_ = connectivityChecks();
    // No route is registered under /none. The other tile hosts point there, so a request to one of
    // them stays on the local server.
    const std::string none = server->baseUrl() + "/none";
    for (std::string* host : {&tileHostSettings().amapRoad, &tileHostSettings().amapSatellite,
                              &tileHostSettings().tencentRoad, &tileHostSettings().tencentSatellite,
                              &tileHostSettings().baidu, &tileHostSettings().googleOfficial, &tileHostSettings().ign,
                              &tileHostSettings().esri, &tileHostSettings().maptiler,
                              &tileHostSettings().thunderforest, &tileHostSettings().tianditu,
                              &tileHostSettings().geovis}) {
      *host = none + "{s}";
    }
    tileHostSettings().osm = server->baseUrl() + "/osm";
    for (int z = 0; z <= 10; ++z) {
      const int count = 1 << z;
      for (int x = 0; x < count; ++x) {
        for (int y = 0; y < count; ++y) {
          // Up to zoom 3 the whole world is served, 85 tiles in total. Deeper zooms keep at most 7
          // x 7 tiles around the wanted one; zoom 10 alone would otherwise need 1024 x 1024.
          if (z > 3 && (x < wantedX(z) - 3 || x > wantedX(z) + 3 || y < wantedY(z) - 3 || y > wantedY(z) + 3)) {
            continue;
          }
          server->route("GET", "/osm/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y) + ".png",
                        testing::LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}},
                                                           .body = tile(z, x, y)});
        }
      }
    }
    server->route("GET", "/hotspot", {.body = "<html>Success</html>"});
    // Both connectivity checks fetch the local page, whose body contains the expected word, so the
    // probes can succeed without the internet.
    connectivityChecks() = {{{server->url("/hotspot"), "Success"}, {server->url("/hotspot"), "Success"}}};
  }
  ~GridTileHomeMap() {
    // The order matters: the map goes first so that it starts no more requests, then running tile
    // fetches and probes get up to 20 seconds to finish while the server can still answer. The
    // saved settings come back after that.
    map.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
    server.reset();
    tileHostSettings() = savedHosts_;
    connectivityChecks() = savedChecks_;
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }

  // Shows the map at the camera and waits for its tiles.
  HomeMapState& show(common::GeoPoint centre, double zoom, QSize size) {
    // The camera is set before the map is created, so the map opens there and does not first load
    // tiles for another place.
    homeMapCamera().setPendingCameraExactly(centre, 0, 0, zoom);
    map = std::make_unique<HomeMapState>(HomeMap{.style = HomeMapStyle::osm});
    map->resize(size);
    map->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return map->mapReady(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // Repaints at once on each poll, so that the count read next belongs to a view that has
          // just been painted.
          map->mapView()->repaint();
          return map->mapView()->tilesLoading() == 0;
        },
        30000));
    return *map;
  }

  // Initialised before the constructor body, which already needs its address, and declared before
  // map, so that member destruction too would end the map first.
  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  std::unique_ptr<HomeMapState> map;

 private:
  // The tiles kept at the deeper zooms: around Zurich (47.35 N, 8.5 E).
  static int wantedX(int z) { return static_cast<int>((8.5 + 180) / 360 * (1 << z)); }
  // The Web Mercator row of the latitude, counted from the north. At zoom 9 the fraction is about
  // 0.3503, and 0.3503 x 512 gives row 179; the column is 188.5 / 360 x 512, which gives 268.
  static int wantedY(int z) {
    const double s = std::sin(47.35 * M_PI / 180);
    return static_cast<int>((0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * (1 << z));
  }

  // Draws one tile as a PNG. The fill alternates with the parity of x + y, and the label names
  // zoom, column and row, so a misplaced tile shows in a snapshot.
  static std::string tile(int z, int x, int y) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(((x + y) % 2) ? QColor(0xE8, 0xE4, 0xD8) : QColor(0xE2, 0xDE, 0xD0));
    QPainter painter(&image);
    painter.setPen(QColor(0xB8, 0xC4, 0xCC));
    painter.drawRect(0, 0, 255, 255);
    painter.setPen(QColor(0x9A, 0x9A, 0x90));
    painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter,
                     QString("%1/%2/%3").arg(z).arg(x).arg(y));
    // Painting has to end before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
  }

  TileHostSettings savedHosts_;
  std::array<ConnectivityCheck, 2> savedChecks_;
};

}  // namespace orvane::map
