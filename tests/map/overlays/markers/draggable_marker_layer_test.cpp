/*
 * Runs the marker layer against a real controller with a flat, made-up projection in place of the
 * map engine. Markers published to the controller get pin dots and screen positions from the
 * layer; a drag lifts its marker out of the controller and a drop, a cancel or the layer's end
 * deals with putting it back. The engine's answers arrive through coroutines and the layer's
 * delays run on a manual clock, so tests settle the loop after a change and advance the clock for
 * timed steps. Alignment marks, the dragged point and the selected pin are shared between tests,
 * and the fixture resets them.
 */
#include "map/overlays/markers/draggable_marker_layer.h"

#include <gtest/gtest.h>

#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/overlays/markers/dragged_marker_point.h"
#include "map/overlays/markers/ports.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A flat projection around (47, 8): 10,000 pixels per degree, (47, 8) at (200, 400).
common::PlanePoint project(common::GeoPoint p) { return {(p.longitude - 8) * 10'000 + 200, (47 - p.latitude) * 10'000 + 400}; }
// The exact inverse of project. Screen y grows as latitude falls: 300, 400 gives 47, 8.01.
common::GeoPoint unproject(common::PlanePoint s) { return {47 - (s.y - 400) / 10'000, 8 + (s.x - 200) / 10'000}; }

MapMarker draggable(std::string id, common::GeoPoint at) {
  MapMarker m;
  m.id = std::move(id);
  m.position = at;
  m.draggable = true;
  m.width = 20;
  m.height = 20;
  m.drawingOrder = 10;
  return m;
}

// Holds the controller, the clock and the recorded camera moves for one layer. The layer is
// declared after the clock, the controller and the moves, so it is destroyed before them. A test
// starts without an engine until it calls attachEngine().
class DraggableMarkerLayerTest : public ::testing::Test {
 protected:
  DraggableMarkerLayerTest() {
    // Camera moves are recorded, not carried out, so the camera does not follow a quick zoom by
    // itself.
    controller.camera().setCameraMover([this](const HomeMapCamera::CameraMove& move) { moves.push_back(move); });
    // These values outlive a single test, so leftovers from an earlier one are cleared before a
    // layer exists.
    alignmentMarks().clearAlignmentMarks();
    draggedMarkerScreenPoint().setValue(std::nullopt);
  }
  ~DraggableMarkerLayerTest() override { selectedPin().setValue(std::nullopt); }

  // Makes the controller able to convert between map and screen. Calling it after makeLayer()
  // imitates a map that becomes ready late.
  void attachEngine() {
    controller.camera().setScreenPointQuery([this](common::GeoPoint p) -> QCoro::Task<std::optional<common::PlanePoint>> {
      // Counted so that a test can prove that no more queries are made.
      ++screenQueries;
      co_return project(p);
    });
    controller.camera().setLatLngQuery([this](common::PlanePoint s) -> QCoro::Task<std::optional<common::GeoPoint>> {
      // Read at the time of the query, so a test can take the map away in the middle of a drag.
      if (offMap) co_return std::nullopt;
      co_return unproject(s);
    });
  }
  // Markers put in before this call are already synced when it returns, because it settles the
  // loop after building the layer.
  DraggableMarkerLayer& makeLayer() {
    layer = std::make_unique<DraggableMarkerLayer>(MarkerLayerHost{.rebuild = [this] { ++rebuilds; }}, controller);
    settleLoop();
    return *layer;
  }
  // Events can queue further microtasks, hence the second drain. The zero wait handles what is
  // already pending and does not wait for timers, which need clock.advance().
  void settleLoop() {
    platform::drainMicrotasks();
    testing::detail::processEventsWaitingAtMost(0ms);
    platform::drainMicrotasks();
  }

  platform::ui::ManualAnimationClock clock;
  HomeMapController controller;
  std::vector<HomeMapCamera::CameraMove> moves;
  std::unique_ptr<DraggableMarkerLayer> layer;
  int rebuilds = 0;
  int screenQueries = 0;
  bool offMap = false;
};

TEST_F(DraggableMarkerLayerTest, PinDotsFollowTheirMarkers) {
  attachEngine();
  controller.items().putMarker(draggable("m", {10, 20}));
  makeLayer();
  ASSERT_FALSE(layer->pinDotImage().empty());
  ASSERT_TRUE(controller.items().markers().contains("m__pin_dot"));
  const MapMarker& dot = controller.items().markers().at("m__pin_dot");
  EXPECT_EQ(dot.drawingOrder, 9);
  EXPECT_EQ(dot.position, (common::GeoPoint{10, 20}));

  controller.items().putMarker(draggable("m", {10, 20.0001}));
  settleLoop();
  // Looked up again, since the sync may have replaced the dot that the earlier reference was taken
  // from.
  EXPECT_EQ(controller.items().markers().at("m__pin_dot").position, (common::GeoPoint{10, 20.0001}));

  MapMarker fixed = draggable("m", {10, 20.0001});
  fixed.draggable = false;
  controller.items().putMarker(fixed);
  settleLoop();
  EXPECT_FALSE(controller.items().markers().contains("m__pin_dot"));

  // The marker is draggable, yet its id marks it as a dot; without a marker called "gone" it is
  // removed and gets no dot of its own.
  controller.items().putMarker(draggable("gone__pin_dot", {1, 1}));
  settleLoop();
  EXPECT_FALSE(controller.items().markers().contains("gone__pin_dot")) << "a dot without its base goes";
}

TEST_F(DraggableMarkerLayerTest, ATappedPinDotOpensTheChooserAtItsBase) {
  std::vector<common::GeoPoint> chosen;
  testing::ScopedPortFill fill(markerLayerFeaturesPort, [&](MarkerLayerFeaturesPort& port) {
    port.chooseAtPoint = [&](common::GeoPoint p) { chosen.push_back(p); };
  });
  // No engine is attached here: the tap takes the point from the marker's position and not from
  // the screen.
  controller.items().putMarker(draggable("m", {10, 20}));
  makeLayer();
  controller.items().markers().at("m__pin_dot").onTap();
  EXPECT_EQ(chosen, (std::vector<common::GeoPoint>{{10, 20}}));
}

TEST_F(DraggableMarkerLayerTest, ScreenPositionsRetryUntilAnEngineAnswers) {
  controller.items().putMarker(draggable("m", {47, 8}));
  makeLayer();
  // The first query had no engine to answer it, so the layer has to ask again by itself.
  EXPECT_TRUE(layer->screenPositions().empty());
  attachEngine();
  clock.advance(499ms);
  settleLoop();
  EXPECT_TRUE(layer->screenPositions().empty());
  // Completes the 500 ms retry delay; at 499 ms nothing had been asked successfully.
  clock.advance(1ms);
  settleLoop();
  ASSERT_TRUE(layer->screenPositions().contains("m"));
  EXPECT_EQ(layer->screenPositions().at("m"), (common::PlanePoint{200, 400}));
}

TEST_F(DraggableMarkerLayerTest, NoDraggableMarkersEmptyThePositionsWithoutRetrying) {
  attachEngine();
  controller.items().putMarker(draggable("m", {47, 8}));
  makeLayer();
  ASSERT_FALSE(layer->screenPositions().empty());
  controller.items().removeMarker("m");
  settleLoop();
  EXPECT_TRUE(layer->screenPositions().empty());
  const int queries = screenQueries;
  // Two seconds would cover four retry delays, so an unchanged count shows that an empty set is
  // not treated as a failed query.
  clock.advance(2s);
  settleLoop();
  EXPECT_EQ(screenQueries, queries);
}

TEST_F(DraggableMarkerLayerTest, CameraMovesHideUntilTheSettle) {
  attachEngine();
  controller.items().putMarker(draggable("m", {47, 8}));
  makeLayer();
  controller.camera().bumpCameraMoveRevision();
  // The move shows at once, without settling the loop; the end of the move is checked after a
  // settle.
  EXPECT_TRUE(layer->cameraMoving());
  controller.camera().bumpHomeMapRevision();
  settleLoop();
  EXPECT_FALSE(layer->cameraMoving());
}

TEST_F(DraggableMarkerLayerTest, TapsTogglePinsAndRunMarkerTaps) {
  attachEngine();
  int taps = 0;
  MapMarker other = draggable("other", {47, 8});
  other.onTap = [&] { ++taps; };
  controller.items().putMarker(other);
  makeLayer();
  layer->onMarkerTapped("other");
  EXPECT_EQ(taps, 1);
  // No such marker was published: the id alone picks the pin, and a second tap on the same pin
  // clears the selection.
  layer->onMarkerTapped("home_map_pin_scene");
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::scene);
  layer->onMarkerTapped("home_map_pin_scene");
  EXPECT_FALSE(selectedPin().value());
}

TEST_F(DraggableMarkerLayerTest, ADropPutsAMovedCopyOrCallsTheOwner) {
  attachEngine();
  controller.items().putMarker(draggable("plain", {47, 8}));
  std::optional<common::GeoPoint> ended;
  MapMarker owned = draggable("owned", {47.001, 8});
  owned.onDragEnd = [&](common::GeoPoint p) { ended = p; };
  controller.items().putMarker(owned);
  makeLayer();

  // Lifting takes both the marker and its dot out of the controller, so the map does not draw them
  // under the dragged copy.
  layer->startMarkerDrag("plain");
  ASSERT_TRUE(layer->drag());
  EXPECT_FALSE(controller.items().markers().contains("plain"));
  EXPECT_FALSE(controller.items().markers().contains("plain__pin_dot"));
  EXPECT_EQ(draggedMarkerScreenPoint().value()->markerId, "plain");
  // The offset is the total since the drag began, not a step since the last call: 200 + 100 = 300.
  layer->moveMarkerDrag({100, 0});
  EXPECT_EQ(draggedMarkerScreenPoint().value()->point, (common::PlanePoint{300, 400}));
  // Ending a drag waits for the engine to turn the screen point into a position, so the task has
  // to run to its end. Here 300, 400 becomes longitude 8.01.
  testing::runTask(layer->endMarkerDrag());
  ASSERT_TRUE(controller.items().markers().contains("plain"));
  EXPECT_NEAR(controller.items().markers().at("plain").position.longitude, 8.01, 1e-9);
  EXPECT_TRUE(layer->drag()->dropped);
  // The drag stays for 250 ms after the drop, marked as dropped. Once it is cleared the dot may
  // come back, since a dragged marker has none.
  clock.advance(250ms);
  settleLoop();
  EXPECT_FALSE(layer->drag());
  EXPECT_FALSE(draggedMarkerScreenPoint().value());
  EXPECT_TRUE(controller.items().markers().contains("plain__pin_dot"));

  layer->startMarkerDrag("owned");
  // The marker starts at y = 390, because 47.001 is 10 px above 400. 100 px down is 490, which is
  // latitude 47 - 90 / 10,000 = 46.991.
  layer->moveMarkerDrag({0, 100});
  testing::runTask(layer->endMarkerDrag());
  ASSERT_TRUE(ended);
  EXPECT_NEAR(ended->latitude, 46.991, 1e-9);
  // With an onDragEnd handler the layer reports the new position and leaves the marker out of the
  // controller.
  EXPECT_FALSE(controller.items().markers().contains("owned")) << "the owner puts it back";
}

TEST_F(DraggableMarkerLayerTest, ADropOffTheMapRestoresTheMarker) {
  attachEngine();
  controller.items().putMarker(draggable("plain", {47, 8}));
  makeLayer();
  layer->startMarkerDrag("plain");
  layer->moveMarkerDrag({50, 50});
  // The drop now gets no position for its screen point, so the marker returns to where it was
  // lifted and not to where it was released.
  offMap = true;
  testing::runTask(layer->endMarkerDrag());
  EXPECT_EQ(controller.items().markers().at("plain").position, (common::GeoPoint{47, 8}));
}

TEST_F(DraggableMarkerLayerTest, PinsSnapToAlignmentDots) {
  attachEngine();
  controller.items().putMarker(draggable("home_map_pin_scene", {47, 8}));
  makeLayer();
  // A dot 100 px right of the pin.
  alignmentMarks().setResults({AlignmentMarkResult{.point = unproject({300, 400}), .score = 1}});
  // Runs the refresh to its end so that the layer has the mark to snap to before the drag starts.
  testing::runTask(alignmentMarks().refreshAlignmentMarks());
  settleLoop();
  layer->startMarkerDrag("home_map_pin_scene");
  struct Step {
    double dx;
    bool snapped;
  };
  // 10 px away does not catch; 9 does; once caught it holds to 13.
  for (const Step step : {Step{90, false}, Step{91, true}, Step{87, true}, Step{86, false}}) {
    // The offsets are totals from the pin's start at 200: 90 leaves 10 px to the dot at 300, 91
    // leaves 9 and catches, 87 leaves 13 and still holds, 86 leaves 14 and lets go. The order
    // matters, as 87 would not catch on its own.
    layer->moveMarkerDrag({step.dx, 0});
    settleLoop();
    EXPECT_EQ(layer->drag()->snapTargetId.has_value(), step.snapped) << step.dx;
    if (step.snapped) {
      // While caught, the drag's point sits on the dot and not at the pointer's offset.
      EXPECT_NEAR(layer->drag()->point.x, 300, 1e-6);
    }
  }
  layer->cancelMarkerDrag();
  alignmentMarks().clearAlignmentMarks();
}

TEST_F(DraggableMarkerLayerTest, QuickZoomKeepsTheMarkerOnItsPoint) {
  attachEngine();
  // Zoom and target are set before the quick zoom starts, because it works from the camera as it
  // is at that moment.
  controller.camera().setCameraZoom(10);
  controller.camera().setCameraTarget(common::GeoPoint{47.01, 8.02});
  controller.items().putMarker(draggable("m", {47, 8}));
  makeLayer();
  layer->startQuickZoom("m");
  ASSERT_TRUE(layer->quickZoom());
  layer->quickZoomBy(5);
  settleLoop();
  EXPECT_TRUE(moves.empty()) << "the dead zone";
  // Unlike a drag's offset, this adds to the travel so far: 5 + 66.6667 = 71.6667. Less the 5 px
  // dead zone that is one level out for a height of 800, from 10 to 9.
  layer->quickZoomBy(66.6667);
  // The moves come from a loop that runs on its own, so the test waits for the first one, for 30 s
  // at most.
  testing::runLoopUntil([&] { return !moves.empty(); }, 30s);
  ASSERT_FALSE(moves.empty());
  EXPECT_NEAR(*moves.back().zoom, 9, 1e-4);
  EXPECT_FALSE(moves.back().animate);
  layer->endQuickZoom();
  EXPECT_FALSE(layer->quickZoom());
  settleLoop();  // lets the zoom loop see the end and finish
}

TEST_F(DraggableMarkerLayerTest, ADisposedLayerPutsALiftedMarkerBack) {
  attachEngine();
  controller.items().putMarker(draggable("m", {47, 8}));
  makeLayer();
  layer->startMarkerDrag("m");
  EXPECT_FALSE(controller.items().markers().contains("m"));
  // Ends the layer in the middle of a drag. The marker is out of the controller at this point, so
  // without the return it would be lost to the map, and the shared dragged point would stay set.
  layer.reset();
  EXPECT_TRUE(controller.items().markers().contains("m"));
  EXPECT_FALSE(draggedMarkerScreenPoint().value());
}

}  // namespace
}  // namespace orvane::map
