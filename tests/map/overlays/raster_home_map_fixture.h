/*
 * Prepares and restores the process-wide state that a home map widget reads: the controller, layer
 * flags, tile hosts, connectivity checks and camera pins. SetUp points hosts and checks at a local
 * server before a test calls showMap, which builds the widget and waits until it is ready.
 * TearDown removes the widget and the server, waits for outstanding requests, and then puts the
 * saved settings back.
 */
#pragma once

// A raster home map on the local tile server (every tile answers 404), with
// a camera pin and a scene pin placed, for the overlays drawn over it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <array>
#include <memory>

#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map.h"
#include "map/surface/internet_probe.h"
#include "support/local_http_server.h"

namespace orvane::map::testing_support {

class RasterHomeMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeMapController::instance().resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    savedHosts = tileHostSettings();
    savedChecks = connectivityChecks();
    // The same placeholder host goes into every setting listed below, so tile requests built from
    // them stay on this machine.
    const std::string none = server->baseUrl() + "/none";
    for (std::string* host : {&tileHostSettings().amapRoad, &tileHostSettings().amapSatellite,
                              &tileHostSettings().tencentRoad, &tileHostSettings().tencentSatellite,
                              &tileHostSettings().baidu, &tileHostSettings().googleOfficial, &tileHostSettings().ign,
                              &tileHostSettings().esri, &tileHostSettings().maptiler, &tileHostSettings().osm,
                              &tileHostSettings().thunderforest, &tileHostSettings().tianditu,
                              &tileHostSettings().geovis}) {
      *host = none + "{s}";
    }
    server->route("GET", "/hotspot", {.body = "<html>Success</html>"});
    // Both checks use the local page, whose body contains the expected word, so the probe can
    // succeed without internet access.
    connectivityChecks() = {{{server->url("/hotspot"), "Success"}, {server->url("/hotspot"), "Success"}}};
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
    camera.scenePinPoint.setValue(common::GeoPoint{46.03, 7.56});
    camera.cameraDirectionDeg.setValue(60);
    camera.cameraFocalMm.setValue(35);
    camera.cameraPortrait.setValue(false);
  }
  void TearDown() override {
    // The map goes first so that it starts no more requests. The hosts and checks are restored
    // only after both in-flight counts reach zero, or after 20 seconds with a failure, so that
    // late requests do not run into the next test's settings.
    map.reset();
    server.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return RasterTileFetcher::instance().inFlight() == 0 && internetProbesInFlight() == 0; }, 20000));
    tileHostSettings() = savedHosts;
    connectivityChecks() = savedChecks;
    auto& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    camera.scenePinPoint.setValue(std::nullopt);
    camera.selectedPinKind.setValue(std::nullopt);
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }

  HomeMapState& showMap(QSize size = {640, 480}) {
    // Set before the widget is built, so the position is already pending when the map starts. The
    // point lies between the camera pin at 46.0, 7.5 and the scene pin at 46.03, 7.56.
    homeMapCamera().setPendingCameraExactly({46.01, 7.52}, 0, 0, 12);
    map = std::make_unique<HomeMapState>(HomeMap{.style = HomeMapStyle::osm});
    map->resize(size);
    map->show();
    // An ASSERT cannot be used in a function that returns a value, so a map that is not ready in
    // 30 seconds is recorded as a failure and still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return map->mapReady(); }, 30000));
    return *map;
  }

  // Saves a grab of the map under the test binary's ui_snapshots folder.
  void snapshot(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    // Needs a map from showMap; the pointer is null before that.
    EXPECT_TRUE(map->grab().save(folder + "/" + name + ".png"));
  }

  std::unique_ptr<testing::LocalHttpServer> server = std::make_unique<testing::LocalHttpServer>();
  TileHostSettings savedHosts;
  std::array<ConnectivityCheck, 2> savedChecks;
  std::unique_ptr<HomeMapState> map;
};

}  // namespace orvane::map::testing_support
