// The live satellite layer on the home map: what it draws, when it
// recomputes, and what it drops. Time is the planning clock's; nothing sleeps.
#include "aerospace/satellites/live_satellite_layer.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <atomic>
#include <set>
#include <thread>

#include "aerospace/satellites/core/live_satellite_computation.h"
#include "aerospace/satellites/core/tle_text.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"

namespace orvane::aerospace {
namespace {

// Both sets have their epoch at noon on 1 May 2024, half an hour before the time the fixture pins.
const char* kIss =
    "ISS (ZARYA)\n1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671";
const char* kCss =
    "CSS (TIANHE)\n1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991\n"
    "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345";

// Drives a real layer over the shared home map, with fixed element sets and the real computation
// behind a gate. The map controller, planning clock and legend state are process-wide, so they are
// put back around each test. Work finishes through the event loop: tests wait with runLoopUntil or
// process events before they look at the map.
class LiveSatelliteLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map::HomeMapController::instance().resetForTesting();
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2024, 5, 1, 12, 30));
    // Reactions already queued for the new time run now, before a layer exists.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The layer draws into the controller's items, so it goes before the controller is reset.
    layer.reset();
    common::PlanningContext::instance().clearPlanningTime();
    map::HomeMapController::instance().resetForTesting();
    liveSatelliteLegendState().setValue({});
    // The sky work of the pinned times ends here, not in the next test's time.
    QThreadPool::globalInstance()->waitForDone(60000);
  }
  // A layer over fixed inputs; the computation can be held back.
  void make(std::vector<LiveSatelliteInput> inputs = {{"ISS", kIss}, {"CSS", kCss}}) {
    layer = std::make_unique<LiveSatelliteLayer>(
        map::HomeMapController::instance().items(),
        LiveSatelliteLayer::Sources{
            .collectInputs = [inputs](base::DateTime) -> QCoro::Task<std::vector<LiveSatelliteInput>> {
              // The same sets whatever instant is asked for, so a changed result can only come
              // from the computation.
              co_return inputs;
            },
            .compute = [this](const LiveSatelliteRequest& request) {
              while (hold.load()) std::this_thread::yield();
              return computeLiveSatellites(request);
            }});
  }
  const map::HomeMapItems& items() { return map::homeMapItems(); }
  bool waitIdle() {
    // Clear hold before calling this: a held computation keeps the layer busy until the wait times
    // out.
    return orvane::testing::runLoopUntil([&] { return !layer->busy(); }, std::chrono::seconds(30));
  }

  std::unique_ptr<LiveSatelliteLayer> layer;
  // Atomic because the test thread sets it while the computation spins on it elsewhere; on the
  // test thread that spin would stop the event loop.
  std::atomic<bool> hold{false};
};

TEST_F(LiveSatelliteLayerTest, TheTwoStationsGetTitledMarkersTracksAndTheLegendRows) {
  make();
  layer->configure(std::nullopt, true);
  EXPECT_TRUE(liveSatelliteLegendState().value().shown);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer->markerCount() == 2; }, std::chrono::seconds(30)));
  // The number in the id is the place in the input list: ISS 0, CSS 1.
  ASSERT_TRUE(items().markers().contains("sat_live_pos_0"));
  const map::MapMarker& iss = items().markers().at("sat_live_pos_0");
  EXPECT_EQ(iss.title, "ISS");
  EXPECT_EQ(items().markers().at("sat_live_pos_1").title, "CSS");
  EXPECT_EQ(iss.height, 33);
  // The anchor is a fraction of the width but sits at a fixed 16.5 pixels from the left, half the
  // height. A marker 66 wide would have 0.25, and a longer label does not move it.
  EXPECT_DOUBLE_EQ(iss.anchorX, 16.5 / iss.width);
  EXPECT_EQ(iss.drawingOrder, 5);
  EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(iss.bitmap), "PNG").isNull());
  bool track = false;
  for (const auto& line : items().polylines()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.id.rfind("sat_live_trk_0_", 0) == 0) {
      track = true;
      EXPECT_TRUE((line.colour == 0xFFD50000u && line.width == 5 && line.drawingOrder == 2) ||
                  (line.colour == 0xFFEF9A9Au && line.width == 2 && line.drawingOrder == 1));
    }
  }
  // Without the flag, a map with no track at all would pass the loop.
  EXPECT_TRUE(track);

  layer->configure(std::nullopt, false);
  EXPECT_FALSE(liveSatelliteLegendState().value().shown);
  EXPECT_FALSE(items().markers().contains("sat_live_pos_0"));
  EXPECT_FALSE(items().markers().contains("sat_live_pos_1"));
  EXPECT_TRUE(items().polylines().empty());
}

TEST_F(LiveSatelliteLayerTest, APinnedTimeRecomputesOnlyWhenItsMinuteChanges) {
  make();
  // Turned on through the first argument this time; both markers are still expected.
  layer->configure(true, std::nullopt);
  ASSERT_TRUE(waitIdle());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer->markerCount() == 2; }, std::chrono::seconds(30)));
  const int before = layer->computations();
  // 12:30:20 lies in the same minute as the pinned 12:30:00.
  common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2024, 5, 1, 12, 30, 20));
  QCoreApplication::processEvents();
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(layer->computations(), before);
  // The one-second tick is for the running clock only.
  common::liveClockTick().setValue(common::liveClockTick().value() + 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(layer->computations(), before);
  common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2024, 5, 1, 12, 31));
  QCoreApplication::processEvents();
  ASSERT_TRUE(waitIdle());
  // Exactly one more: reaching 12:31 starts a single run.
  EXPECT_EQ(layer->computations(), before + 1);
}

TEST_F(LiveSatelliteLayerTest, TurningOffWhileComputingDropsTheResultAndLeavesNothing) {
  make();
  hold = true;
  layer->configure(std::nullopt, true);
  // The count rises when a run starts, not when it ends, so 1 here means the computation is under
  // way and held.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer->computations() == 1; }, std::chrono::seconds(10)));
  // The run cannot be stopped at this point; its result arrives after the switch-off and has to be
  // thrown away.
  layer->configure(std::nullopt, false);
  hold = false;
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(layer->markerCount(), 0);
  EXPECT_TRUE(items().markers().empty());
  EXPECT_TRUE(items().overlayShapes().empty());
}

TEST_F(LiveSatelliteLayerTest, ARefreshAskedForWhileOneRunsGivesExactlyOneForcedRerun) {
  make();
  hold = true;
  layer->configure(std::nullopt, true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer->computations() == 1; }, std::chrono::seconds(10)));
  const int generation = layer->generation();
  platform::runDetached(layer->refreshLiveSatellites(true));
  platform::runDetached(layer->refreshLiveSatellites(true));
  // The generation rises at once, though the held run has not ended, which marks that run as out
  // of date.
  EXPECT_GT(layer->generation(), generation);
  hold = false;
  // Two is the held run plus one rerun for both requests together.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return layer->computations() == 2 && !layer->busy(); },
                                            std::chrono::seconds(30)));
  // Gives a wrongly queued third run the chance to start before the count is read again.
  QCoreApplication::processEvents();
  EXPECT_EQ(layer->computations(), 2);
  EXPECT_EQ(layer->markerCount(), 2);
}

TEST_F(LiveSatelliteLayerTest, AppliedResultsDrawTheirZonesAndDropMarkersNoLongerThere) {
  make();
  layer->configure(std::nullopt, true);
  ASSERT_TRUE(waitIdle());
  // Only a label and a position: with no track or zone set, such a result should add a marker and
  // no lines.
  const auto result = [](const std::string& label) {
    LiveSatelliteResult r;
    r.label = label;
    r.position = {10, 20};
    return r;
  };
  std::vector<LiveSatelliteResult> three{result("A"), result("B"), result("C")};
  three[0].sunCentreLine = std::vector<LatLngPair>{{1, 1}};                  // one point: no zone
  three[0].sunOutline = std::vector<LatLngPair>{{0, 0}, {1, 1}, {2, 0}};
  three[1].moonCentreLine = std::vector<LatLngPair>{{1, 1}, {2, 2}};        // two outline points: the line only
  three[1].moonOutline = std::vector<LatLngPair>{{0, 0}, {1, 1}};
  three[2].sunCentreLine = std::vector<LatLngPair>{{1, 1}, {2, 2}};
  three[2].sunOutline = std::vector<LatLngPair>{{0, 0}, {1, 1}, {2, 0}};
  // Handed over directly, so the zones depend on these points and not on where the satellites
  // really are.
  layer->applyLiveSatellites(three, {});
  std::set<std::string> ids;
  for (const auto& line : items().polylines()) ids.insert(line.id);
  for (const auto& shape : items().shapes()) ids.insert(shape.id);
  // The set must match exactly, so it also shows that the tracks of the computed run are gone. The
  // numbers are places in the list: 0 has an outline but no usable centre line, 1 a line without a
  // band, 2 both.
  EXPECT_EQ(ids, (std::set<std::string>{"sat_live_moon_1_line", "sat_live_sun_2_line", "sat_live_sun_2_band"}));
  EXPECT_EQ(layer->markerCount(), 3);
  // Marker ids go by place, so a shorter list has to remove the one left over at the end.
  layer->applyLiveSatellites({result("A"), result("B")}, {});
  EXPECT_EQ(layer->markerCount(), 2);
  EXPECT_FALSE(items().markers().contains("sat_live_pos_2"));
}

TEST_F(LiveSatelliteLayerTest, MarkerImagesReadSatForBlankLabelsAndArePaintedAgainForANewPalette) {
  make();
  EXPECT_EQ(liveMarkerLabel("   "), "SAT");
  EXPECT_EQ(liveMarkerLabel(" NOAA 19 "), "NOAA 19");
  // Images are kept under the cleaned label: blank and "SAT" share one entry, and "ISS" adds the
  // second.
  const std::string blank = layer->paintSatelliteMarker("   ");
  EXPECT_EQ(layer->paintSatelliteMarker("SAT"), blank);  // the same image
  EXPECT_EQ(layer->markerImageCount(), 1u);
  const std::string iss = layer->paintSatelliteMarker("ISS");
  EXPECT_EQ(layer->markerImageCount(), 2u);
  // The images are also saved beside the test program for looking at; the folder must exist before
  // save() can succeed.
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/common_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(QImage::fromData(QByteArray::fromStdString(iss), "PNG").save(dir + "/live_satellite_marker_iss.png"));
  EXPECT_TRUE(QImage::fromData(QByteArray::fromStdString(layer->paintSatelliteMarker("NOAA 19 WITH A LONG NAME")), "PNG")
                  .save(dir + "/live_satellite_marker_glyph.png"));
  // Dropping the kept images is what makes the next paint use the new colours.
  layer->onPaletteChanged();
  EXPECT_EQ(layer->markerImageCount(), 0u);
}

TEST(GroundTrackSegments, TwoHundredAndOneSamplesCutAtJumpsAndSharedAtBrightChanges) {
  SatelliteTracker tracker = initOrbitPropagator(parseTle(kIss));
  const auto segments = groundTrackSegments(tracker, base::DateTime::utc(2024, 5, 1, 12, 30));
  ASSERT_FALSE(segments.empty());
  std::size_t points = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // A point shared by two neighbours is counted twice here; the count of shared points below
    // takes it off again.
    points += segments[i].points.size();
    for (std::size_t k = 1; k < segments[i].points.size(); ++k) {
      // Index 1 is the longitude. A larger step would draw a line right across the map, so the
      // track has to be cut there.
      EXPECT_LE(std::abs(segments[i].points[k][1] - segments[i].points[k - 1][1]), 180.0);
    }
    // Neighbours that share a point differ in brightness.
    if (i > 0 && segments[i].points.front() == segments[i - 1].points.back()) {
      EXPECT_NE(segments[i].visible, segments[i - 1].visible);
    }
  }
  std::size_t shared = 0;
  for (std::size_t i = 1; i < segments.size(); ++i) shared += segments[i].points.front() == segments[i - 1].points.back();
  // A cut at a jump shares no point, while a change of brightness repeats one. With one of each,
  // 201 samples give 202 points, 1 of them shared, and 202 - 1 = 201.
  EXPECT_EQ(points - shared, 201u);
}

}  // namespace
}  // namespace orvane::aerospace
