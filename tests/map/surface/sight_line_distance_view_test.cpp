/*
 * Drives the sight-line distance view with drags of the camera and scene pins while the test
 * controls when the map answers. The fixture installs a screen-to-map query that notes the point
 * and then waits on a gate. drag() changes the drag state the view follows, and release() opens
 * the oldest gate and runs the event loop so the view can take the answer. A follow-up query waits
 * on a gate of its own, so it needs another release.
 */
#include "map/state/home_map_controller.h"
#include "map/surface/sight_line_distance_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <deque>
#include <stdexcept>

#include "common/geo/geodesy.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"

namespace orvane::map {
namespace {

using PinDrag = HomeMapDragState::PinDrag;

// The map answers each screen point with the point x/1000 degrees east of
// the equator and y/1000 north; answers wait until released.
class SightLineDistanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.camera().setLatLngQuery([this](common::PlanePoint p) -> QCoro::Task<std::optional<common::GeoPoint>> {
      asked.push_back(p);
      platform::Completer<bool> gate;
      // The queue gets a copy while the coroutine waits on the local one; completing the copy
      // resumes the wait because copies share one state.
      gates.push_back(gate);
      const bool answer = co_await gate;
      if (!answer) throw std::runtime_error("engine gone");
      co_return common::GeoPoint{p.y / 1000, p.x / 1000};
    });
    // The pins rest half a degree apart on the equator, so a drag to x = 300 puts the scene pin
    // 0.3 degrees from the camera pin.
    pins.cameraPinPoint.setValue(common::GeoPoint{0, 0});
    pins.scenePinPoint.setValue(common::GeoPoint{0, 0.5});
  }

  void release(bool answer = true) {
    ASSERT_FALSE(gates.empty());
    const platform::Completer<bool> gate = gates.front();
    // Taken off the queue before it is completed, since the resumed query may lead to a follow-up
    // that queues a new gate.
    gates.pop_front();
    gate.complete(answer);
    // The condition is never true, so the loop runs for the full 5 ms and queued continuations get
    // their turn.
    testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(5));
  }

  void drag(const char* pin, double x, double y) { controller.drag().pinDrag().setValue(PinDrag{pin, {x, y}}); }

  HomeMapController controller;
  map::HomeMapCameraState pins;
  std::vector<common::PlanePoint> asked;
  std::deque<platform::Completer<bool>> gates;
};

TEST_F(SightLineDistanceTest, DraggingEitherPinShowsTheDistanceToTheOtherUntilReleased) {
  SightLineDistanceView view("Sight line", controller, pins);
  drag("home_map_pin_scene", 300, 0);
  release();
  ASSERT_TRUE(view.state().distance);
  EXPECT_NEAR(*view.state().distance, common::distanceBetween({0, 0.3}, {0, 0}), 1e-6) << "to the camera pin";
  drag("home_map_pin_camera", 100, 0);
  release();
  // Measured to the scene pin's stored 0.5 degrees, not the 0.3 it was just dragged to: a drag
  // does not move the stored pins.
  EXPECT_NEAR(*view.state().distance, common::distanceBetween({0, 0.1}, {0, 0.5}), 1e-6) << "to the scene pin";
  view.resize(view.sizeHint());
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(view.grab().toImage().save(folder + "/sight_line_distance.png"));
  // Ending the drag clears the distance at once, with no query and no turn of the event loop.
  controller.drag().pinDrag().setValue(std::nullopt);
  EXPECT_FALSE(view.state().distance);
}

TEST_F(SightLineDistanceTest, WithoutTheOtherPinOrForAnotherIdNothingIsAsked) {
  pins.scenePinPoint.setValue(std::nullopt);
  SightLineDistanceView view("", controller, pins);
  drag("home_map_pin_camera", 100, 0);
  drag("home_map_marker", 120, 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(view.state().busy);
  EXPECT_FALSE(view.state().distance);
}

TEST_F(SightLineDistanceTest, FastDragsRunOneComputationAtATimeAndEndOnTheLastPosition) {
  SightLineDistanceView view("", controller, pins);
  drag("home_map_pin_scene", 100, 0);
  drag("home_map_pin_scene", 200, 0);
  drag("home_map_pin_scene", 400, 0);
  // The drags to 200 and 400 arrive while the first query waits, so they only leave a follow-up
  // pending. That run reads the latest position, and 200 is never asked for.
  EXPECT_EQ(asked.size(), 1u) << "one computation runs";
  EXPECT_TRUE(view.state().pending);
  release();
  EXPECT_FALSE(view.state().distance) << "the answer for a position the pin has left is dropped";
  ASSERT_EQ(asked.size(), 2u) << "one follow-up run";
  EXPECT_EQ(asked.back().x, 400);
  release();
  EXPECT_NEAR(*view.state().distance, common::distanceBetween({0, 0.4}, {0, 0}), 1e-6);
  EXPECT_FALSE(view.state().busy);
}

TEST_F(SightLineDistanceTest, AProjectionFailureIsLoggedAndKeepsTheLastDistance) {
  testing::LogCapture log;
  SightLineDistanceView view("", controller, pins);
  drag("home_map_pin_scene", 100, 0);
  release();
  const double before = *view.state().distance;
  drag("home_map_pin_scene", 200, 0);
  release(false);
  // This also fails if the distance was cleared, since an empty optional never equals a number.
  EXPECT_EQ(view.state().distance, before);
  EXPECT_FALSE(view.state().busy);
  EXPECT_TRUE(log.contains("Sight-line distance projection failed: engine gone"));
}

}  // namespace
}  // namespace orvane::map
