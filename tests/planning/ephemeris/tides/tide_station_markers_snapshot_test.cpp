/*
 * Renders the home map with tide markers into PNG files and checks the colours at station
 * positions. SetUp points tiles and connectivity checks at a local HTTP server, so the picture
 * does not depend on outside servers. shoot builds a fresh map, waits until it is ready, runs the
 * marker update, waits for the tiles and keeps the grabbed image in frame, which pixelOf reads
 * afterwards. Map controller, overlay and host settings are shared by the process, so TearDown
 * puts them back.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map.h"
#include "map/surface/internet_probe.h"
#include "planning/ephemeris/tides/tide_station_markers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// A plain sea-coloured tile with a thin grid, so the markers stand out.
std::string seaTile() {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(QColor(0xCF, 0xE3, 0xF0));
  QPainter painter(&image);
  painter.setPen(QColor(0xB0, 0xC8, 0xD8));
  painter.drawRect(0, 0, 255, 255);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The home map with the tide markers of a few stations near Seattle.
class TideStationMarkersSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map::HomeMapController::instance().resetForTesting();
    map::RasterTileFetcher::instance().clearMemoryCache();
    resetTideMarkerOverlayForTesting();
    // The Sun, Moon and Milky-Way rays point where the clock puts them and
    // are drawn over the markers: on some days across a station's disc.
    map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
    for (map::MapPreference* sky : {&flags.sun, &flags.moon, &flags.milkyWay}) sky->setValue(false);
    // Choosing a station does not move the map, so the camera set below frames the picture.
    tideMarkerOverlayState().focusPoint = [](const TideMapPoint&) {};
    savedHosts = map::tileHostSettings();
    savedChecks = map::connectivityChecks();
    for (const char* s : {"01", "02", "03", "04"}) {
      server->route("GET", std::string("/amap") + s + "/appmaptile", [](const testing::RecordedRequest&) {
        return testing::LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = seaTile()};
      });
    }
    // The routes above serve /amap01 to /amap04, the paths this template gives once {s} is filled
    // in.
    map::tileHostSettings().amapRoad = server->baseUrl() + "/amap{s}";
    server->route("GET", "/hotspot", {.body = "<html>Success</html>"});
    map::connectivityChecks() = {{{server->url("/hotspot"), "Success"}, {server->url("/hotspot"), "Success"}}};
    map::homeMapCamera().setPendingCameraExactly({47.6, -122.4}, 0, 0, 11);
  }
  void TearDown() override {
    // The order matters: map and server go first, then the wait lets fetches and probes still in
    // flight end, and after that the hosts they use are restored. Both counts are shared by the
    // process, so a leftover request would reach into the next test.
    shown.reset();
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return map::RasterTileFetcher::instance().inFlight() == 0 && map::internetProbesInFlight() == 0; }, 20000));
    map::tileHostSettings() = savedHosts;
    map::connectivityChecks() = savedChecks;
    resetTideMarkerOverlayForTesting();
    map::resetHomeMapLayerFlagsForTesting();
    map::HomeMapController::instance().resetForTesting();
  }

  std::shared_ptr<const TideMapGroup> seattle() const {
    auto selection = std::make_shared<TideMapGroup>();
    selection->kind = TideMapKind::station;
    // The focus repeats one of the points, so four markers are expected and not five.
    selection->focus = {"9447130", "Seattle", 47.6026, -122.3393};
    selection->points = {{"9446484", "Tacoma", 47.55, -122.41},
                                 {"9447130", "Seattle", 47.6026, -122.3393},
                                 {"9445958", "Bremerton", 47.5617, -122.6233},
                                 {"9447427", "Shilshole Bay", 47.6769, -122.4058}};
    return selection;
  }

  void shoot(std::shared_ptr<const TideMapGroup> selection, const char* name) {
    // Destroys the old map before the new one is built; the assignment alone would build the new
    // one first and have two alive.
    shown.reset();
    shown = std::make_unique<map::HomeMapState>(map::HomeMap{.style = map::HomeMapStyle::amapStandard});
    map::HomeMapState& map = *shown;
    map.resize(420, 360);
    map.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.mapReady(); }, 30000));
    testing::runTask(updateTideStationMarkers(std::move(selection)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Painting comes first on each poll, so the count is read after the view could ask for
          // the tiles it needs.
          map.mapView()->repaint();
          return map.mapView()->tilesLoading() == 0;
        },
        30000));
    QTest::qWait(50);
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    frame = map.grab().toImage();
    EXPECT_TRUE(frame.save(folder + "/" + name + ".png"));
  }
  // Needs a finished shoot. A place off the screen gives an invalid colour whose channels read 0,
  // which fails the lower bounds in the colour test.
  QColor pixelOf(double lat, double lng) const {
    const auto offset = shown->screenOffsetOf({lat, lng});
    return offset ? frame.pixelColor(offset->toPoint()) : QColor();
  }

  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  map::TileHostSettings savedHosts;
  std::array<map::ConnectivityCheck, 2> savedChecks;
  QImage frame;
  std::unique_ptr<map::HomeMapState> shown;
};

TEST_F(TideStationMarkersSnapshotTest, StationsShowAsBlueDiscsAndTheChosenOneInAmber) {
  shoot(seattle(), "tide_station_markers");
  EXPECT_EQ(map::homeMapItems().markers().size(), 4u);
  // The middle of each picture lies between its two waves: the disc's colour.
  const QColor chosen = pixelOf(47.6026, -122.3393);
  const QColor other = pixelOf(47.55, -122.41);
  // Bare sea would fail both pairs: its tile colour has red 207 and blue 240, too blue for the
  // amber disc and too red for the blue one.
  EXPECT_GT(chosen.red(), 200) << chosen.name().toStdString();
  EXPECT_LT(chosen.blue(), 80) << chosen.name().toStdString();
  EXPECT_GT(other.blue(), 180) << other.name().toStdString();
  EXPECT_LT(other.red(), 100) << other.name().toStdString();
}

TEST_F(TideStationMarkersSnapshotTest, TheModelPointAndNoSelection) {
  auto model = std::make_shared<TideMapGroup>();
  model->kind = TideMapKind::model;
  model->focus = {"model", "Marine model", 47.6, -122.45};
  shoot(model, "tide_station_markers_model");
  // Nothing resets the overlay between the two shots, so the run without a selection has to leave
  // no trace of the model's marker.
  shoot(nullptr, "tide_station_markers_empty");
  EXPECT_TRUE(map::homeMapItems().markers().empty());
}

TEST_F(TideStationMarkersSnapshotTest, MarkersWithoutPicturesStillShow) {
  // Set before the shot, as the pictures are loaded during the marker update.
  tideMarkerOverlayState().assetRoot = "/nonexistent/";
  shoot(seattle(), "tide_station_markers_error");
  EXPECT_EQ(map::homeMapItems().markers().size(), 4u);
}

}  // namespace
}  // namespace orvane::planning
