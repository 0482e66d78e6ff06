/*
 * Drives two heat-map overlays against a local HTTP server and a linear degree grid, so that a
 * place on the map can be worked out as a pixel. A test changes a switch, a map revision, the
 * stack size or the spot source; the overlay then rebuilds its image asynchronously, and the test
 * runs the event loop until the layer is painted or the overlay is idle. Popularity points come
 * through the server, while spot points are put straight into a shared source. The generation
 * number tells the tests whether a rebuild was started.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "map/overlays/heatmap/popularity_heatmap_layers.h"
#include "map/overlays/heatmap/popularity_heatmap_overlay.h"
#include "map/overlays/heatmap/spot_heatmap_overlay.h"
#include "map/state/home_map_controller.h"
#include "map/surface/map_overlay_stack.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/services/performance_timeline.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "map/overlays/heatmap/linear_test_map_view.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopFor;
using orvane::testing::runLoopUntil;

// Landmarks around Zurich on a 400 x 300 view of 47..48 N, 8..9.333 E.
std::string landmarkRows() {
  // Popularity runs from 20 to 95 in steps of 15, and the last row, i = 5, lands on 47.3 + 0.4 =
  // 47.7 N and 8.3 + 0.5 = 8.8 E. The first test reads the peak colour at that place, so a change
  // to these steps must be carried over to it.
  json results = json::array();
  for (int i = 0; i < 6; ++i) {
    results.push_back({{"location", {{"latitude", 47.3 + 0.08 * i}, {"longitude", 8.3 + 0.1 * i}}},
                       {"adjusted_popularity", 20 + 15 * i}});
  }
  return json{{"results", results}}.dump();
}

class HeatmapOverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The endpoint goes into the shared preferences and has to be there before an overlay makes
    // its first request. Its /parse suffix must match the start of the routed paths.
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    server.route("GET", "/parse/classes/Landmark", LocalHttpServer::Response{.body = landmarkRows()});
    server.route("GET", "/parse/classes/CameraLocation", LocalHttpServer::Response{.body = R"({"results":[]})"});
    stack.resize(400, 300);
    stack.show();
    map.camera().attachMapView(view);
  }
  bool painted(const HeatmapOverlayView& overlay) const { return stack.hasLayer(overlay.layerKey()); }
  // A failed ASSERT returns from this helper alone, so the calling test goes on after a timeout.
  void waitIdle(const HeatmapOverlayView& overlay) {
    ASSERT_TRUE(runLoopUntil([&] { return !overlay.rebuilding(); }));
  }

  LocalHttpServer server;
  MapOverlayStack stack;
  HomeMapController map;
  // The view keeps a reference to `stack` and so must be declared after it. At 300 pixels per
  // degree, 47.7 N, 8.8 E lies at x = 0.8 * 300 = 240 and y = 0.3 * 300 = 90 on the stack.
  LinearTestMapView view{stack, 48, 8, 300};
  PopularityHeatmapLayers layers;
};

TEST_F(HeatmapOverlaysTest, TheSwitchesDrawPopularPlacesAndTurnThemOffAtOnce) {
  PopularityHeatmapOverlay overlay(stack, map, layers);
  waitIdle(overlay);
  EXPECT_FALSE(painted(overlay));
  EXPECT_TRUE(server.requests().empty()) << "nothing is fetched while both switches are off";

  // Clearing the timeline first makes sure that the last span read below was recorded after the
  // switch went on.
  platform::services::performanceTimeline().clear();
  layers.landmarks.setValue(true);
  ASSERT_TRUE(runLoopUntil([&] { return painted(overlay); }));
  ASSERT_TRUE(overlay.image());
  // The image has three quarters of the stack's size in each direction: 400 * 0.75 = 300 and 300 *
  // 0.75 = 225. A stack pixel needs the same factor before it can index the image.
  EXPECT_EQ(overlay.image()->size(), QSize(300, 225));
  EXPECT_EQ(server.requestCount("/parse/classes/CameraLocation"), 0u);
  const auto spans = platform::services::performanceTimeline().recentSpans();
  ASSERT_FALSE(spans.empty());
  EXPECT_EQ(spans.back().name, "home_map_heatmap_idle_rebuild");
  EXPECT_EQ(spans.back().arguments["ready"], true);
  EXPECT_EQ(spans.back().arguments["hasImage"], true);
  EXPECT_TRUE(spans.back().arguments.contains("elapsedMs"));

  // The most popular landmark (47.7, 8.8) peaks at the high colour.
  const QImage& image = *overlay.image();
  const QColor peak = image.pixelColor(qRound((8.8 - 8) * 300 * 0.75), qRound((48 - 47.7) * 300 * 0.75));
  EXPECT_GT(peak.alpha(), 120);
  EXPECT_GT(peak.red(), 150);
  EXPECT_LT(peak.blue(), 60);

  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(stack.grab().save(folder + "/popularity_heatmap_layer.png"));

  layers.landmarks.setValue(false);
  // The event loop does not run between the switch and these checks, so layer and image must be
  // gone by the time setValue returns.
  EXPECT_FALSE(painted(overlay));
  EXPECT_FALSE(overlay.image());
}

TEST_F(HeatmapOverlaysTest, MovingTheMapHidesTheImageUntilItSettlesAgain) {
  // The switch is on before the overlay exists, so the first rebuild has to start without a change
  // notice.
  layers.landmarks.setValue(true);
  PopularityHeatmapOverlay overlay(stack, map, layers);
  ASSERT_TRUE(runLoopUntil([&] { return painted(overlay); }));
  const std::string signature = *overlay.lastSignature();

  map.camera().bumpCameraMoveRevision();
  EXPECT_TRUE(overlay.hidden());
  EXPECT_FALSE(painted(overlay));
  EXPECT_TRUE(overlay.image()) << "the image is kept while hidden";

  const int generation = overlay.generation();
  // The rebuild started here cannot finish before the second bump, because the event loop has not
  // run in between.
  map.camera().bumpHomeMapRevision();
  EXPECT_EQ(overlay.generation(), generation + 1);
  map.camera().bumpHomeMapRevision();
  EXPECT_EQ(overlay.generation(), generation + 1) << "a settling during a rebuild is dropped";
  ASSERT_TRUE(runLoopUntil([&] { return painted(overlay); }));
  EXPECT_FALSE(overlay.hidden());
  EXPECT_EQ(overlay.lastSignature(), signature) << "the map did not really move";
}

TEST_F(HeatmapOverlaysTest, AMapThatCannotAnswerYetIsAskedAgainEvery500Ms) {
  view.answering = false;
  layers.landmarks.setValue(true);
  PopularityHeatmapOverlay overlay(stack, map, layers);
  ASSERT_TRUE(runLoopUntil([&] { return overlay.retryPending(); }));
  EXPECT_FALSE(painted(overlay));
  // Nothing tells the overlay that the view answers again, so the pending retry has to find out.
  view.answering = true;
  EXPECT_TRUE(runLoopUntil([&] { return painted(overlay); }, std::chrono::seconds(30)));
}

TEST_F(HeatmapOverlaysTest, AResizeRebuildsOnceAfterTheFrame) {
  layers.landmarks.setValue(true);
  PopularityHeatmapOverlay overlay(stack, map, layers);
  waitIdle(overlay);
  const int generation = overlay.generation();
  stack.resize(500, 300);
  EXPECT_EQ(overlay.size(), QSizeF(500, 300));
  EXPECT_EQ(overlay.generation(), generation) << "not before the frame";
  // The new size is taken over at once but the rebuild waits for a frame, which the test pumps by
  // hand to see both sides of that step.
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(overlay.generation(), generation + 1);
  waitIdle(overlay);
  // The extra 50 ms give a surplus rebuild time to show up in the generation number.
  runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(overlay.generation(), generation + 1);
  EXPECT_EQ(overlay.image()->size(), QSize(375, 225));
}

TEST_F(HeatmapOverlaysTest, OnlyTheMostPopularPlacesAreDrawnButAllCountForTheMaximum) {
  std::vector<HeatPoint> points;
  // With 401 points for 400 places the landmark of weight 5 loses to the cameras of weight 10. It
  // still sets the landmark maximum to 5, so the maxima must be taken before the list is cut.
  for (int i = 0; i < 400; ++i) points.push_back({{47, 8}, 10, HeatKind::cameraLocation});
  points.push_back({{47, 8}, 5, HeatKind::landmark});
  const PopularityHeatInput input = popularityHeatInput(points);
  EXPECT_EQ(input.points.size(), 400u);
  EXPECT_EQ(input.maxLandmark, 5);
  EXPECT_EQ(input.maxCamera, 10);
  for (const HeatPoint& point : input.points) EXPECT_EQ(point.kind, HeatKind::cameraLocation);
}

TEST_F(HeatmapOverlaysTest, TheSpotHeatMapFollowsItsSourceAndItsOwners) {
  SpotHeatmapSource& source = SpotHeatmapSource::instance();
  SpotHeatmapOverlay overlay(stack, map, source);
  waitIdle(overlay);
  EXPECT_FALSE(painted(overlay));

  acquireSpotHeatmapOwner();
  acquireSpotHeatmapOwner();
  source.lookoutSheetOpen.setValue(true);
  showSpotHeatmap({{{{47.5, 8.5}, 3}, {{47.4, 8.9}, 1}}, clearViewHeatStyle});
  ASSERT_TRUE(runLoopUntil([&] { return painted(overlay); }));
  const QImage& image = *overlay.image();
  // The stronger spot is half a degree from both edges, which gives 0.5 * 300 * 0.75 = 112.5,
  // rounded to pixel 113 on both axes.
  const QColor peak = image.pixelColor(qRound(0.5 * 300 * 0.75), qRound(0.5 * 300 * 0.75));
  EXPECT_GT(peak.green(), peak.red()) << "drawn in the clear-view green";

  releaseSpotHeatmapOwner();
  EXPECT_TRUE(source.points.value()) << "another panel still owns it";
  releaseSpotHeatmapOwner();
  EXPECT_FALSE(source.points.value());
  EXPECT_FALSE(source.lookoutSheetOpen.value());
  EXPECT_FALSE(painted(overlay));
  // One release more than there were owners must leave the count at 0; a count of -1 would make
  // the next owner's acquire look like none.
  releaseSpotHeatmapOwner();
  EXPECT_EQ(source.spotHeatmapOwners, 0);
}

TEST(SpotHeatPoints, TheStrongestFourHundredAreKept) {
  std::vector<SpotHeatPoint> points;
  // The weak point sits at index 7, not at the end, so cutting the list without ranking it by
  // count would keep the 0 and fail.
  for (int i = 0; i < 401; ++i) points.push_back({{0, 0}, i == 7 ? 0 : 2});
  const auto kept = strongestSpotPoints(points);
  EXPECT_EQ(kept.size(), 400u);
  for (const SpotHeatPoint& point : kept) EXPECT_EQ(point.count, 2);
}

}  // namespace
}  // namespace orvane::map
