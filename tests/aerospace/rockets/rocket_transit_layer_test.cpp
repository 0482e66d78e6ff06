/*
 * Checks the map layer that draws the selected launch: its track, contours, labels, NOTAM areas,
 * current rocket and status sheet. Setting the shared selection is what drives it; the layer draws
 * the basic shapes at once and adds the slower parts when background work finishes. It gets its
 * computations from replaceable sources and its dialogs and terrain from a port, both filled per
 * test. The layer must be started before a selection has an effect, and planning time and zoom
 * reach it only through a map snapshot. Results are read back from the shared map controller.
 */
#include "aerospace/rockets/rocket_transit_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "aerospace/rockets/core/rocket_transit_shapes.h"
#include "aerospace/rockets/ports.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/overlays/launch_pad_elevations.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

constexpr std::int64_t kLaunchMs = 1'800'000'000'000;

// Launches share one pad and by default one time, so the id alone tells them apart.
RocketLaunch launchNamed(const std::string& id, std::int64_t atMs = kLaunchMs) {
  RocketLaunch launch;
  launch.id = id;
  launch.name = "Launch " + id;
  launch.net = base::DateTime::fromMillisecondsSinceEpoch(atMs, true);
  launch.padLatitude = 28.5;
  launch.padLongitude = -80.6;
  return launch;
}

// A small transit map: one dark cell block and a two-point track. `variant`
// tells maps of one launch apart (it is the apex's latitude), `confidence`
// the trajectory source it was computed with.
RocketTransitMap transitMapFor(double variant = 0, TrajConfidence confidence = TrajConfidence::category) {
  RocketTransitMap map{.padLat = 28.5, .padLng = -80.6, .apexLat = variant, .step = 1, .confidence = confidence};
  // The cell centres lie one step of 1 degree apart, so the two cells touch.
  map.cells = {{28.5, -80.5, 2, 20}, {28.5, -79.5, 2, 20}};
  map.track = {{28.5, -80.6, 0, 1}, {28.7, -80.0, 1, 2}};
  return map;
}

AscentTrackSample sampleAt(double seconds, double altitudeKm, double latitude, double longitude) {
  return {.altitudeKm = altitudeKm, .latitude = latitude, .longitude = longitude, .timeS = seconds};
}

// The tests plan at 90 s after lift-off by default, halfway between the last two samples. That
// gives 30 km of altitude and latitude 28.65.
const RocketAscentTrack kTrack{.confidence = TrajConfidence::numerical,
                               .samples = {sampleAt(0, 0, 28.5, -80.6), sampleAt(80, 20, 28.6, -80.2),
                                           sampleAt(100, 40, 28.7, -79.8)}};

// Layers recompute in the background; a loaded machine can take seconds.
// Each caller asserts its condition afterwards.
void runUntil(const std::function<bool()>& done) {
  testing::runLoopUntil(done, std::chrono::seconds(60));
  // The loop may stop with follow-up work still queued, so that work is run before the caller
  // looks at the result.
  platform::drainMicrotasks();
}

class RocketTransitLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Map and layer are emptied before the selection is cleared, so nothing drawn by an earlier
    // test is left to be found by this one.
    map::HomeMapController::instance().resetForTesting();
    layer().resetForTesting();
    // Each test gives the layer only the sources it needs.
    layer().sources() = {};
    selectedRocketLaunch().setValue(std::nullopt);
    // 90 s after lift-off falls inside the sample ascent, so a current rocket can be placed.
    planAt(kLaunchMs + 90'000);
  }
  void TearDown() override {
    layer().resetForTesting();
    selectedRocketLaunch().setValue(std::nullopt);
    common::PlanningContext::instance().clearPlanningTime();
    map::HomeMapController::instance().resetForTesting();
  }
  // The planning time, and the map's snapshot of it that the layer draws from.
  static void planAt(std::int64_t ms) {
    common::PlanningContext::instance().applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(ms, true));
    // Changing the planning time alone would leave the layer with the old snapshot.
    handSnapshot();
  }
  static void handSnapshot() {
    layer().follow(
        {.camera = snapshotCamera(), .planningTime = common::PlanningContext::instance().currentPlanningTime()});
  }
  // The camera of the map's snapshot: none until a test sets the map's zoom.
  static map::MapLayerCamera snapshotCamera() {
    const std::optional<double> zoom = controller().camera().currentCameraZoom();
    // A default camera carries no zoom, which makes the layer refuse taps on the track.
    if (!zoom) return {};
    return {.target = common::GeoPoint{28.6, -80.2}, .zoom = *zoom};
  }
  static RocketTransitLayer& layer() { return RocketTransitLayer::instance(); }
  static map::HomeMapController& controller() { return map::HomeMapController::instance(); }
  static bool hasOwner(const char* owner) { return controller().items().overlayShapes().contains(owner); }
  static bool hasMarker(const std::string& id) { return controller().items().markers().contains(id); }
  static bool hasLine(const std::string& id) {
    // Only shapes drawn under this layer's own owner are searched, and a missing owner simply
    // means no line.
    const auto it = controller().items().overlayShapes().find(kRocketTransitOwner);
    if (it == controller().items().overlayShapes().end()) return false;
    for (const auto& line : it->second.polylines) {
      if (line.id == id) return true;
    }
    return false;
  }
};

TEST_F(RocketTransitLayerTest, ASelectionDrawsItsMapAndFitsTheCameraOnceUntilCleared) {
  // The layer is started first, so that the selection below reaches it as a change.
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  EXPECT_TRUE(hasOwner(kRocketTransitOwner));
  EXPECT_TRUE(hasLine("rocket_transit_track_1"));
  EXPECT_TRUE(layer().cameraFitted());
  ASSERT_TRUE(controller().camera().pendingCamera());

  // A redraw keeps the camera where the user put it.
  controller().resetForTesting();
  // The reset has removed the first camera request, so a pending one now could only come from a
  // second fit. The other variant makes this selection differ from the one before and forces the
  // redraw.
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor(2)});
  EXPECT_FALSE(controller().camera().pendingCamera());

  selectedRocketLaunch().setValue(std::nullopt);
  EXPECT_FALSE(hasOwner(kRocketTransitOwner));
  EXPECT_FALSE(hasMarker(kRocketCurrentMarkerId));
  // Clearing also forgets that the camera was fitted, so the next launch can be framed afresh.
  EXPECT_FALSE(layer().cameraFitted());
}

// Follows the contours from the held background computation to their lines and labels, and the
// NOTAM label from its placing to the tap that frames its area.
TEST_F(RocketTransitLayerTest, ContoursArriveLaterWithTheirLabelsAndNotamsGetPinLabels) {
  std::atomic<int> computed = 0;
  // Held until the first drawing is looked at, so that the contours do come later.
  auto held = std::make_shared<std::binary_semaphore>(0);
  layer().sources().computeContours = [&computed, held](const RocketTransitMap&) {
    // The time limit keeps a background thread from waiting for good if the test ends before the
    // release.
    held->try_acquire_for(std::chrono::seconds(60));
    ++computed;
    std::vector<std::array<double, 2>> points;
    // Eight points run north from latitude 27.0 to 29.1, enough for the contour to get a label.
    for (int i = 0; i < 8; ++i) points.push_back({27.0 + i * 0.3, -79.0});
    return std::vector<PlumeContour>{{.level = 15.4, .points = points}};
  };
  testing::ScopedPortFill<RocketTransitLayerPort> fill(rocketTransitLayerPort, [&](RocketTransitLayerPort& port) {
    port.notamAreas = [](const std::string&) {
      // A triangle keeps two centres apart: its corners average to latitude 27.33, while its
      // bounds are centred on 27.5.
      return std::vector<map::NotamArea>{{.id = "", .points = {{27, -79}, {27, -78}, {28, -78}}}};
    };
  });
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  // Cells and track at once, contours not yet.
  EXPECT_TRUE(hasLine("rocket_transit_track_1"));
  // The semaphore is still held here, so the contour cannot have been drawn yet.
  EXPECT_FALSE(hasLine("rocket_transit_alt_0"));
  held->release();

  runUntil([] { return hasLine("rocket_transit_alt_0") && hasMarker("rocket_transit_alt_label_0"); });
  EXPECT_TRUE(hasLine("rocket_transit_alt_edge_0"));
  ASSERT_TRUE(hasMarker("rocket_transit_alt_label_0"));
  ASSERT_TRUE(hasMarker("rocket_transit_notam_label_0"));
  const map::MapMarker& notam = controller().items().markers().at("rocket_transit_notam_label_0");
  // An anchor at the bottom edge puts the tip of the label's pointer on the position.
  EXPECT_EQ(notam.anchorY, 1.0);
  // The label sits at the mean of the corners: (27 + 27 + 28) / 3.
  EXPECT_NEAR(notam.position.latitude, 27.0 + 1.0 / 3, 1e-9);
  EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(notam.bitmap)).isNull());
  EXPECT_EQ(computed.load(), 1);
  // A tap on the label frames its area, closer than the launch map.
  ASSERT_TRUE(notam.onTap);
  // The marker is copied because the reset below empties the collection that the reference points
  // into.
  const map::MapMarker tapped = notam;
  controller().resetForTesting();
  tapped.onTap();
  ASSERT_TRUE(controller().camera().pendingCamera());
  EXPECT_LE(controller().camera().pendingCamera()->zoom, 11);
  // The tap centres on the middle of the area's bounds, 27.5, and not on the label's own position.
  EXPECT_NEAR(controller().camera().pendingCamera()->target.latitude, 27.5, 1e-9);

  controller().resetForTesting();
  layer().clearRocketTransit();
  EXPECT_FALSE(hasMarker("rocket_transit_alt_label_0"));
  EXPECT_FALSE(hasMarker("rocket_transit_notam_label_0"));
}

TEST_F(RocketTransitLayerTest, TheCurrentRocketFollowsThePlanningTimeWithItsRing) {
  // The ascent track is computed apart from the transit map; without this source there would be no
  // rocket to place.
  layer().sources().buildRocketAscentTrack = [](const RocketLaunch&, double, double, double) {
    return std::optional(kTrack);
  };
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  // The track is built in the background, so the marker appears some time after the selection.
  runUntil([] { return hasMarker(kRocketCurrentMarkerId); });
  ASSERT_TRUE(hasMarker(kRocketCurrentMarkerId));
  const map::MapMarker& rocket = controller().items().markers().at(kRocketCurrentMarkerId);
  // At 90 s the position lies halfway between the samples at 80 s and 100 s, so latitude is 28.65
  // and the altitude in the title 30 km.
  EXPECT_NEAR(rocket.position.latitude, 28.65, 1e-9);
  EXPECT_NE(rocket.title.value_or("").find("T+90s | 30 km"), std::string::npos);
  EXPECT_EQ(rocket.width, 68);
  EXPECT_EQ(rocket.drawingOrder, 6);
  EXPECT_TRUE(hasOwner(map::kRocketFifteenRingOwner));

  // Before lift-off the rocket waits on the pad, below the ring's 2 km.
  planAt(kLaunchMs - 60'000);
  layer().placeCurrentRocketMarker(launchNamed("a"));
  runUntil([] { return hasMarker(kRocketCurrentMarkerId); });
  // Times before the first sample are held at it, so the title reads T+0s and not T-60s.
  EXPECT_NE(controller().items().markers().at(kRocketCurrentMarkerId).title.value_or("").find("T+0s"), std::string::npos);
  EXPECT_FALSE(hasOwner(map::kRocketFifteenRingOwner));
}

// Walks through the live mode: it leaves the user's launch alone, picks one itself, drops the pick
// when the time moves away and drops it again when the mode is switched off.
TEST_F(RocketTransitLayerTest, LiveModeSelectsByItselfButNeverReplacesTheUsersLaunch) {
  int fetches = 0;
  layer().sources().fetchUpcomingLaunches = [&fetches](bool) -> QCoro::Task<std::vector<RocketLaunch>> {
    ++fetches;
    // The launch two hours away comes first in the list, so taking the first entry instead of the
    // nearest would show up.
    co_return std::vector<RocketLaunch>{launchNamed("far", kLaunchMs + 7'200'000), launchNamed("near")};
  };
  layer().sources().computeRocketTransitMap = [](const RocketLaunch&, const GroundElevationKm&, bool) {
    return std::optional(transitMapFor());
  };
  layer().startRocketTransitLayer();

  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("mine"), transitMapFor()});
  // With a launch chosen by the user the check ends before it even asks for the list.
  testing::runTask(layer().runLiveRocketCheck(true));
  EXPECT_EQ(selectedRocketLaunch().value()->launch.id, "mine");
  EXPECT_EQ(fetches, 0);

  selectedRocketLaunch().setValue(std::nullopt);
  // Switching the mode on starts a check by itself; the test only waits for its result.
  layer().setLiveRockets(true);
  runUntil([] { return selectedRocketLaunch().value().has_value(); });
  ASSERT_TRUE(selectedRocketLaunch().value());
  EXPECT_EQ(selectedRocketLaunch().value()->launch.id, "near");
  // The layer remembers the id of its own pick, which is how it tells that pick from the user's.
  EXPECT_EQ(layer().autoSelectedLaunchId(), "near");

  // The list is reused between checks; far from every launch the pick is dropped.
  planAt(kLaunchMs - 86'400'000);
  // Planning time is now a day before the nearer launch. The pick goes although the list is not
  // fetched again.
  testing::runTask(layer().runLiveRocketCheck(false));
  EXPECT_EQ(fetches, 1);
  EXPECT_FALSE(selectedRocketLaunch().value());
  EXPECT_FALSE(layer().autoSelectedLaunchId());

  planAt(kLaunchMs);
  // Back at the launch time a pick is made again, so that there is one to drop when the mode goes
  // off.
  testing::runTask(layer().runLiveRocketCheck(false));
  ASSERT_TRUE(selectedRocketLaunch().value());
  layer().setLiveRockets(false);
  EXPECT_FALSE(selectedRocketLaunch().value());
}

// A selection is drawn with its given map first; once terrain has loaded, the map is computed
// again and published in its place.
TEST_F(RocketTransitLayerTest, TerrainRefinementPublishesTheRefinedMapOnce) {
  int grids = 0;
  testing::ScopedPortFill<RocketTransitLayerPort> fill(rocketTransitLayerPort, [&](RocketTransitLayerPort& port) {
    port.loadElevationGrid = [&grids](double, double, double, double)
        -> QCoro::Task<std::function<std::optional<double>(double, double)>> {
      ++grids;
      // The grid answers in metres, the same 150 for each place, so the pad height is the 0.15 km
      // checked below.
      co_return [](double, double) { return std::optional(150.0); };
    };
  });
  // The map with terrain is the variant 1.
  constexpr double kWithTerrain = 1;
  layer().sources().computeRocketTransitMap = [](const RocketLaunch&, const GroundElevationKm& elevation, bool) {
    // The elevation function is empty until terrain is there, so testing it tells the two
    // computations apart.
    return std::optional(transitMapFor(elevation ? kWithTerrain : 0));
  };
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  runUntil([] { return selectedRocketLaunch().value()->map == transitMapFor(kWithTerrain); });
  EXPECT_EQ(selectedRocketLaunch().value()->map, transitMapFor(kWithTerrain));
  EXPECT_NEAR(map::launchPadElevationKm("a"), 0.15, 1e-12);
  // Publishing the refined map changes the selection again. One grid load shows that this does not
  // start another refinement.
  EXPECT_EQ(grids, 1);
}

TEST_F(RocketTransitLayerTest, ATrajectorySourceChangeRecomputesTheMapAndAPaletteChangeRedrawsLabels) {
  // Records the last argument of each computation, so the test can see what the recompute asked
  // for.
  std::vector<bool> keptEmpty;
  // The map tells the trajectory source it was computed with.
  layer().sources().computeRocketTransitMap = [&keptEmpty](const RocketLaunch&, const GroundElevationKm&,
                                                           bool keepEmpty) {
    keptEmpty.push_back(keepEmpty);
    // The source is read while computing, so the confidence in the result proves that the map was
    // computed after the change.
    return std::optional(transitMapFor(
        0, rocketTrajectorySource().value() == "server" ? TrajConfidence::server : TrajConfidence::category));
  };
  layer().sources().computeContours = [](const RocketTransitMap&) {
    std::vector<std::array<double, 2>> points;
    for (int i = 0; i < 6; ++i) points.push_back({27.0 + i * 0.3, -79.0});
    return std::vector<PlumeContour>{{.level = 30, .points = points}};
  };
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  runUntil([] { return hasMarker("rocket_transit_alt_label_0"); });
  ASSERT_TRUE(hasMarker("rocket_transit_alt_label_0"));

  rocketTrajectorySource().setValue("server");
  runUntil([] { return selectedRocketLaunch().value()->map.confidence == TrajConfidence::server; });
  EXPECT_EQ(selectedRocketLaunch().value()->map, transitMapFor(0, TrajConfidence::server));
  ASSERT_FALSE(keptEmpty.empty());
  // For a launch already on the map the recompute asks to keep even an empty result.
  EXPECT_TRUE(keptEmpty.back());
  // The trajectory source is shared state, so it goes back to auto before the palette is changed.
  rocketTrajectorySource().setValue("auto");

  // A new palette renders every label again in its colours.
  runUntil([] { return hasMarker("rocket_transit_alt_label_0"); });
  ASSERT_TRUE(hasMarker("rocket_transit_alt_label_0"));
  // The bitmap is copied, since the marker holding it is about to be replaced.
  const std::string before = controller().items().markers().at("rocket_transit_alt_label_0").bitmap;
  common::ThemePalette palette = common::currentPalette();
  const common::ThemePalette original = palette;
  // Text and background both get strong new colours, so the newly rendered label cannot match the
  // old image.
  palette.text = common::ArgbColor{0xFF00FF00u};
  palette.background = common::ArgbColor{0xFF0000FFu};
  common::applyThemePalette(palette);
  // The marker may be missing for a moment while labels are rendered again, so its presence is
  // tested before its bitmap is read.
  runUntil([&] {
    return hasMarker("rocket_transit_alt_label_0") &&
           controller().items().markers().at("rocket_transit_alt_label_0").bitmap != before;
  });
  ASSERT_TRUE(hasMarker("rocket_transit_alt_label_0"));
  EXPECT_NE(controller().items().markers().at("rocket_transit_alt_label_0").bitmap, before);
  // The palette is shared by the whole program and has to be put back for later tests.
  common::applyThemePalette(original);
}

TEST_F(RocketTransitLayerTest, TheStatusSheetOpensOnceAndClosesWhenAnotherLaunchIsSelected) {
  int shown = 0;
  int closed = 0;
  // Stands for the sheet on screen: the task that shows it stays suspended until this is
  // completed.
  platform::Completer<void> open;
  testing::ScopedPortFill<RocketTransitLayerPort> fill(rocketTransitLayerPort, [&](RocketTransitLayerPort& port) {
    port.showStatusSheet = [&](RocketLaunch) -> QCoro::Task<> {
      ++shown;
      co_await open;
    };
    port.closeStatusSheet = [&] {
      ++closed;
      // The guard allows more than one close request, as a completer can be completed only once.
      if (!open.isCompleted()) open.complete();
    };
  });
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  // The detached task runs up to its first real wait straight away, so the sheet already counts as
  // open on the next line.
  platform::runDetached(layer().openStatusSheet(launchNamed("a")));
  EXPECT_TRUE(layer().sheetOpen());
  // The sheet is still open, so this second request must return without showing another.
  platform::runDetached(layer().openStatusSheet(launchNamed("a")));
  EXPECT_EQ(shown, 1);

  // A redraw of the same launch keeps the sheet; another launch closes it.
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor(2)});
  EXPECT_EQ(closed, 0);
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("b"), transitMapFor()});
  // Closing completes the waiting task, but the layer notes it only when that task resumes, hence
  // the wait.
  runUntil([&] { return !layer().sheetOpen(); });
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(layer().sheetOpen());
}

// Goes through the reasons to refuse a tap one by one, no launch, no zoom and too far away, before
// one that is accepted.
TEST_F(RocketTransitLayerTest, ATapNearTheDrawnAscentOpensThePointDialog) {
  struct ShownPoint {
    std::string title;
    AscentTrackSample sample;
    TrajConfidence confidence;
  };
  std::vector<ShownPoint> shown;
  layer().sources().buildRocketAscentTrack = [](const RocketLaunch&, double, double, double) {
    return std::optional(kTrack);
  };
  testing::ScopedPortFill<RocketTransitLayerPort> fill(rocketTransitLayerPort, [&](RocketTransitLayerPort& port) {
    port.showTrackPoint = [&shown](std::string title, AscentTrackSample sample,
                                   TrajConfidence confidence) -> QCoro::Task<> {
      shown.push_back({std::move(title), sample, confidence});
      co_return;
    };
  });
  EXPECT_FALSE(layer().offerTrackTap({28.6, -80.2})) << "no launch on the map";
  layer().startRocketTransitLayer();
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launchNamed("a"), transitMapFor()});
  // The marker of the current rocket shows that the ascent track has arrived; a tap has nothing to
  // hit before that.
  runUntil([] { return hasMarker(kRocketCurrentMarkerId); });
  EXPECT_FALSE(layer().offerTrackTap({28.6, -80.2})) << "no map view reports a zoom";
  controller().camera().setCameraZoom(15);  // 24 px are about 100 m here
  // The layer knows the zoom only from the snapshot, so setting it on the controller is not
  // enough.
  handSnapshot();
  // 0.002 degrees of latitude are about 220 m from the sample at 80 s, beyond the reach of about
  // 100 m. The next tap, 0.0005 degrees away, is at about 55 m.
  EXPECT_FALSE(layer().offerTrackTap({28.602, -80.2}));
  ASSERT_TRUE(layer().offerTrackTap({28.6005, -80.2}));
  // The dialog is opened from queued work, so the queue has to run before the record is looked at.
  platform::drainMicrotasks();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Launch a");
  // The dialog gets the sample next to the tap, at 80 s, and not the rocket's place at the planned
  // 90 s.
  EXPECT_EQ(shown[0].sample.timeS, 80);
  EXPECT_EQ(shown[0].sample.altitudeKm, 20);
  // The confidence comes from the ascent track; the transit map of this launch carries the
  // category value.
  EXPECT_EQ(shown[0].confidence, TrajConfidence::numerical);
}

}  // namespace
}  // namespace orvane::aerospace
