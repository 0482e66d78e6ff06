/*
 * Exercises marker moves that are steered by calls on the layer instead of by mouse events on a
 * marker. The fixture stands in for the map: its camera mover writes the centre that both
 * projection queries read, so a pan made by the layer shifts later projections just as a real map
 * would. A move starts with startExternalDrag(), is pushed along with dragBy(), and ends with a
 * commit or a cancel. Live and final positions are collected through process-wide report
 * callbacks.
 */
#include <gtest/gtest.h>

#include "map/overlays/markers/draggable_marker_layer.h"
#include "map/overlays/markers/dragged_marker_point.h"
#include "map/overlays/markers/external_marker_moves.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A flat projection of a 400 x 800 layer: (47, 8) at its centre, 10,000 px per degree.
class ExternalMarkerMovesTest : public ::testing::Test {
 protected:
  // The y axis is flipped because latitude grows northwards while pixels grow downwards. Around
  // centre (47, 8), the point (47.001, 8.001) lands at (210, 390), and the second query must undo
  // exactly that.
  ExternalMarkerMovesTest() {
    controller.camera().setCameraMover([this](const HomeMapCamera::CameraMove& move) {
      moves.push_back(move);
      if (move.target) centre = *move.target;
    });
    controller.camera().setScreenPointQuery([this](common::GeoPoint p) -> QCoro::Task<std::optional<common::PlanePoint>> {
      co_return common::PlanePoint{(p.longitude - centre.longitude) * 10'000 + 200,
                                   (centre.latitude - p.latitude) * 10'000 + 400};
    });
    controller.camera().setLatLngQuery([this](common::PlanePoint s) -> QCoro::Task<std::optional<common::GeoPoint>> {
      co_return common::GeoPoint{centre.latitude - (s.y - 400) / 10'000, centre.longitude + (s.x - 200) / 10'000};
    });
    externalMoveReports() = {.livePosition = [this](common::GeoPoint p) { live.push_back(p); },
                             .finalPosition = [this](common::GeoPoint p, common::GeoPoint) { finals.push_back(p); }};
    selectedMapLocation().setValue(std::nullopt);
  }
  // The report callbacks capture this fixture, so they have to be cleared before it is gone.
  ~ExternalMarkerMovesTest() override {
    externalMoveReports() = {};
    selectedMapLocation().setValue(std::nullopt);
  }

  void put(std::string id, common::GeoPoint at) {
    MapMarker m;
    m.id = std::move(id);
    m.position = at;
    m.draggable = true;
    m.width = m.height = 20;
    controller.items().putMarker(std::move(m));
  }
  // Draining lets the layer's first position lookups finish before a test uses it.
  DraggableMarkerLayer& makeLayer() {
    layer = std::make_unique<DraggableMarkerLayer>(MarkerLayerHost{}, controller);
    drain();
    return *layer;
  }
  void drain() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      testing::detail::processEventsWaitingAtMost(0ms);
    }
  }

  platform::ui::ManualAnimationClock clock;
  HomeMapController controller;
  common::GeoPoint centre{47, 8};
  std::vector<HomeMapCamera::CameraMove> moves;
  std::vector<common::GeoPoint> live;
  std::vector<common::GeoPoint> finals;
  // Last member, so it is destroyed before the controller it works on.
  std::unique_ptr<DraggableMarkerLayer> layer;
};

TEST_F(ExternalMarkerMovesTest, TheLayerRegistersAsTheMoveTarget) {
  makeLayer();
  EXPECT_EQ(registeredMarkerMoves(), layer.get());
  layer.reset();
  EXPECT_EQ(registeredMarkerMoves(), nullptr);
}

// Pointer and marker part ways here: 200 + 178 = 378, but the preview stops at 348 and the camera
// takes up the remaining 30 px, moving the centre to longitude 8.003. At x = 348 the marker then
// stands 148 px right of that centre, so it is committed at 8.003 + 0.0148 = 8.0178.
TEST_F(ExternalMarkerMovesTest, PushingPastTheSafeAreaPansTheMap) {
  put("um_7", {47, 8});
  makeLayer();
  ASSERT_TRUE(testing::runTask(layer->startExternalDrag("um_7", {47, 8}, false, true)));
  EXPECT_TRUE(layer->externalDrag());
  EXPECT_FALSE(controller.items().markers().contains("um_7")) << "lifted off the map";
  ASSERT_EQ(live.size(), 1u);

  layer->dragBy({178, 0});  // 30 px beyond the right edge at 348
  drain();
  EXPECT_EQ(layer->drag()->point, (common::PlanePoint{348, 400}));
  ASSERT_FALSE(moves.empty());
  EXPECT_NEAR(moves.back().target->longitude, 8 + 30.0 / 10'000, 1e-12);
  EXPECT_EQ(draggedMarkerScreenPoint().value()->point, (common::PlanePoint{348, 400}));

  testing::runTask(layer->commitExternalDrag());
  ASSERT_EQ(finals.size(), 1u);
  ASSERT_TRUE(controller.items().markers().contains("um_7"));
  // The marker stands where the pointer put it on the panned map.
  EXPECT_NEAR(controller.items().markers().at("um_7").position.longitude, centre.longitude + 148.0 / 10'000, 1e-9);
  // The marker is already back in the items at this point; the drag state is expected to be gone
  // after another 250 ms.
  clock.advance(250ms);
  drain();
  EXPECT_FALSE(layer->externalDrag());
  EXPECT_FALSE(layer->drag());
}

TEST_F(ExternalMarkerMovesTest, CancellingRestoresMarkerAndSelectedLocation) {
  put("um_7", {47, 8});
  const SelectedMapLocation picked{.point = {46.9, 8.1}};
  selectedMapLocation().setValue(picked);
  makeLayer();
  ASSERT_TRUE(testing::runTask(layer->startExternalDrag("um_7", {47, 8}, false, true)));
  // Cleared during the move, so the value seen after the cancel has to be the one held when the
  // move started.
  selectedMapLocation().setValue(std::nullopt);
  layer->dragBy({20, 20});
  drain();
  layer->cancelExternalDrag();
  EXPECT_EQ(selectedMapLocation().value(), picked);
  EXPECT_EQ(controller.items().markers().at("um_7").position, (common::GeoPoint{47, 8}));
  EXPECT_FALSE(layer->externalDrag());
  EXPECT_FALSE(draggedMarkerScreenPoint().value());
}

// An unknown id still sends the camera to the given point, but the start reports false and leaves
// no move running.
TEST_F(ExternalMarkerMovesTest, AMissingMarkerMovesTheCameraAndGivesUp) {
  makeLayer();
  EXPECT_FALSE(testing::runTask(layer->startExternalDrag("um_none", {46, 9}, false, true)));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].target, (common::GeoPoint{46, 9}));
  EXPECT_FALSE(layer->externalDrag());
}

// The running move wins over both ways of starting another one, the external start and the layer's
// own marker drag.
TEST_F(ExternalMarkerMovesTest, NoSecondMoveWhileOneRuns) {
  put("um_7", {47, 8});
  put("um_8", {47.001, 8});
  makeLayer();
  ASSERT_TRUE(testing::runTask(layer->startExternalDrag("um_7", {47, 8}, true, true)));
  EXPECT_FALSE(testing::runTask(layer->startExternalDrag("um_8", {47.001, 8}, true, true)));
  layer->startMarkerDrag("um_8");
  EXPECT_EQ(layer->drag()->marker.id, "um_7");
}

// Seven degrees south is 70,000 px below the centre, so the camera goes to the marker's own
// position, not to the {0, 0} passed in. The mover has then set the centre to (40, 8), which puts
// the second marker only 10 px above it, and no further move is needed.
TEST_F(ExternalMarkerMovesTest, AMarkerOffScreenIsBroughtIntoView) {
  put("um_far", {40, 8});
  makeLayer();
  testing::runTask(layer->ensureMarkerVisible("um_far", {0, 0}));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].target, (common::GeoPoint{40, 8}));
  moves.clear();
  put("um_near", {40.001, 8});
  drain();
  testing::runTask(layer->ensureMarkerVisible("um_near", {0, 0}));
  EXPECT_TRUE(moves.empty());
}

TEST_F(ExternalMarkerMovesTest, MovingTheMapKeepsThePreviewOnItsGroundPoint) {
  put("um_7", {47, 8});
  makeLayer();
  ASSERT_TRUE(testing::runTask(layer->startExternalDrag("um_7", {47, 8}, false, true)));
  // Set directly and not through the camera mover, as a pan by the user does not come from the
  // layer. Longitude 8 is now 10 px left of the centre, at 200 - 10 = 190.
  centre = {47, 8.001};  // the user pans the map 10 px to the right
  controller.camera().bumpCameraMoveRevision();
  drain();
  EXPECT_NEAR(layer->drag()->point.x, 190, 1e-6);
  EXPECT_EQ(layer->drag()->pointerPoint, layer->drag()->point);
}

}  // namespace
}  // namespace orvane::map
