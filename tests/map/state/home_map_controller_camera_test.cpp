/*
 * Checks how the controller's camera keeps a position while no engine view can show it, and how it
 * hands over when views come and go. Moves and remembered positions collect in a pending camera;
 * once a view is attached, moves go to the active view, and detaching that view turns its position
 * into the pending camera again. The remaining tests cover the counts of views and viewfinder
 * pages, the revision counters and the smallest orientation change that is published. StillView
 * stands in for the engine, so no map is drawn.
 */
#include <gtest/gtest.h>

#include <limits>

#include "map/state/home_map_controller.h"


namespace orvane::map {
namespace {

// An engine view at a fixed camera, recording the moves it is asked.
class StillView : public MapEngineView {
 public:
  // Either value may be absent, as with an engine that cannot report its camera yet.
  StillView(std::optional<common::GeoPoint> target, std::optional<double> zoom) : target_(target), zoom_(zoom) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return target_; }
  std::optional<double> cameraZoom() const override { return zoom_; }
  // The move is recorded but not carried out: cameraTarget() and cameraZoom() go on reporting the
  // constructor's values, so a test can tell the request from the view's own position.
  void moveCamera(const HomeMapCamera::CameraMove& move) override { moves.push_back(move); }
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override { co_return std::nullopt; }
  void resetCameraOrientation() override {}

  std::vector<HomeMapCamera::CameraMove> moves;

 private:
  std::optional<common::GeoPoint> target_;
  std::optional<double> zoom_;
};

using Pending = HomeMapCamera::PendingCamera;

TEST(HomeMapControllerCameraTest, PendingCameraFillsMissingValues) {
  HomeMapController controller;
  // A zoom without a target gives no position to keep, so there is still no pending camera
  // afterwards.
  controller.camera().moveCamera({.zoom = 9});
  EXPECT_EQ(controller.camera().pendingCamera(), std::nullopt) << "no target anywhere";
  controller.camera().moveCamera({.target = common::GeoPoint{46, 8}});
  // The first field is the bearing and the last the zoom. The zoom is filled in as 11, not as the
  // 9 of the earlier move, which was not kept.
  EXPECT_EQ(controller.camera().pendingCamera(), (Pending{0, {46, 8}, 0, 11}));
  // A move without a target changes the stored camera: {46, 8} stays, zoom goes from 11 to 14 and
  // bearing from 0 to 30. The bearing is also published as the current orientation, although no
  // view is attached.
  controller.camera().moveCamera({.zoom = 14, .bearing = 30});
  EXPECT_EQ(controller.camera().pendingCamera(), (Pending{30, {46, 8}, 0, 14}));
  EXPECT_EQ(controller.camera().cameraOrientation().value().bearing, 30);
  // Latitude 95 lies outside -90 to 90, and the next move has an infinite zoom. Each is dropped as
  // a whole, so the camera stored before survives both.
  controller.camera().moveCamera({.target = common::GeoPoint{95, 8}});
  controller.camera().moveCamera({.zoom = std::numeric_limits<double>::infinity()});
  EXPECT_EQ(controller.camera().pendingCamera(), (Pending{30, {46, 8}, 0, 14})) << "invalid moves do nothing";
}

TEST(HomeMapControllerCameraTest, PendingCameraNearNullIslandIsNone) {
  HomeMapController controller;
  // Both coordinates are close to zero here, which counts as no real position. Below, the
  // longitude of 2 is far enough out for the camera to be accepted although the latitude is still
  // 0.5.
  controller.camera().setPendingCameraExactly({0.5, -0.5}, 0, 0, 10);
  EXPECT_EQ(controller.camera().pendingCamera(), std::nullopt);
  controller.camera().setPendingCameraExactly({0.5, 2}, 0, 0, 10);
  EXPECT_TRUE(controller.camera().pendingCamera());
}

TEST(HomeMapControllerCameraTest, DetachingTheActiveViewKeepsItsCamera) {
  HomeMapController controller;
  StillView first({{45, 7}}, 12);
  StillView second({{30, 100}}, 5);
  controller.camera().attachMapView(first);
  // The view attached last becomes the active one; the first stays attached behind it.
  controller.camera().attachMapView(second);
  EXPECT_EQ(controller.camera().attachedMapView(), &second);
  controller.camera().publishCameraOrientation(200, 0);
  // Detaching a view in the background must not overwrite the pending camera with a position the
  // user is not looking at.
  controller.camera().detachMapView(first);
  EXPECT_EQ(controller.camera().pendingCamera(), std::nullopt) << "not the active view";
  controller.camera().detachMapView(second);
  // The saved camera combines two sources: target {30, 100} and zoom 5 come from the view, bearing
  // 200 from the orientation published before.
  EXPECT_EQ(controller.camera().pendingCamera(), (Pending{200, {30, 100}, 0, 5}));
  EXPECT_EQ(controller.camera().attachedMapView(), nullptr);

  controller.camera().attachMapView(first);
  EXPECT_EQ(controller.camera().cameraOrientation().value().bearing, 200) << "the pending camera's orientation";
  // With a view attached the move is passed straight to it, so it shows up in the view's record.
  controller.camera().moveCamera({.target = common::GeoPoint{10, 10}, .animate = false});
  ASSERT_EQ(first.moves.size(), 1u);
  EXPECT_EQ(first.moves[0].target, (common::GeoPoint{10, 10}));
}

TEST(HomeMapControllerCameraTest, CountsAttachedViewsAndViewfinderPages) {
  HomeMapController controller;
  HomeMapCamera& camera = controller.camera();
  StillView home({{45, 7}}, 12);
  StillView panel({{45, 7}}, 15);
  EXPECT_EQ(camera.attachedViewCount(), 0);
  camera.attachMapView(home);
  camera.attachMapView(panel);
  camera.attachMapView(home);  // made active again, not counted twice
  EXPECT_EQ(camera.attachedViewCount(), 2);
  // Detaching lowers the count from 2 to 1, which would fail if attaching home a second time had
  // been counted.
  camera.detachMapView(panel);
  EXPECT_EQ(camera.attachedViewCount(), 1);

  int heard = 0;
  // Counts notices of the page count. They are compared below without draining the microtask
  // queue, so they have to arrive during the calls themselves.
  const auto handle = camera.viewfinderPagesChanges().addListener([&] { ++heard; });
  camera.raiseViewfinderPages();
  camera.raiseViewfinderPages();
  EXPECT_EQ(camera.viewfinderPages().value(), 2);
  camera.lowerViewfinderPages();
  camera.lowerViewfinderPages();
  camera.lowerViewfinderPages();  // an extra lowering stays at 0, unheard
  EXPECT_EQ(camera.viewfinderPages().value(), 0);
  // Two raises and two lowerings that changed the value make 4; the third lowering adds none.
  EXPECT_EQ(heard, 4);
  camera.raiseViewfinderPages();
  // One page is raised and home is still attached at this point, so the reset has both counts to
  // clear.
  camera.resetForTesting();
  EXPECT_EQ(camera.viewfinderPages().value(), 0);
  EXPECT_EQ(camera.attachedViewCount(), 0);
}

TEST(HomeMapControllerCameraTest, RevisionsAndOrientationThreshold) {
  HomeMapController controller;
  StillView view({{45, 7}}, 12);
  // Idle revisions also count without a view, while the view revision waits for one to attach.
  controller.camera().bumpHomeMapRevision();
  EXPECT_EQ(controller.camera().viewRevision().value(), 0);
  controller.camera().attachMapView(view);
  controller.camera().bumpHomeMapRevision();
  controller.camera().bumpHomeMapRevision();
  // One bump before the view was attached and two after it; attaching adds nothing to this
  // counter.
  EXPECT_EQ(controller.camera().idleRevision().value(), 3);
  EXPECT_EQ(controller.camera().viewRevision().value(), 1) << "one view revision per newly attached view";
  // The call returns the count before its own step: 0 comes back and the holder then reads 1.
  EXPECT_EQ(controller.camera().bumpCameraMoveRevision(), 0);
  EXPECT_EQ(controller.camera().cameraMoveRevision().value(), 1);

  controller.camera().publishCameraOrientation(10, 0);
  // A turn of 0.05 degrees is too small to publish, so the holder keeps 10 and its listeners are
  // spared tiny changes.
  controller.camera().publishCameraOrientation(10.05, 0);
  EXPECT_EQ(controller.camera().cameraOrientation().value().bearing, 10);
  controller.camera().releaseCameraPersistence();
  EXPECT_FALSE(controller.camera().cameraPersistenceHeld());
}

TEST(HomeMapControllerCameraTest, RememberCameraPrefersTheActiveView) {
  HomeMapController controller;
  // With neither a view nor a target there is nothing to remember, and the zoom of 8 alone does
  // not create a camera.
  controller.camera().rememberCamera(std::nullopt, 8);
  EXPECT_EQ(controller.camera().pendingCamera(), std::nullopt);
  controller.camera().rememberCamera(common::GeoPoint{20, 20}, 8);
  EXPECT_EQ(controller.camera().pendingCamera(), (Pending{0, {20, 20}, 0, 8}));
  StillView view({{45, 7}}, 12);
  controller.camera().attachMapView(view);
  // The arguments serve as a fallback. The attached view reports {45, 7} at zoom 12, and that wins
  // over {20, 20} at zoom 8.
  controller.camera().rememberCamera(common::GeoPoint{20, 20}, 8);
  EXPECT_EQ(controller.camera().pendingCamera(), (Pending{0, {45, 7}, 0, 12}));
}

}  // namespace
}  // namespace orvane::map
