// The zoom controls' map: a zoom about a point goes to the attached view when
// its map zooms about points itself, else it becomes a camera move.
#include <gtest/gtest.h>

#include <QWidget>
#include <optional>
#include <vector>

#include "home/shell/camera_framing.h"
#include "map/state/home_map_controller.h"

namespace orvane::home {
namespace {

// Stands in for the engine's map view and keeps the two ways a zoom can arrive apart: aroundZooms
// for requests it carries out itself, moves for plain camera moves. It reports a fixed camera at
// 10, 20 and zoom 8, whatever it is sent.
class RecordingView : public map::MapEngineView {
 public:
  explicit RecordingView(bool zoomsAround) : zoomsAround_(zoomsAround) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return common::GeoPoint{10, 20}; }
  std::optional<double> cameraZoom() const override { return 8; }
  void moveCamera(const map::HomeMapCamera::CameraMove& move) override { moves.push_back(move); }
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override {
    co_return std::nullopt;
  }
  // The return value tells the caller whether the view did the zoom. On false the caller has to
  // work out a camera move instead, so a refused request is not recorded.
  bool setZoomAround(double zoom, std::optional<common::GeoPoint> focus, bool) override {
    if (zoomsAround_) aroundZooms.emplace_back(zoom, focus);
    return zoomsAround_;
  }
  void resetCameraOrientation() override {}

  std::vector<map::HomeMapCamera::CameraMove> moves;
  std::vector<std::pair<double, std::optional<common::GeoPoint>>> aroundZooms;

 private:
  bool zoomsAround_;
};

TEST(HomeZoomableMap, AZoomAboutAPointGoesToAViewThatDoesItItself) {
  map::HomeMapController& controller = map::HomeMapController::instance();
  QWidget widget;
  widget.resize(400, 300);
  HomeZoomableMap zoomable(&widget);
  for (const bool zoomsAround : {true, false}) {
    SCOPED_TRACE(zoomsAround);
    // The controller is one instance for the process, so each pass starts by dropping what the
    // pass before left in it.
    controller.resetForTesting();
    RecordingView view(zoomsAround);
    controller.camera().attachMapView(view);
    controller.camera().setCameraTarget(common::GeoPoint{10, 20});
    controller.camera().setCameraZoom(8);
    zoomable.zoomAroundPoint(common::GeoPoint{10.5, 20.5}, true, 10);
    if (zoomsAround) {
      ASSERT_EQ(view.aroundZooms.size(), 1u);
      EXPECT_EQ(view.aroundZooms.front().first, 10);
      EXPECT_TRUE(view.moves.empty());
    } else {
      ASSERT_EQ(view.moves.size(), 1u) << "the centre that keeps the point in place";
      EXPECT_EQ(view.moves.front().zoom, 10.0);
      ASSERT_TRUE(view.moves.front().target);
      // The point at 10.5 lies north of the centre at 10. Zooming in from 8 to 10 while it keeps
      // its place on the screen pulls the centre towards it, so the new latitude must be above 10.
      EXPECT_GT(view.moves.front().target->latitude, 10);
    }
    // The view lives only for this pass, so the camera has to let go of it before it is destroyed.
    controller.camera().detachMapView(view);
  }
  controller.resetForTesting();
}

}  // namespace
}  // namespace orvane::home
