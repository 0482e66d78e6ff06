/*
 * Runs tile fetches against a local HTTP server and checks what each result leaves in the shared
 * TileRetryState: a pending timer, a failure count and the set of fetched overlays. A failed
 * answer schedules one timer for its overlay; when that fires, the count goes up and, if retries
 * are enabled, the attached map view is told to refresh the overlay. The retry state, the camera
 * and the tile cache outlive a single test, so the fixture resets them before and after each one.
 * Timers fire only in the event loop, so the tests run it until the pending entry is gone.
 */
#include "map/surface/tracked_tile_fetch.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTimer>

#include "layers_fixture.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/state/home_map_camera.h"
#include "map/state/tile_retry_state.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A map view that only counts the overlays it was asked to reload.
class CountingMapView : public MapEngineView {
 public:
  std::optional<common::GeoPoint> cameraTarget() const override { return std::nullopt; }
  std::optional<double> cameraZoom() const override { return std::nullopt; }
  void moveCamera(const HomeMapCamera::CameraMove&) override {}
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override {
    co_return std::nullopt;
  }
  void resetCameraOrientation() override {}
  void refreshTileSource(const std::string& sourceId) override { refreshed.push_back(sourceId); }
  // Overlay ids in the order of the calls, repeats included, so its size is the number of retries
  // that reached the view.
  std::vector<std::string> refreshed;
};

// Retries wait a hundredth of their real delays.
class TrackedTileFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetMapLayerState();
    retries.cancelRetries();
    retries.fetchedOverlayIds().clear();
    // A factor on the real delays: 2 s becomes 20 ms and 15 s becomes 150 ms.
    retries.delayScale() = 0.01;
    retries.retryEnabled().setValue(true);
    RasterTileFetcher::instance().clearMemoryCache();
    // The camera is handed a view that dies with the fixture, so TearDown has to detach it again.
    homeMapCamera().attachMapView(view);
  }
  void TearDown() override {
    homeMapCamera().detachMapView(view);
    retries.cancelRetries();
    retries.fetchedOverlayIds().clear();
    retries.delayScale() = 1;
    retries.retryEnabled().setValue(true);
    RasterTileFetcher::instance().clearMemoryCache();
    testing::resetMapLayerState();
  }
  TileSourceDefinition sourceAt(const std::string& base) { return {.urlTemplate = base + "/{z}/{x}/{y}.png"}; }
  // Blocks until the fetch coroutine ends. With x = 1 the template gives /t/3/1/2.png (zoom 3, x
  // 1, y 2), which is the path the tests route.
  std::optional<std::string> fetch(const std::string& label, const TileSourceDefinition& source, int x = 1) {
    return orvane::testing::runTask(fetchTrackedTile(label, source, x, 2, 3, false, ""));
  }
  // Null when no retry was scheduled or when it has already fired. The timer belongs to the map
  // entry, so the pointer is good only while that entry stays.
  QTimer* pending(const std::string& label) {
    const auto found = retries.pendingRetries().find(label);
    return found == retries.pendingRetries().end() ? nullptr : found->second.get();
  }
  // A missing entry reads as 0, so an overlay that never failed and one whose count was cleared
  // look alike.
  int attempts(const std::string& label) {
    const auto found = retries.failureCounts().find(label);
    return found == retries.failureCounts().end() ? 0 : found->second;
  }

  TileRetryState& retries = TileRetryState::instance();
  CountingMapView view;
  orvane::testing::LocalHttpServer server;
};

TEST(TileRetryDelayTest, TheDelayGrowsWithTheAttemptsUpToFifteenSeconds) {
  // The delay doubles from 2 s: 2, 4, 8. The next step would be 16 s and is held at 15 s, as are
  // all later ones in the table.
  const std::pair<int, std::chrono::milliseconds> table[] = {{0, 2s}, {1, 4s}, {2, 8s}, {3, 15s}, {4, 15s}, {9, 15s}};
  for (const auto& [attempts, delay] : table) EXPECT_EQ(tileRetryDelay(attempts), delay) << attempts;
}

TEST_F(TrackedTileFetchTest, FailedTilesRetryTheirOverlayAfterGrowingDelays) {
  server.route("GET", "/t/3/1/2.png", {.status = 404, .body = "no tile"});
  const TileSourceDefinition source = sourceAt(server.url("/t"));
  const std::string label = "url_source_osm";
  // The attempts counted before a round pick its delay: round 0 has none, so 2 s * 0.01 = 20 ms;
  // round 3 has three, so 15 s * 0.01 = 150 ms.
  const std::chrono::milliseconds expected[] = {20ms, 40ms, 80ms, 150ms, 150ms};
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(fetch(label, source).has_value());
    QTimer* timer = pending(label);
    ASSERT_NE(timer, nullptr);
    // The interval has to be read before the loop runs, because firing removes the timer's entry.
    EXPECT_EQ(timer->intervalAsDuration(), expected[round]);
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return pending(label) == nullptr; }, 10s));
    EXPECT_EQ(attempts(label), round + 1);
    EXPECT_EQ(view.refreshed.size(), static_cast<std::size_t>(round + 1));
  }
  EXPECT_EQ(view.refreshed.back(), label);
  // The overlay is recorded as fetched even though each fetch so far has failed.
  EXPECT_TRUE(retries.fetchedOverlayIds().contains(label));

  // A tile that arrives starts the delays over.
  server.route("GET", "/t/3/1/2.png", {.status = 200, .body = "png"});
  EXPECT_EQ(fetch(label, source), "png");
  EXPECT_EQ(attempts(label), 0);
  EXPECT_EQ(pending(label), nullptr);
}

TEST_F(TrackedTileFetchTest, AnotherFailureWhileARetryWaitsKeepsTheOneTimer) {
  server.route("GET", "/t/3/1/2.png", {.status = 404, .body = "no tile"});
  const TileSourceDefinition source = sourceAt(server.url("/t"));
  // Real delays times ten: the timer cannot fire between the two fetches.
  retries.delayScale() = 10;
  EXPECT_FALSE(fetch("url_source_osm", source).has_value());
  QTimer* timer = pending("url_source_osm");
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(fetch("url_source_osm", source).has_value());
  // The same address means the second failure left the first timer in place instead of adding or
  // swapping one.
  EXPECT_EQ(pending("url_source_osm"), timer);
  EXPECT_EQ(attempts("url_source_osm"), 0) << "an attempt counts when its retry fires";
}

TEST_F(TrackedTileFetchTest, ARetryRefreshesOnlyWhileRetriesAreEnabled) {
  server.route("GET", "/t/3/1/2.png", {.status = 500, .body = ""});
  retries.retryEnabled().setValue(false);
  EXPECT_FALSE(fetch("google_labels", sourceAt(server.url("/t"))).has_value());
  // With retries disabled the timer is still scheduled, fires and counts as an attempt; only the
  // refresh of the view is held back.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return pending("google_labels") == nullptr; }, 10s));
  EXPECT_EQ(attempts("google_labels"), 1);
  EXPECT_TRUE(view.refreshed.empty());
}

TEST_F(TrackedTileFetchTest, AFailureWhileTheNetworkIsDownSchedulesNoRetry) {
  // A port that refused the connection: a transport failure, not an answer.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  // The port must be read while the server still listens, since serverPort() returns 0 after
  // close().
  const std::string base = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/t";
  closed.close();
  const int failuresBefore = tileNetworkFailureCount();
  EXPECT_FALSE(fetch("google_satellite_imagery", sourceAt(base)).has_value());
  // Compared with its earlier value and not with zero, as other fetches in the same process may
  // have raised the count.
  EXPECT_GT(tileNetworkFailureCount(), failuresBefore);
  EXPECT_EQ(pending("google_satellite_imagery"), nullptr);
  EXPECT_EQ(attempts("google_satellite_imagery"), 0);
  EXPECT_TRUE(retries.fetchedOverlayIds().contains("google_satellite_imagery"));
}

}  // namespace
}  // namespace orvane::map
