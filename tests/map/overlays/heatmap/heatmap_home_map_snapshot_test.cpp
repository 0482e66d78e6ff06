// The popularity heat map over the running raster home map.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <nlohmann/json.hpp>

#include "common/backend/backend_settings.h"
#include "map/overlays/heatmap/grid_tile_home_map.h"
#include "map/overlays/heatmap/popularity_heatmap_layers.h"
#include "map/overlays/heatmap/popularity_heatmap_overlay.h"
#include "map/state/home_map_camera.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::map {
namespace {

using nlohmann::json;

// Builds a backend reply with count places in a spiral around the centre. Each place turns
// 2.399963 radians further, and the radius grows with the square root of i / count, which spreads
// the places evenly instead of crowding them in the middle. The popularity varies by a repeatable
// 0 to 59: with a base of 20, place 2 gets 20 + 74 % 60 = 34.
std::string rows(double latitude, double longitude, int count, double spread, int popularity) {
  json results = json::array();
  for (int i = 0; i < count; ++i) {
    const double angle = i * 2.399963;
    const double r = spread * std::sqrt(static_cast<double>(i) / count);
    results.push_back({{"location", {{"latitude", latitude + r * std::sin(angle)},
                                     {"longitude", longitude + 1.4 * r * std::cos(angle)}}},
                       {"adjusted_popularity", popularity + (i * 37) % 60}});
  }
  return json{{"results", results}}.dump();
}

TEST(HeatmapHomeMapSnapshot, PopularPlacesShowOverTheMapAndGoWhileItMoves) {
  GridTileHomeMap home;
  // Both routes and the backend endpoint are in place before the layers are switched on, because
  // switching them on starts the loading.
  home.server->route("GET", "/parse/classes/Landmark",
                     testing::LocalHttpServer::Response{.body = rows(47.37, 8.54, 40, 0.12, 20)});
  home.server->route("GET", "/parse/classes/CameraLocation",
                     testing::LocalHttpServer::Response{.body = rows(47.30, 8.40, 60, 0.2, 10)});
  platform::Preferences::instance().setString(common::kBackendEndpointKey, home.server->baseUrl() + "/parse");
  auto& layers = PopularityHeatmapLayers::instance();
  HomeMapState& map = home.show({47.35, 8.5}, 9, QSize(640, 420));
  layers.landmarks.setValue(true);
  layers.cameraLocations.setValue(true);

  // The overlay belongs to the map, so this reference must not be used once home has gone.
  PopularityHeatmapOverlay& overlay = *map.layer<PopularityHeatmapOverlay>();
  ASSERT_TRUE(testing::runLoopUntil([&] { return map.overlayStack()->hasLayer(overlay.layerKey()); }));
  // The camera locations came on while the first rebuild ran; the map's next settling draws them too.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !overlay.rebuilding(); }));
  homeMapCamera().bumpHomeMapRevision();
  // Waits for the finished picture: no rebuild running, the overlay not hidden and an image
  // present. A snapshot taken earlier could show the bare map.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !overlay.rebuilding() && !overlay.hidden() && overlay.image(); }));
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(map.grab().save(folder + "/home_map_popularity_heatmap.png"));

  layers.landmarks.setValue(false);
  layers.cameraLocations.setValue(false);
  // Checked without running the event loop: switching both kinds off has to take the layer away at
  // once.
  EXPECT_FALSE(map.overlayStack()->hasLayer(overlay.layerKey()));
  EXPECT_TRUE(map.grab().save(folder + "/home_map_popularity_heatmap_off.png"));
  // A rebuild may still be running after the switches go off. It is left to finish here, while the
  // map and the server still exist.
  EXPECT_TRUE(testing::runLoopUntil([&] { return !overlay.rebuilding(); }));
}

}  // namespace
}  // namespace orvane::map
