/*
 * Posts rows to a backend peer over HTTP and reads them back through PopularityTileCache as
 * weighted heat points. The rows must be stored before the first query. The static queryTile is
 * then asked for one kind in a single one-degree cell, and loadVisible of a fresh cache for both
 * kinds over a box that touches two cells.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "map/overlays/heatmap/popularity_tile_cache.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The cells against the backend peer's classes "Landmark" and "CameraLocation".
class PopularityTileCachePeerTest : public testing::BackendPeerTest {
 protected:
  void store(const std::string& className, double latitude, double longitude, json extra) {
    json row = {{"location", {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}}},
                {"active", true},
                {"delete", false}};
    // Keys in extra replace the defaults, so a test can turn a row inactive or deleted by passing
    // that one field.
    row.update(extra);
    const platform::HttpResponse reply = runTask(platform::HttpClient{}.post(
        peer().baseUrl() + "/classes/" + className, row.dump(),
        {{"X-Parse-Application-Id", peer().applicationId()},
         {"X-Parse-Master-Key", peer().masterKey()},
         {"Content-Type", "application/json"}}));
    ASSERT_EQ(reply.status, 201) << reply.body;
  }
};

TEST_F(PopularityTileCachePeerTest, ACellHoldsTheActivePopularPlacesInsideIt) {
  // The row carries both fields to show which one counts: the weight comes from
  // adjusted_popularity, 37.6 rounded to 38, not from popularity.
  store("Landmark", 47.37, 8.54, {{"adjusted_popularity", 37.6}, {"popularity", 5}});
  store("Landmark", 47.5, 8.2, {{"adjusted_popularity", 19}});                         // not popular enough
  store("Landmark", 47.4, 8.6, {{"adjusted_popularity", 50}, {"active", false}});     // inactive
  store("Landmark", 47.45, 8.3, {{"adjusted_popularity", 60}, {"delete", true}});     // deleted
  store("Landmark", 48.2, 8.5, {{"adjusted_popularity", 90}});                         // the next cell north
  store("CameraLocation", 47.6, 8.7, {{"adjusted_popularity", 12}});

  const auto landmarks = runTask(PopularityTileCache::queryTile({}, HeatKind::landmark, 47, 8));
  ASSERT_EQ(landmarks.size(), 1u);
  EXPECT_EQ(landmarks[0].location, (common::GeoPoint{47.37, 8.54}));
  EXPECT_EQ(landmarks[0].weight, 38);

  PopularityTileCache cache;
  // The box spans latitudes 47.1 to 48.9 and so touches cells 47:8 and 48:8. The points come cell
  // by cell, landmarks before cameras: 47.37, then the camera at 47.6, then 48.2.
  const auto visible = runTask(cache.loadVisible({47.1, 8.1, 48.9, 8.9}, true, true));
  ASSERT_EQ(visible.size(), 3u);
  EXPECT_EQ(visible[0].kind, HeatKind::landmark);
  EXPECT_EQ(visible[1].kind, HeatKind::cameraLocation);
  EXPECT_EQ(visible[1].weight, 12);
  EXPECT_EQ(visible[2].location, (common::GeoPoint{48.2, 8.5}));
}

}  // namespace
}  // namespace orvane::map
