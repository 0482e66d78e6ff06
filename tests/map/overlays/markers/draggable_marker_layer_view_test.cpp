/*
 * Sends synthetic mouse events to a draggable marker layer widget over a 400 x 300 window with a
 * made-up linear projection. Tests put markers into the controller, build the view, and call
 * settle() so that the asynchronous position lookups finish before a hit box is fetched. Outcomes
 * are read from the layer's drag state, the controller's markers or the shared pin selection. Long
 * presses need an explicit advance of the manual clock.
 */
#include "map/overlays/markers/ui/draggable_marker_layer_view.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/widgets/view_test_support.h"
#include "map/overlays/markers/ui/marker_hit_box.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/solid_widget.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

class DraggableMarkerLayerViewTest : public ::testing::Test {
 protected:
  // The camera queries speak global screen coordinates, so both go through the window's mapping
  // and its place on the desktop cancels out. They must stay inverses of each other: a drop at
  // window pixel (200, 130) has to read back as latitude 13, longitude 20.
  DraggableMarkerLayerViewTest() {
    window.resize(400, 300);
    window.show();
    // Markers at (lat, lng) stand at (10 lng, 10 lat) pixels of the map widget.
    controller.camera().setScreenPointQuery([this](common::GeoPoint p) -> QCoro::Task<std::optional<common::PlanePoint>> {
      const QPointF global = window.mapToGlobal(QPointF(p.longitude * 10, p.latitude * 10));
      co_return common::PlanePoint{global.x(), global.y()};
    });
    controller.camera().setLatLngQuery([this](common::PlanePoint s) -> QCoro::Task<std::optional<common::GeoPoint>> {
      const QPointF local = window.mapFromGlobal(QPointF(s.x, s.y));
      co_return common::GeoPoint{local.y() / 10, local.x() / 10};
    });
  }
  // The pin selection lives outside the fixture and would carry over into the next test.
  ~DraggableMarkerLayerViewTest() override { selectedPin().setValue(std::nullopt); }

  // Takes window pixels; dividing by 10 gives the position that the fixture's projection sends
  // back to (x, y).
  void put(std::string id, double x, double y, std::function<void()> onTap = {}) {
    MapMarker m;
    m.id = std::move(id);
    m.position = {y / 10, x / 10};
    m.draggable = true;
    m.width = 28;
    m.height = 44;
    m.anchorY = 1;
    m.onTap = std::move(onTap);
    controller.items().putMarker(std::move(m));
  }
  // The lookups are coroutines, and resuming one can queue further microtasks or events, so
  // several rounds are run.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      testing::detail::processEventsWaitingAtMost(0ms);
    }
  }

  platform::ui::ManualAnimationClock clock;
  // Declared before the window, so the window is destroyed first and takes the view working on
  // this controller with it.
  HomeMapController controller;
  testing::SolidWidget window{QColor(0xC8, 0xDC, 0xC0), nullptr};
};

TEST_F(DraggableMarkerLayerViewTest, HitBoxesCoverDraggableMarkersAndClicksTapThem) {
  int taps = 0;
  put("um_1", 100, 150, [&] { ++taps; });
  put("home_map_pin_camera", 250, 150);
  auto* view = new DraggableMarkerLayerView(&window, controller);
  settle();
  EXPECT_EQ(view->geometry(), window.rect());
  ASSERT_EQ(view->hitBoxCount(), 2u);
  MarkerHitBox* box = view->hitBox("um_1");
  ASSERT_NE(box, nullptr);
  // The marker box grown by 8: 28 + 16 wide, its foot on the point.
  EXPECT_EQ(box->geometry(), QRect(78, 98, 44, 60));

  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(22, 30));
  EXPECT_EQ(taps, 1);
  // A press that moves 6 px before its release is no click.
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(22, 30));
  QTest::mouseMove(box, QPoint(28, 30));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(28, 30));
  EXPECT_EQ(taps, 1);

  QTest::mouseClick(view->hitBox("home_map_pin_camera"), Qt::LeftButton, {}, QPoint(22, 30));
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::camera);
  window.grab().save(common::testing::snapshotDir() + "/marker_layer_idle.png");
}

TEST_F(DraggableMarkerLayerViewTest, ALongPressLiftsTheMarkerAndMovesIt) {
  put("um_1", 100, 150);
  auto* view = new DraggableMarkerLayerView(&window, controller);
  settle();
  MarkerHitBox* box = view->hitBox("um_1");
  ASSERT_NE(box, nullptr);
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(22, 30));
  // Holding still for 500 ms turns the press into a drag, which takes the marker out of the
  // controller's items until the drop.
  clock.advance(500ms);
  ASSERT_TRUE(view->layer().drag());
  EXPECT_FALSE(controller.items().markers().contains("um_1"));
  // Measured from the press at (22, 30) this is 100 right and 20 up, so the marker's point goes
  // from (100, 150) to (200, 130).
  QTest::mouseMove(box, QPoint(122, 10));
  settle();
  clock.advance(120ms);
  EXPECT_EQ(view->layer().drag()->point, (common::PlanePoint{200, 130}));
  EXPECT_EQ(view->hitBox("um_1"), box) << "the preview is the pressed box, so the press keeps reaching it";
  EXPECT_TRUE(box->isPreview());
  window.grab().save(common::testing::snapshotDir() + "/marker_layer_dragging.png");

  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(122, 10));
  settle();
  ASSERT_TRUE(controller.items().markers().contains("um_1"));
  EXPECT_EQ(controller.items().markers().at("um_1").position, (common::GeoPoint{13, 20}));
  clock.advance(250ms);
  settle();
  EXPECT_FALSE(view->layer().drag());
}

TEST_F(DraggableMarkerLayerViewTest, OnlyClicksWorkWhileAWebMapShows) {
  int taps = 0;
  put("um_1", 100, 150, [&] { ++taps; });
  controller.camera().webMapViewActive().setValue(true);
  auto* view = new DraggableMarkerLayerView(&window, controller);
  settle();
  MarkerHitBox* box = view->hitBox("um_1");
  ASSERT_NE(box, nullptr);
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(22, 30));
  clock.advance(600ms);
  // The press has outlasted the 500 ms that lift a marker otherwise, and its 38 px of travel rule
  // out a click, so the one tap counted comes from the click further down.
  QTest::mouseMove(box, QPoint(60, 30));
  EXPECT_FALSE(view->layer().drag()) << "no long-press drag";
  EXPECT_FALSE(view->layer().quickZoom()) << "no quick zoom";
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(60, 30));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(22, 30));
  EXPECT_EQ(taps, 1);
}

TEST_F(DraggableMarkerLayerViewTest, NoBoxesWhileTheCameraMoves) {
  put("um_1", 100, 150);
  auto* view = new DraggableMarkerLayerView(&window, controller);
  settle();
  ASSERT_EQ(view->hitBoxCount(), 1u);
  // The boxes go at once, without settle(); getting them back once the map rests takes new
  // lookups, hence the settle() there.
  controller.camera().bumpCameraMoveRevision();
  EXPECT_EQ(view->hitBoxCount(), 0u);
  EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the map below takes the input";
  window.grab().save(common::testing::snapshotDir() + "/marker_layer_empty.png");
  controller.camera().bumpHomeMapRevision();
  settle();
  EXPECT_EQ(view->hitBoxCount(), 1u);
}

}  // namespace
}  // namespace orvane::map
